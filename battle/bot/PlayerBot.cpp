#include "battle/bot/PlayerBot.h"

#include "battle/ai/EnemyAI.h"
#include "battle/bot/BotHand.h"
#include "battle/bot/BotProfile.h"
#include "battle/control/Finger.h"
#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/match/MatchServices.h"
#include "battle/plates/SetBuffer.h"
#include "battle/timers/TimerUnit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerFeed.h"
#include "engine/render/Camera.h"

namespace game
{

PlayerBot& PlayerBot::Begin(const BotProfile& pProfile, std::shared_ptr<engine::PointerFeed> pFeed,
                            std::uint64_t pRunSeed)
{
    PlayerBot& bot = engine::FindOrCreatePersistent<PlayerBot>("PlayerBot");
    bot.mProfile = &pProfile;
    bot.mFeed = std::move(pFeed);
    bot.mRandom.Seed(StreamSeed(pRunSeed));
    // A match may start before the bot's first frame: the first look waits a reaction time too.
    bot.mWait = bot.ReactionSeconds();
    return bot;
}

std::uint64_t PlayerBot::StreamSeed(std::uint64_t pRunSeed)
{
    // A splitmix step with its own tag, apart from the game and services streams of the same seed.
    std::uint64_t z = pRunSeed + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31) ^ 0xB07B07ULL;
}

void PlayerBot::PlayMatch(std::shared_ptr<const MatchServices> pServices, Finger& pFinger, EnemyAI* pRival)
{
    mServices = std::move(pServices);
    mFinger = &pFinger;
    mRival = pRival;
}

Finger* PlayerBot::ActiveFinger()
{
    Finger* finger = mFinger.Get();
    if (finger == nullptr)
    {
        // The battle scene went: what it handed in goes with it.
        mServices.reset();
        return nullptr;
    }
    return finger->mIsActive && mServices && mServices->Map() != nullptr ? finger : nullptr;
}

float PlayerBot::ReactionSeconds()
{
    return mRandom.Range(mProfile->mReactMinSeconds, mProfile->mReactMaxSeconds);
}

BotBoard PlayerBot::Look()
{
    BotBoard board;
    board.mCamp = mCamp;
    const MapManager& map = *mServices->Map();
    board.mForts = map.FortList();
    board.mRoads = map.mRoadList;
    for (const SetBuffer* plate : engine::FindObjectsOfType<SetBuffer>())
    {
        if (plate->RandomNumber > 1)
        {
            const engine::Vector3 centre = plate->GetTransform().Position();
            board.mPlates.emplace_back(centre.x, centre.y, 0.0f);
        }
    }
    // The AI that plays against this camp takes it for the player's.
    if (const EnemyAI* ai = mRival.Get();
        ai != nullptr && ai->mPlayerCamp == mCamp && ai->mAITimer && ai->mAITimer->IsRunning())
    {
        board.mEnemyTurnIn = ai->mAITimer->mTimeCounter;
    }
    if (FortBase* focus = mFocus.Get(); focus != nullptr && focus->Camp() != mCamp)
    {
        board.mFocus = focus;
    }
    return board;
}

void PlayerBot::PlayStep()
{
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr)
    {
        return;
    }
    const auto screen = [camera](engine::Vector3 pWorld)
    {
        const engine::Vector3 point = camera->WorldToScreenPoint(pWorld);
        return engine::Vector2(point.x, point.y);
    };
    if (!mDown)
    {
        mLastPoint = mStroke.front();
        mStroke.pop_front();
        mFeed->Press(screen(mLastPoint));
        mDown = true;
        return;
    }
    if (!mStroke.empty())
    {
        mLastPoint = mStroke.front();
        mStroke.pop_front();
        mFeed->Move(screen(mLastPoint));
        return;
    }
    // The hand rests one frame on the target (the finger takes the fort under a held pointer), then lifts.
    mFeed->Release(screen(mLastPoint));
    mDown = false;
}

void PlayerBot::Update()
{
    if (mProfile == nullptr || !mFeed)
    {
        return;
    }
    Finger* finger = ActiveFinger();
    if (finger == nullptr)
    {
        // Between matches: a hand still down is lifted where it is, and the next match is met afresh.
        if (mDown && engine::Camera::Main() != nullptr)
        {
            mStroke.clear();
            PlayStep();
        }
        mStroke.clear();
        mDown = false;
        // One reaction time for the next match, drawn as this one ends: a draw every frame would tie the
        // bot's stream to how long the screens in between take (an interstitial, or none offline).
        if (mInMatch)
        {
            mInMatch = false;
            mWait = ReactionSeconds();
        }
        return;
    }
    mInMatch = true;
    // The hand rests while the match is paused (an interstitial covers the board), as a person's would.
    if (engine::Time::DeltaTime() <= 0.0f)
    {
        return;
    }
    if (mDown || !mStroke.empty())
    {
        PlayStep();
        if (!mDown)
        {
            mWait = ReactionSeconds();
        }
        return;
    }
    mWait -= engine::Time::DeltaTime();
    if (mWait > 0.0f)
    {
        return;
    }
    mWait = ReactionSeconds();
    const std::optional<BotOrder> order = BotPlanner::Plan(*mProfile, Look());
    if (!order)
    {
        return;
    }
    if (mProfile->mConcentrate && order->mTarget->Camp() != FortCamp::Empty)
    {
        mFocus = order->mTarget;
    }
    for (const engine::Vector3& point :
         BotHand::Stroke(order->mWay, finger->PointDelta, mProfile->mJitter, mRandom))
    {
        mStroke.push_back(point);
    }
    // The rest on the target before the release.
    mStroke.push_back(mStroke.back());
    PlayStep();
}

} // namespace game

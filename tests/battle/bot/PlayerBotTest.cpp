// The player bot on the shipped game: its drags reach the finger as pointer events and order what the same
// drag played by a script orders, and each profile plays as its table says.

#include "battle/bot/PlayerBot.h"
#include "battle/bot/BotProfile.h"
#include "battle/control/Finger.h"
#include "battle/roads/Road.h"
#include "engine/input/PointerFeed.h"
#include "tests/game/MatchTestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace engine;
using namespace game;
using match_testing::Level;

/// What the input stage showed of the pointer in one frame.
struct PointerStep
{
    long mFrame = 0;
    bool mPressed = false;
    bool mReleased = false;
    Vector2 mScreen{0.0f};
};

class PlayerBotTest : public match_testing::MatchTestEngine
{
protected:
    /// The next engine (Restart) plays a feed for the bot's hand, on seed pSeed.
    void UseFeed(std::uint64_t pSeed)
    {
        testing_support::TestEngineOptions options = Options();
        options.mSeed = pSeed;
        options.mPointerFeed = std::make_shared<PointerFeed>();
        mFeed = options.mPointerFeed;
        Restart(std::move(options));
        Register();
    }

    /// Starts the program and the bot of profile pName on the feed.
    void StartBot(const char* pName, std::uint64_t pSeed)
    {
        StartProgram();
        const BotProfile* profile = BotProfile::Find(pName);
        ASSERT_NE(profile, nullptr);
        PlayerBot::Begin(*profile, mFeed, pSeed);
    }

    /// Where on the board (z = 0) a screen point lies.
    static Vector3 BoardPoint(Vector2 pScreen)
    {
        const Ray ray = Camera::Main()->ScreenPointToRay(pScreen);
        const float t = -ray.mOrigin.z / ray.mDirection.z;
        const Vector3 point = ray.mOrigin + ray.mDirection * t;
        return {point.x, point.y, 0.0f};
    }

    /// Recorded lines of the player's dig orders.
    static std::vector<std::string> PlayerDigs()
    {
        std::vector<std::string> digs;
        for (const std::string& line : BattleEvents::Current().Lines())
        {
            if (line.find("dig player") != std::string::npos)
            {
                digs.push_back(line);
            }
        }
        return digs;
    }

    /// Plays the match until it ends or pSeconds of game pass.
    void PlayOut(const GameLogic& pLogic, double pSeconds)
    {
        for (long frame = 0; frame < static_cast<long>(pSeconds * 60.0) && !pLogic.mIsOver; ++frame)
        {
            StepFrames(1);
        }
    }

    std::shared_ptr<PointerFeed> mFeed;
};

TEST_F(PlayerBotTest, TheBotsDragReachesTheFingerAtItsSpacingAndOrdersWhatTheSameScriptedDragOrders)
{
    UseFeed(1);
    StartBot("new", 1);
    StartMatch(1);
    const Finger* finger = FindObjectOfType<Finger>();
    ASSERT_NE(finger, nullptr);
    const float spacing = finger->PointDelta;
    const float jitter = BotProfile::Find("new")->mJitter;

    // The pointer as the finger reads it, frame by frame, through the first stroke.
    std::vector<PointerStep> steps;
    for (int frame = 0; frame < 60 * 5 && (steps.empty() || !steps.back().mReleased); ++frame)
    {
        StepFrames(1);
        const InputFrame& input = GetEngine().GetInput();
        if (input.mPointerPressed || input.mPointerHeld || input.mPointerReleased)
        {
            steps.push_back(
                {Time::FrameCount(), input.mPointerPressed, input.mPointerReleased, input.mPointerPosition});
        }
    }
    ASSERT_GE(steps.size(), 4U);
    ASSERT_TRUE(steps.front().mPressed);
    ASSERT_TRUE(steps.back().mReleased);
    for (std::size_t i = 1; i < steps.size(); ++i)
    {
        EXPECT_EQ(steps[i].mFrame, steps[i - 1].mFrame + 1) << "one event a frame, from press to release";
    }
    const std::vector<std::string> digs = PlayerDigs();
    ASSERT_EQ(digs.size(), 1U);
    const std::shared_ptr<Road>& road = MapManager::Instance()->mRoadList.back();
    ASSERT_TRUE(road->mStartFort && road->mEndFort);
    EXPECT_EQ(road->mStartFort->Camp(), FortCamp::Blue);
    const std::vector<Vector3> path = road->mForwardPath;

    // Pressed on the start fort and released on the target, both within the shake of their centres.
    const auto centre = [](const FortBase& pFort)
    {
        const Vector3 p = pFort.GetTransform().Position();
        return Vector3(p.x, p.y, 0.0f);
    };
    const float slack = 0.01f;
    EXPECT_LE(glm::length(BoardPoint(steps.front().mScreen) - centre(*road->mStartFort)), jitter + slack);
    EXPECT_LE(glm::length(BoardPoint(steps.back().mScreen) - centre(*road->mEndFort)), jitter + slack);
    // Sampled at the finger's spacing: each step one spacing along the way, give or take two shakes; the
    // last step onto the centre may be shorter, and the hand rests a frame before it lifts.
    for (std::size_t i = 1; i + 2 < steps.size(); ++i)
    {
        const float step = glm::length(BoardPoint(steps[i].mScreen) - BoardPoint(steps[i - 1].mScreen));
        EXPECT_LE(step, spacing + 2.0f * jitter + slack) << "step " << i;
        if (i + 3 < steps.size())
        {
            EXPECT_GE(step, spacing - 2.0f * jitter - slack) << "step " << i;
        }
    }
    EXPECT_EQ(steps[steps.size() - 2].mScreen, steps.back().mScreen);

    // The same events as a script, on a program without the bot: the same order along the same path.
    ScriptedInput script;
    for (const PointerStep& step : steps)
    {
        if (step.mPressed)
        {
            script.Press(step.mFrame, step.mScreen);
        }
        else if (step.mReleased)
        {
            script.Release(step.mFrame, step.mScreen);
        }
        else
        {
            script.Move(step.mFrame, step.mScreen);
        }
    }
    testing_support::TestEngineOptions options = Options();
    options.mPointerFeed = nullptr;
    options.mInput = script;
    Restart(std::move(options));
    Register();
    StartProgram();
    StartMatch(1);
    StepFrames(steps.back().mFrame - Time::FrameCount());
    EXPECT_EQ(PlayerDigs(), digs);
    ASSERT_FALSE(MapManager::Instance()->mRoadList.empty());
    EXPECT_EQ(MapManager::Instance()->mRoadList.back()->mForwardPath, path);
}

TEST_F(PlayerBotTest, TheFramesWithoutAMatchDrawNothingFromTheBotsStream)
{
    // The bot's next draw after pFrames frames of home screen, a short match, and pFrames frames again (as
    // an interstitial between matches takes them, or none offline).
    const auto nextDraw = [this](long pFrames)
    {
        UseFeed(1);
        StartProgram();
        PlayerBot& bot = PlayerBot::Begin(*BotProfile::Find("new"), mFeed, 1);
        StepFrames(pFrames);
        StartMatch(1);
        StepFrames(30);
        GameManager::Instance().LoadMain();
        StepFrames(pFrames);
        return bot.mRandom.NextU64();
    };
    EXPECT_EQ(nextDraw(300), nextDraw(2));
}

TEST_F(PlayerBotTest, TheHandRestsWhileTheMatchIsPaused)
{
    UseFeed(1);
    StartBot("new", 1);
    StartMatch(1);
    for (int frame = 0; frame < 60 * 5 && !GetEngine().GetInput().mPointerPressed; ++frame)
    {
        StepFrames(1);
    }
    ASSERT_TRUE(GetEngine().GetInput().mPointerPressed) << "the bot began a stroke";
    Time::SetTimeScale(0.0f);
    // The input stage reads what the hand did in the frame before: the first paused frame shows the last
    // step made with time, and from then on the pointer stays put.
    StepFrames(1);
    const Vector2 restsAt = GetEngine().GetInput().mPointerPosition;
    for (int frame = 0; frame < 120; ++frame)
    {
        StepFrames(1);
        const InputFrame& input = GetEngine().GetInput();
        ASSERT_FALSE(input.mPointerReleased) << "paused frame " << frame;
        ASSERT_EQ(input.mPointerPosition, restsAt) << "paused frame " << frame;
    }
    EXPECT_TRUE(PlayerDigs().empty());
    Time::SetTimeScale(1.0f);
    for (int frame = 0; frame < 120 && PlayerDigs().empty(); ++frame)
    {
        StepFrames(1);
    }
    EXPECT_EQ(PlayerDigs().size(), 1U) << "the stroke goes on once the match does";
}

TEST_F(PlayerBotTest, NewWinsLevelOneWithinTheMatchTime)
{
    for (const std::uint64_t seed : {1U, 2U, 3U})
    {
        SCOPED_TRACE(seed);
        UseFeed(seed);
        StartBot("new", seed);
        const GameLogic& logic = StartMatch(1);
        PlayOut(logic, GameConfig::Instance().GameTime + 5.0);
        EXPECT_EQ(EventLines("winner Blue"), 1);
        EXPECT_EQ(EventLines("time over"), 0);
        EXPECT_FALSE(PlayerDigs().empty()) << "the bot won by its own drags";
    }
}

TEST_F(PlayerBotTest, EachProfileTakesItsFirstTargetAsItsTableSays)
{
    // The red fort is the blue fort's near neighbour, the neutral one lies at the far end of the board.
    struct Case
    {
        const char* mProfile;
        const char* mFirstDig;
        /// The first fort taken, or null where the profile's first road may end in a stand-off.
        const char* mFirstCapture;
    };
    const Case cases[] = {
        {"new", "-> fort 1 Red", nullptr},
        {"regular", "-> fort 0 Empty", "Empty -> Blue"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.mProfile);
        UseFeed(1);
        GameConfig::Instance().mLevelList =
            std::vector<std::string>{Level({{1, "neutral,102,2"}, {11, "red,101,2"}, {13, "blue,103,20"}})};
        StartBot(row.mProfile, 1);
        GameLogic& logic = StartMatch(1);
        ASSERT_TRUE(logic.mEnemyAI);
        // The enemy only defends, so the first capture is the bot's.
        logic.mEnemyAI->StopAI();
        PlayOut(logic, 40.0);
        const std::vector<std::string> digs = PlayerDigs();
        ASSERT_FALSE(digs.empty());
        EXPECT_NE(digs.front().find(row.mFirstDig), std::string::npos) << digs.front();
        std::string firstCapture;
        for (const std::string& line : BattleEvents::Current().Lines())
        {
            if (line.find("capture") != std::string::npos)
            {
                firstCapture = line;
                break;
            }
        }
        if (row.mFirstCapture != nullptr)
        {
            EXPECT_NE(firstCapture.find(row.mFirstCapture), std::string::npos) << firstCapture;
        }
    }
}

} // namespace

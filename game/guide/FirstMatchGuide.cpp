/*
 * Runs a drag demonstration over the first battle as a small state machine driven by Update.
 * Waiting lasts until the battle controller and a filled fort list exist; then the guide either
 * ends or picks two forts, shows its content and places the rules card. Showing moves the hand
 * each frame until a road of the player's appears, the match ends or a chosen fort is gone, and
 * Over is final for this component. Everything is positioned by projecting board points through
 * the main camera into this object's rectangle.
 */
#include "game/guide/FirstMatchGuide.h"

#include "battle/forts/FortBase.h"
#include "battle/hud/HUDFort.h"
#include "battle/map/MapManager.h"
#include "battle/roads/Road.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/RectTransformUtility.h"
#include "game/controllers/GameLogic.h"
#include "game/controllers/MatchReport.h"
#include "game/flow/GameManager.h"
#include "storage/PlayerData.h"
#include "storage/Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game
{

using namespace engine;

bool FirstMatchGuide::ShouldShow(int pLevel, bool pDone, bool pUnattended)
{
    return pLevel == 1 && !pDone && !pUnattended;
}

void FirstMatchGuide::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mGobContent", mGobContent);
    pVisitor.Field("mRctHand", mRctHand);
    pVisitor.Field("mRctStart", mRctStart);
    pVisitor.Field("mRctRules", mRctRules);
}

void FirstMatchGuide::Awake()
{
    if (GameObject* content = mGobContent.Get())
    {
        content->SetActive(false);
    }
}

bool FirstMatchGuide::IsShowing() const
{
    const GameObject* content = mGobContent.Get();
    return mState == State::Showing && content != nullptr && content->ActiveSelf();
}

bool FirstMatchGuide::PickForts()
{
    const MapManager* map = MapManager::Instance();
    if (map == nullptr)
    {
        return false;
    }
    const FortCamp player = GameManager::PlayerCamp();
    for (const Handle<FortBase>& fort : map->FortList())
    {
        // The first fort of the player's camp in list order becomes the start, wherever it stands.
        if (fort && fort->Camp() == player)
        {
            mFrom = fort;
            break;
        }
    }
    if (!mFrom)
    {
        return false;
    }
    const Vector3 from = mFrom->GetTransform().Position();
    float best = std::numeric_limits<float>::max();
    for (const Handle<FortBase>& fort : map->FortList())
    {
        if (!fort || fort->Camp() == player)
        {
            continue;
        }
        const float distance = glm::distance(from, fort->GetTransform().Position());
        // The strict comparison keeps the earlier fort in the list when two are equally near.
        if (distance < best)
        {
            best = distance;
            mTo = fort;
        }
    }
    return static_cast<bool>(mTo);
}

bool FirstMatchGuide::BoardToLocal(Vector3 pWorld, Vector2& pLocal) const
{
    const Camera* camera = Camera::Main();
    const auto* area = GetComponent<RectTransform>();
    if (camera == nullptr || area == nullptr)
    {
        return false;
    }
    const Vector3 screen = camera->WorldToScreenPoint(pWorld);
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, {screen.x, screen.y}, nullptr,
                                                                    pLocal);
}

void FirstMatchGuide::Update()
{
    const auto* logic = dynamic_cast<const GameLogic*>(GameManager::Instance().CurrentGame());
    const MapManager* map = MapManager::Instance();
    // A missing controller or an empty fort list only postpones the decision, as the state stays
    // Waiting. Ending the guide here would lose it whenever this component updates before the
    // board is built.
    if (mState == State::Over || logic == nullptr || map == nullptr || map->FortList().empty())
    {
        return;
    }
    if (mState == State::Waiting)
    {
        const MatchRun& run = MatchRun::Current();
        const bool show = ShouldShow(PlayerData::Instance().CurrentLevel(),
                                     Settings::Instance().GetBool(SettingKey::Guide_FirstMatchDone),
                                     run.mAutoplay || run.mBot);
        // The decision is made once per component. Ending here does not set the stored mark, so a
        // board without a usable pair leaves the guide available to a later match.
        if (!show || !PickForts())
        {
            mState = State::Over;
            return;
        }
        mState = State::Showing;
        mElapsed = 0.0f;
        if (GameObject* content = mGobContent.Get())
        {
            content->SetActive(true);
        }
        PlaceRules();
        Debug::Log("[FirstMatchGuide] shown");
    }
    // Roads are checked before the end of the match, so a dig seen in the same frame as the
    // match's end still counts as done.
    for (const auto& road : map->mRoadList)
    {
        if (road && road->mStartFort && road->mStartFort->Camp() == GameManager::PlayerCamp())
        {
            Finish(true);
            return;
        }
    }
    if (logic->mIsOver || !mFrom || !mTo)
    {
        Finish(false);
        return;
    }
    // Unscaled time keeps the hand moving when the game's time scale is slowed or zero.
    mElapsed += Time::UnscaledDeltaTime();
    Animate();
}

float FirstMatchGuide::FreeBand(std::vector<float> pForts, float pBottom, float pTop, float pHalf)
{
    // The centre must stay pHalf away from both limits. For limits 0 and 100, a half height of 10
    // and forts at 20 and 80, the range is 10 to 90; both ends have a clearance of 10 and the
    // midpoint 50 has 30, so 50 wins. A band too tall for the range gets low, which rests it on
    // the bottom limit and lets it pass the top one.
    const float low = pBottom + pHalf;
    const float high = pTop - pHalf;
    if (high < low)
    {
        return low;
    }
    std::sort(pForts.begin(), pForts.end());
    // The best centre is an end of the range or halfway between two neighbouring forts.
    std::vector<float> candidates{low, high};
    // Neighbours are only meaningful after the sort. With no fort or a single one the loop adds
    // nothing and the two ends compete alone. A midpoint outside the range is clamped into it and
    // scored like the others.
    for (std::size_t i = 1; i < pForts.size(); ++i)
    {
        candidates.push_back(std::clamp(0.5f * (pForts[i - 1] + pForts[i]), low, high));
    }
    float best = low;
    float bestClearance = -1.0f;
    for (const float centre : candidates)
    {
        float clearance = std::numeric_limits<float>::max();
        for (const float fort : pForts)
        {
            clearance = std::min(clearance, std::fabs(centre - fort));
        }
        // Starting from -1 lets even a clearance of 0 be accepted. Ties keep the earlier
        // candidate, so with no forts at all low is chosen.
        if (clearance > bestClearance)
        {
            bestClearance = clearance;
            best = centre;
        }
    }
    return best;
}

void FirstMatchGuide::PlaceRules()
{
    RectTransform* rules = mRctRules.Get();
    const auto* area = GetComponent<RectTransform>();
    const MapManager* map = MapManager::Instance();
    if (rules == nullptr || area == nullptr || map == nullptr)
    {
        return;
    }
    std::vector<float> forts;
    for (const Handle<FortBase>& fort : map->FortList())
    {
        Vector2 local;
        // A fort that cannot be projected adds no height and does not stop the placement.
        if (fort && BoardToLocal(fort->GetTransform().Position(), local))
        {
            forts.push_back(local.y);
        }
        // A fort's label stands above it: keep the card off the label's edges too.
        const auto* label = fort && fort->mHUD ? fort->mHUD->GetComponent<RectTransform>() : nullptr;
        if (label != nullptr)
        {
            const Rect shown = label->ScreenRect();
            for (const float y : {shown.mY, shown.mY + shown.mHeight})
            {
                if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, {shown.mX, y}, nullptr,
                                                                             local))
                {
                    forts.push_back(local.y);
                }
            }
        }
    }
    // The tilted board fills the screen below the top bar, so the card goes between forts, not under them.
    const Rect box = area->GetRect();
    const float half = 0.5f * rules->mSizeDelta.y;
    const float centre = FreeBand(forts, box.mY + kEdgeMargin, box.mY + box.mHeight - kTopBarRoom, half);
    // With both anchors at the centre, the position counts from the middle of the rectangle, while
    // FreeBand works in its local heights. The middle is therefore subtracted: for a rectangle
    // from 0 to 1000 and a centre of 300, the offset is -200.
    rules->mAnchorMin = Vector2(0.5f, 0.5f);
    rules->mAnchorMax = Vector2(0.5f, 0.5f);
    rules->mAnchoredPosition = Vector2(0.0f, centre - (box.mY + 0.5f * box.mHeight));
}

void FirstMatchGuide::Animate()
{
    Vector2 from;
    Vector2 to;
    // If either end cannot be projected, the frame is skipped and the hand and marker keep their
    // last pose.
    if (!BoardToLocal(mFrom->GetTransform().Position(), from) ||
        !BoardToLocal(mTo->GetTransform().Position(), to))
    {
        return;
    }
    const float t = std::fmod(mElapsed, kCycleSeconds);
    // Press (0.3 s), drag (1.1 s), rest on the target (0.4 s), lift and fade (0.4 s).
    const float drag = mathf::Clamp01((t - 0.3f) / 1.1f);
    // Smoothstep easing, slow at both ends of the drag: at t = 0.575 drag is 0.25 and eased about
    // 0.16, while at t = 0.85 both are 0.5.
    const float eased = drag * drag * (3.0f - 2.0f * drag);
    const float pressed = t < 0.3f ? 1.15f - 0.15f * (t / 0.3f) : 1.0f;
    // Fades in over the first 0.15 s and out from 1.8 s, so t = 2.0 gives 0.5. Alpha reaches 0 at
    // both ends of the cycle, which hides the hand's jump back to the start.
    const float alpha =
        t < 0.15f ? t / 0.15f : (t > 1.8f ? mathf::Clamp01((kCycleSeconds - t) / 0.4f) : 1.0f);
    if (RectTransform* hand = mRctHand.Get())
    {
        hand->mAnchoredPosition = glm::mix(from, to, eased);
        hand->GetTransform().SetLocalScale(Vector3(pressed, pressed, 1.0f));
        if (auto* group = hand->GetComponent<CanvasGroup>())
        {
            group->mAlpha = alpha;
        }
    }
    if (RectTransform* start = mRctStart.Get())
    {
        start->mAnchoredPosition = from;
        // Uses the unwrapped time, so the marker's beat does not jump when the hand's cycle
        // restarts. The scale swings between 1 and 1.25, about once every 1.05 s.
        const float pulse = 1.0f + 0.25f * std::fabs(std::sin(mElapsed * 3.0f));
        start->GetTransform().SetLocalScale(Vector3(pulse, pulse, 1.0f));
    }
}

void FirstMatchGuide::Finish(bool pDone)
{
    // Only a dig stores the mark; a match that ends without one hides the guide but leaves it
    // unmarked.
    mState = State::Over;
    if (GameObject* content = mGobContent.Get())
    {
        content->SetActive(false);
    }
    if (pDone)
    {
        Settings::Instance().SetBool(SettingKey::Guide_FirstMatchDone, true);
        Debug::Log("[FirstMatchGuide] done");
    }
}

} // namespace game

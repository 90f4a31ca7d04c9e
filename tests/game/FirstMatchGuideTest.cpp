// The first-match guide: who sees it, that it follows the board through the battle camera, and that the
// player's first dig ends it for good.

#include "tests/game/MatchTestEngine.h"

#include "battle/match/MatchServices.h"
#include "battle/orders/DigOrder.h"
#include "engine/uikit/RectTransform.h"
#include "game/controllers/MatchReport.h"
#include "game/guide/FirstMatchGuide.h"
#include "storage/Settings.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace
{

using FirstMatchGuideTest = match_testing::MatchTestEngine;

// Checks the guide first as plain rules, with numbers and no engine, and then inside a started
// match. The two static rules decide whether it shows and where the rules card goes. The match
// tests start the program and a level, let two frames pass, and find the guide among the live
// components. A dig by the player then hides it and sets a flag in Settings, which keeps it hidden
// when the level starts again.
TEST(FirstMatchGuideRules, OnlyTheFirstLevelOfARecordThatHasNotSeenItShowsIt)
{
    struct Case
    {
        int mLevel;
        bool mDone;
        bool mUnattended;
        bool mShows;
    };
    // The first row is the only one that shows the guide; each of the others changes a single
    // condition of it, so every condition is seen to hide the guide alone.
    for (const Case& c : {Case{1, false, false, true}, Case{2, false, false, false},
                          Case{1, true, false, false}, Case{1, false, true, false}})
    {
        EXPECT_EQ(FirstMatchGuide::ShouldShow(c.mLevel, c.mDone, c.mUnattended), c.mShows)
            << "level " << c.mLevel << ", done " << c.mDone << ", unattended " << c.mUnattended;
    }
}

TEST(FirstMatchGuideRules, TheRulesCardTakesTheBandFarthestFromEveryFort)
{
    struct Case
    {
        std::vector<float> mForts;
        float mCentre;
    };
    // A range of [0, 100] for a card 20 high: centres may lie in [10, 90].
    for (const Case& c : {Case{{}, 10.0f}, Case{{5.0f}, 90.0f}, Case{{95.0f}, 10.0f},
                          Case{{0.0f, 60.0f, 100.0f}, 30.0f}, Case{{80.0f, 10.0f, 40.0f}, 60.0f}})
    {
        EXPECT_FLOAT_EQ(FirstMatchGuide::FreeBand(c.mForts, 0.0f, 100.0f, 10.0f), c.mCentre);
    }
    // A card 20 high does not fit into 15: the lowest centre would be 10 and the highest 5. The
    // lower bound wins, whatever the forts.
    EXPECT_FLOAT_EQ(FirstMatchGuide::FreeBand({50.0f}, 0.0f, 15.0f, 10.0f), 10.0f) << "too small: the bottom";
}

// Gives null for no guide and also for more than one, so a caller's null check proves that exactly
// one exists.
FirstMatchGuide* Guide()
{
    const std::vector<FirstMatchGuide*> guides = Engine::Get().FindObjectsOfType<FirstMatchGuide>();
    return guides.size() == 1 ? guides.front() : nullptr;
}

TEST_F(FirstMatchGuideTest, TheHandDragsFromTheBlueFortUntilTheFirstDigAndNeverShowsAgain)
{
    StartProgram();
    StartMatch(1);
    StepFrames(2);
    FirstMatchGuide* guide = Guide();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->IsShowing()) << "a fresh record sees the guide on level 1";
    // The rules never hide a fort.
    ASSERT_TRUE(guide->mRctRules);
    const Rect rules = guide->mRctRules->ScreenRect();
    for (const Handle<FortBase>& fort : MapManager::Instance()->FortList())
    {
        const Vector3 at = Camera::Main()->WorldToScreenPoint(fort->GetTransform().Position());
        EXPECT_FALSE(rules.Contains({at.x, at.y}))
            << "the rules' card covers the fort at " << at.x << ", " << at.y;
    }

    // The hand starts on the blue fort as the battle camera shows it.
    FortBase* blue = nullptr;
    for (const Handle<FortBase>& fort : MapManager::Instance()->FortList())
    {
        if (fort && fort->Camp() == FortCamp::Blue)
        {
            blue = fort.Get();
        }
    }
    ASSERT_NE(blue, nullptr);
    const Vector3 screen = Camera::Main()->WorldToScreenPoint(blue->GetTransform().Position());
    const Vector2 ring = guide->mRctStart->ScreenRect().Center();
    // The ring is a UI rectangle and the fort a point in the world; both are compared in screen
    // coordinates, with 2 units of slack on each axis.
    EXPECT_NEAR(ring.x, screen.x, 2.0f);
    EXPECT_NEAR(ring.y, screen.y, 2.0f);
    const Vector2 handAtStart = guide->mRctHand->ScreenRect().Center();
    StepSeconds(0.9);
    EXPECT_GT(glm::distance(guide->mRctHand->ScreenRect().Center(), handAtStart), 20.0f) << "the hand moves";
    EXPECT_TRUE(guide->IsShowing()) << "it stays while the player has not dug";

    // The player's first dig ends it, and the record remembers.
    FortBase* other = nullptr;
    for (const Handle<FortBase>& fort : MapManager::Instance()->FortList())
    {
        if (fort && fort.Get() != blue)
        {
            other = fort.Get();
        }
    }
    ASSERT_NE(other, nullptr);
    // The order is executed directly, without a drag. Its issuer is the player, since it is the
    // player's own dig that has to end the guide.
    const DigOrder order{DigIssuer::Player, blue->Camp(), *blue, *other,
                         Utility::GenerateSmoothPoints(blue->GetTransform().Position(),
                                                       other->GetTransform().Position(), 0.6f)};
    const DigResult result = order.Execute(*MatchServices::Live(), nullptr);
    // Without a new road there was no successful dig, and the checks on the guide below would mean
    // nothing.
    ASSERT_EQ(result.mOutcome, DigOutcome::NewRoad);
    StepFrames(2);
    EXPECT_FALSE(guide->IsShowing());
    EXPECT_TRUE(Settings::Instance().GetBool(SettingKey::Guide_FirstMatchDone));

    // Level 1 again (a retry): no guide.
    StartMatch(1);
    StepFrames(2);
    // The guide component still exists on the retry. Checking that first tells a hidden guide from
    // one that is not there at all.
    ASSERT_NE(Guide(), nullptr);
    EXPECT_FALSE(Guide()->IsShowing());
}

TEST_F(FirstMatchGuideTest, AnAutoplayedRunNeverSeesIt)
{
    // Set before the match starts, so the guide meets an unattended run from its first frame.
    // MatchRun is shared, so the last line of the test puts the flag back.
    MatchRun::Current().mAutoplay = true;
    StartProgram();
    StartMatch(1);
    StepFrames(2);
    ASSERT_NE(Guide(), nullptr);
    EXPECT_FALSE(Guide()->IsShowing());
    MatchRun::Current().mAutoplay = false;
}

} // namespace

// The match panel: level caption, countdown, troop bar and home button.

#include "game/panels/PanelGame.h"
#include "battle/timers/TimerManager.h"
#include "engine/core/Time.h"
#include "storage/PlayerData.h"
#include "tests/game/PanelTestEngine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

// Records how the countdown text changes over time. Only Watch moves mFrame on, so a test that
// compares frame numbers must step through Watch and not call StepFrames directly.
class PanelGameTest : public panel_testing::PanelTestEngine
{
protected:
    /// One change of the seconds text, with the frame it happened in.
    struct Shown
    {
        std::string mText;
        Color mColor;
        long mFrame;
    };

    /// Steps pFrames frames and records every change of the seconds text.
    void Watch(PanelGame& pPanel, long pFrames)
    {
        for (long i = 0; i < pFrames; ++i)
        {
            StepFrames(1);
            ++mFrame;
            const Text& seconds = *pPanel.mTxtSeconds;
            // Only a new text adds an entry; a change of colour alone goes unrecorded. An entry
            // put in by hand beforehand counts as the last one seen, so its text is not recorded
            // twice.
            if (mShown.empty() || mShown.back().mText != seconds.mText)
            {
                mShown.push_back({seconds.mText, seconds.mColor, mFrame});
            }
        }
    }

    std::vector<Shown> mShown;
    long mFrame = 0;
};

TEST_F(PanelGameTest, OpeningShowsTheCurrentLevel)
{
    for (const int level : {1, 7, 123})
    {
        PlayerData::Instance().SetLevel(level);
        // The panel is opened again with no close in between, so the caption has to be set at each
        // opening and not just the first.
        PanelGame& panel = Open<PanelGame>();
        EXPECT_EQ(panel.mTxtLevel->mText, "Level " + std::to_string(level));
    }
}

TEST_F(PanelGameTest, ACountdownOf90ShowsEverySecondOnceTurnsRedAt20AndEndsOnceAt0)
{
    PanelGame& panel = Open<PanelGame>();
    int timeOvers = 0;
    long timeOverFrame = -1;
    panel.DelTimeOver = [&]
    {
        ++timeOvers;
        // The callback runs inside StepFrames, before Watch has counted that frame, so adding 1
        // gives the number Watch is about to record for it.
        timeOverFrame = mFrame + 1;
    };
    // Hidden on purpose, so the check below proves that StartTimer shows the text itself.
    panel.mTxtSeconds->GetGameObject().SetActive(false);
    panel.StartTimer(90, 20);
    EXPECT_TRUE(panel.mTxtSeconds->GetGameObject().ActiveSelf())
        << "the seconds show when the countdown starts";
    // StartTimer has already written the first text, so it is entered by hand as frame 0. Watch
    // adds the rest, which makes 91 entries from 90s down to 0s.
    mShown.push_back({panel.mTxtSeconds->mText, panel.mTxtSeconds->mColor, 0});

    // At 61 frames a second at most, 90 seconds take no more than 5490 frames. The remaining 500
    // or so would reveal a countdown that goes below 0 or reports time over twice.
    Watch(panel, 100 * 60);
    // This must stop the test on failure, because the loop below reads all 91 entries by index.
    ASSERT_EQ(mShown.size(), 91u);
    for (int i = 0; i <= 90; ++i)
    {
        const Shown& shown = mShown[static_cast<std::size_t>(i)];
        const int left = 90 - i;
        SCOPED_TRACE(shown.mText);
        EXPECT_EQ(shown.mText, std::to_string(left) + "s");
        // The warning starts at the limit itself: 21s is still normal, 20s is already in the
        // warning colour.
        EXPECT_EQ(shown.mColor, left > 20 ? PanelGame::kNormalColor : PanelGame::kWarningColor);
        if (i > 0)
        {
            // One second of scaled time per step; the timer service lands a second of 1/60 s frames on
            // the 60th or the 61st frame.
            const long gap = shown.mFrame - mShown[static_cast<std::size_t>(i - 1)].mFrame;
            EXPECT_GE(gap, 60);
            EXPECT_LE(gap, 61);
        }
    }
    EXPECT_EQ(PanelGame::kNormalColor, Color::White());
    EXPECT_EQ(timeOvers, 1);
    EXPECT_EQ(timeOverFrame, mShown.back().mFrame) << "time over is reported as 0s shows";
    EXPECT_EQ(panel.mTotalSeconds, 0);
    EXPECT_FALSE(panel.mGameTimer->IsRunning());
}

TEST_F(PanelGameTest, TheCountdownStandsStillWhileTheTimeScaleIsZero)
{
    PanelGame& panel = Open<PanelGame>();
    panel.StartTimer(30, 20);
    // Stopping half a second past the second tick keeps the check away from a tick's edge: 30 less
    // 2 is 28.
    StepSeconds(2.5);
    EXPECT_EQ(panel.mTxtSeconds->mText, "28s");
    Time::SetTimeScale(0.0f);
    StepSeconds(10.0);
    EXPECT_EQ(panel.mTxtSeconds->mText, "28s");
    Time::SetTimeScale(1.0f);
    // The half second counted before the pause is kept: 2.5 s plus 1 s passes just the third tick,
    // giving 27.
    StepSeconds(1.0);
    EXPECT_EQ(panel.mTxtSeconds->mText, "27s");
}

TEST_F(PanelGameTest, StopTimerAndClosingEndTheCountdownWithoutTimeOver)
{
    struct Case
    {
        const char* mName;
        bool mClose;
    };
    for (const Case& c : {Case{"stop", false}, Case{"close", true}})
    {
        SCOPED_TRACE(c.mName);
        PanelGame& panel = Open<PanelGame>();
        int timeOvers = 0;
        panel.DelTimeOver = [&timeOvers] { ++timeOvers; };
        panel.StartTimer(3, 20);
        StepSeconds(1.5);
        EXPECT_EQ(panel.mTxtSeconds->mText, "2s");
        // A second owner keeps the unit alive after the panel lets go of it, so its state can
        // still be asked after closing.
        const std::shared_ptr<TimerUnit> unit = panel.mGameTimer;
        if (c.mClose)
        {
            UI().CloseUI<PanelGame>();
            EXPECT_FALSE(panel.mGameTimer);
            EXPECT_FALSE(unit->IsAvailable()) << "the unit is handed back to the timer service";
        }
        else
        {
            panel.StopTimer();
        }
        // About 1.5 s of the countdown were left, so 5 s would have brought a timer that still ran
        // to 0s and to a time-over call.
        StepSeconds(5.0);
        EXPECT_EQ(panel.mTxtSeconds->mText, "2s");
        EXPECT_EQ(timeOvers, 0);
    }
}

TEST_F(PanelGameTest, ReopeningTakesANewUnitAndDropsTheOldOne)
{
    PanelGame& panel = Open<PanelGame>();
    // Holding the old unit also keeps its address in use, so the new unit cannot get the same one
    // and spoil the comparison.
    const std::shared_ptr<TimerUnit> first = panel.mGameTimer;
    ASSERT_TRUE(first);
    Open<PanelGame>();
    EXPECT_NE(panel.mGameTimer, first);
    EXPECT_FALSE(first->IsAvailable());
    // The old unit is unavailable at once, but the service gets one frame before its list is read.
    StepFrames(1);
    const auto& units = TimerManager::Instance().TimerList();
    EXPECT_EQ(std::count(units.begin(), units.end(), first), 0) << "the old unit left the timer service";
}

TEST_F(PanelGameTest, TheTroopBarFillsWithThePlayersShare)
{
    PanelGame& panel = Open<PanelGame>();
    // The ratios go down as well as up, so a bar that added up its updates would fail.
    for (const float ratio : {0.25f, 0.0f, 1.0f, 0.6f})
    {
        panel.UpdateTroop(ratio);
        EXPECT_FLOAT_EQ(panel.mImgTroops->FillAmount(), ratio);
    }
    EXPECT_EQ(panel.mImgTroops->mImageType, Image::Type::Filled);
}

TEST_F(PanelGameTest, TheHomeButtonRunsDelHome)
{
    PanelGame& panel = Open<PanelGame>();
    panel.mBtnHome->Click(); // no listener yet: nothing happens
    int homes = 0;
    panel.DelHome = [&homes] { ++homes; };
    panel.mBtnHome->Click();
    EXPECT_EQ(homes, 1);
    // The second opening keeps the listener set before it; a button wired again would call it
    // twice and make the count 3.
    Open<PanelGame>();
    panel.mBtnHome->Click();
    EXPECT_EQ(homes, 2) << "the button is wired once, not at every opening";
}

} // namespace

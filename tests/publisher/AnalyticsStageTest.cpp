/*
 * Plays stages on a clock that advances 0.25 s per frame and checks the Umeng events and the stage
 * duration. StageStartEvent marks the start, StageTimeEvent reports the scaled time since then,
 * rounded up to whole seconds, and one result event closes the match. The start has to come before
 * the time event, because the duration is measured from the mark it leaves.
 */
#include "publisher/RavloStageCommonEvent.h"
#include "tests/publisher/UtilsTestEngine.h"

#include "engine/core/Time.h"

using namespace game;
using publisher_testing::PublisherEngineTest;

namespace
{

class AnalyticsStageTest : public PublisherEngineTest
{
protected:
    // A step that is exact in binary keeps the clock free of rounding.
    AnalyticsStageTest()
    {
        testing_support::TestEngineOptions options = Options();
        options.mStep = 0.25f;
        SetOptions(std::move(options));
    }
};

TEST_F(AnalyticsStageTest, AMatchReportsStartWholeSecondsAndResult)
{
    struct Case
    {
        int mScaledFrames;
        int mPausedFrames;
        bool mWon;
        std::string mSeconds;
    };
    const Case cases[] = {
        {8, 0, true, "2"},  // 2.0 s
        {9, 0, false, "3"}, // 2.25 s rounds up
        {9, 40, true, "3"}, // time spent at time scale 0 does not count
        {0, 0, false, "0"},
    };
    for (const Case& c : cases)
    {
        Rebuild();
        // Moves the clock off zero before the stage starts, so a duration measured from engine
        // start would come out too long.
        GetEngine().RunFrames(3);
        RavloStageCommonEvent& stage = RavloStageCommonEvent::Instance();
        stage.StageStartEvent(12);
        // Puts the pause inside the match: 9 frames split into 4 before and 5 after, still 9 x
        // 0.25 = 2.25 s, reported as 3.
        const int firstHalf = c.mScaledFrames / 2;
        GetEngine().RunFrames(firstHalf);
        engine::Time::SetTimeScale(0.0f);
        GetEngine().RunFrames(c.mPausedFrames);
        engine::Time::SetTimeScale(1.0f);
        GetEngine().RunFrames(c.mScaledFrames - firstHalf);
        stage.StageTimeEvent(12);
        c.mWon ? stage.StageSuccessEvent(12) : stage.StageFailureEvent(12);

        const auto sent = Events();
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[0].mName, "stage_start");
        EXPECT_EQ(sent[0].mAttributes, (AnalyticsAttributes{{"stage_level", "12"}}));
        EXPECT_EQ(sent[1].mName, "stage_time");
        EXPECT_EQ(sent[1].mAttributes,
                  (AnalyticsAttributes{{"stage_level", "12"}, {"time_long", c.mSeconds}}))
            << c.mScaledFrames << " scaled frames, " << c.mPausedFrames << " paused";
        EXPECT_EQ(sent[2].mName, c.mWon ? "stage_success" : "stage_failure");
        EXPECT_EQ(sent[2].mAttributes, (AnalyticsAttributes{{"stage_level", "12"}}));
        for (const AnalyticsEvent& event : sent)
        {
            EXPECT_EQ(event.mService, "Umeng");
        }
        EXPECT_EQ(Logs().Count("获取一关的时间间隔"), 1);
        // The log survives into the next pass unless cleared here, and the count of 1 above is per
        // match.
        Logs().Clear();
    }
}

TEST_F(AnalyticsStageTest, DeltaTimeCountsFromTheLastStart)
{
    RavloStageCommonEvent& stage = RavloStageCommonEvent::Instance();
    EXPECT_EQ(stage.stageStartedTime, 0.0f);
    GetEngine().RunFrames(4);
    stage.SetBeginStageTime();
    EXPECT_EQ(stage.stageStartedTime, static_cast<float>(engine::Time::TimeSinceStart()));
    // Rounds up to 2. Counting the 4 earlier frames as well would make 2.25 s and give 3.
    GetEngine().RunFrames(5); // 1.25 s
    EXPECT_EQ(stage.GetStageDeltaTime(), 2);
    EXPECT_TRUE(Events().empty());
}

} // namespace

// Behaviour of single timer units as the manager advances them on a fixed 0.4 s frame.

#include "battle/timers/TimerUnit.h"
#include "battle/timers/TimerManager.h"
#include "engine/core/Time.h"
#include "tests/battle/TimerFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace
{

using game::TimerManager;
using game::TimerUnit;

using timertest::kStep;

class TimerUnitTest : public timertest::TimerFixture
{
protected:
    /// An action that records the frame of each call.
    std::function<void()> Recorder()
    {
        // The action captures the fixture, so it may only run while the test object lives.
        return [this] { mFrames.push_back(engine::Time::FrameCount()); };
    }

    std::vector<long> mFrames;
};

TEST_F(TimerUnitTest, NewUnitIsIdleUntilStarted)
{
    // Creating a unit already lists it, but a counter of -1 isn't positive, so the passes leave it
    // alone until StartTimer gives it a period.
    auto unit = Manager().CreateTimerUnit();
    StepFrames(5);
    EXPECT_FALSE(unit->IsRunning());
    EXPECT_TRUE(unit->IsAvailable());
    EXPECT_FALSE(unit->mAutoDestroy);
    EXPECT_FALSE(unit->mIgnoreTimeScale);
    EXPECT_FALSE(static_cast<bool>(unit->mDelDone));
    EXPECT_EQ(unit->mTimeCounter, -1.0f);
    EXPECT_EQ(unit->mCount, 0);
    ASSERT_EQ(Manager().TimerList().size(), 1u);
    EXPECT_EQ(Manager().TimerList().back(), unit);
}

// One call of StartTimer with a period of zero or less, and the state it must leave behind.
struct ZeroPeriodCase
{
    float mSeconds;
    int mCount;
    bool mAutoDestroy;
    bool mRunningAfter;
    bool mAvailableAfter;
};

void PrintTo(const ZeroPeriodCase& pCase, std::ostream* pOut)
{
    *pOut << "seconds " << pCase.mSeconds << ", count " << pCase.mCount << ", autoDestroy "
          << pCase.mAutoDestroy;
}

class ZeroPeriodTest : public TimerUnitTest, public testing::WithParamInterface<ZeroPeriodCase>
{
};

// A period that isn't positive expires inside StartTimer instead of waiting for a frame. With a
// count of 3 two expiries remain, so the unit is restarted from the same period and stays running,
// yet no pass ever expires it again. It isn't destroyed then even with auto-destroy set, since its
// count was never used up. Counts of 1 and 0 both finish at once.
TEST_P(ZeroPeriodTest, ExpiresOnceInsideTheCall)
{
    const ZeroPeriodCase c = GetParam();
    auto unit = Manager().CreateTimerUnit();
    int calls = 0;
    unit->StartTimer([&] { ++calls; }, c.mSeconds, c.mCount, false, c.mAutoDestroy);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(unit->IsRunning(), c.mRunningAfter);
    EXPECT_EQ(unit->IsAvailable(), c.mAvailableAfter);
    StepFrames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(unit->IsRunning(), c.mRunningAfter);
    if (c.mRunningAfter)
    {
        // Restarted from a period of 0: the counter is never positive again.
        EXPECT_EQ(unit->mTimeCounter, c.mSeconds);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ZeroPeriodTest,
                         testing::Values(ZeroPeriodCase{0.0f, 3, false, true, true},
                                         ZeroPeriodCase{-1.0f, 3, true, true, true},
                                         ZeroPeriodCase{0.0f, 1, false, false, true},
                                         ZeroPeriodCase{0.0f, 1, true, false, false},
                                         ZeroPeriodCase{0.0f, 0, true, false, false}));

class RepeatTest : public TimerUnitTest, public testing::WithParamInterface<bool>
{
};

// The counter goes 1.0, 0.6, 0.2, -0.2, so it expires on the third frame. Each repeat starts from
// the full period and the 0.2 s overshoot is dropped, giving frames 3, 6 and 9; carrying it over
// would give 3, 5 and 8.
TEST_P(RepeatTest, ExpiresOnFrameBoundariesThenStops)
{
    const bool autoDestroy = GetParam();
    auto unit = Manager().CreateTimerUnit();
    unit->StartTimer(Recorder(), 1.0f, 3, false, autoDestroy);

    StepFrames(9);
    EXPECT_EQ(mFrames, (std::vector<long>{3, 6, 9}));
    EXPECT_FALSE(unit->IsRunning());
    EXPECT_EQ(unit->IsAvailable(), !autoDestroy);
    // Destroyed during its own update: the step that destroyed it has already passed its index.
    EXPECT_EQ(Manager().TimerList().size(), 1u);

    StepFrames(1);
    EXPECT_EQ(Manager().TimerList().size(), autoDestroy ? 0u : 1u);
    StepFrames(10);
    EXPECT_EQ(mFrames.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(AutoDestroy, RepeatTest, testing::Bool());

class CountTest : public TimerUnitTest, public testing::WithParamInterface<int>
{
};

// The count is only looked at after an expiry, so -2 and 0 act like 1. The largest case, 5, needs
// 15 of the 40 frames, which leaves time for a surplus expiry to show.
TEST_P(CountTest, ExpiresCountTimesAndAtLeastOnce)
{
    const int count = GetParam();
    auto unit = Manager().CreateTimerUnit();
    unit->StartTimer(Recorder(), 1.0f, count, false, false);
    StepFrames(40);
    EXPECT_EQ(static_cast<int>(mFrames.size()), std::max(1, count));
}

INSTANTIATE_TEST_SUITE_P(Counts, CountTest, testing::Values(-2, 0, 1, 2, 5));

// One expiry takes three frames, so 30 frames give 10 and the count is nowhere near used up.
TEST_F(TimerUnitTest, ForeverUnitKeepsExpiring)
{
    auto unit = Manager().CreateTimerUnit();
    unit->StartTimer(Recorder(), 1.0f, INT_MAX, false, false);
    StepFrames(30);
    EXPECT_EQ(mFrames.size(), 10u);
    EXPECT_TRUE(unit->IsRunning());
}

// The frame counter still advances at time scale 0, and the unscaled unit expires on frame 3 as
// usual. The scaled one keeps exactly 1.0 through 13 frames, then needs frames 14 to 16 once time
// runs again.
TEST_F(TimerUnitTest, ScaledUnitWaitsWhileTimeScaleIsZero)
{
    engine::Time::SetTimeScale(0.0f);
    std::vector<long> scaled;
    std::vector<long> unscaled;
    auto scaledUnit = Manager().CreateTimerUnit();
    auto unscaledUnit = Manager().CreateTimerUnit();
    scaledUnit->StartTimer([&] { scaled.push_back(engine::Time::FrameCount()); }, 1.0f, 1, false, false);
    unscaledUnit->StartTimer([&] { unscaled.push_back(engine::Time::FrameCount()); }, 1.0f, 1, true, false);

    StepFrames(13);
    EXPECT_EQ(unscaled, (std::vector<long>{3}));
    EXPECT_TRUE(scaled.empty());
    EXPECT_EQ(scaledUnit->mTimeCounter, 1.0f);

    engine::Time::SetTimeScale(1.0f);
    StepFrames(3);
    EXPECT_EQ(scaled, (std::vector<long>{16}));
    EXPECT_EQ(unscaled.size(), 1u);
}

// The twin has the same period and isn't cancelled; its expiry on frame 3 proves that the
// cancelled unit was due then.
TEST_F(TimerUnitTest, CancelJustBeforeExpiryPreventsTheAction)
{
    auto cancelled = Manager().CreateTimerUnit();
    auto twin = Manager().CreateTimerUnit();
    int cancelledCalls = 0;
    cancelled->StartTimer([&] { ++cancelledCalls; }, 0.81f, 1, false, false);
    twin->StartTimer(Recorder(), 0.81f, 1, false, false);

    // Two frames take 0.8 from 0.81, which leaves 0.01 s to go.
    StepFrames(2);
    EXPECT_NEAR(cancelled->mTimeCounter, 0.01f, 1e-4f);
    cancelled->CancelTimer();
    EXPECT_FALSE(cancelled->IsRunning());
    EXPECT_EQ(cancelled->mTimeCounter, -1.0f);
    EXPECT_EQ(cancelled->mTotalTime, 0.0f);
    EXPECT_FALSE(static_cast<bool>(cancelled->mDelDone));

    StepFrames(10);
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(mFrames, (std::vector<long>{3}));
    EXPECT_TRUE(cancelled->IsAvailable());
    // Cancelling is not destroying: the unit stays listed and available, which is what allows the
    // restart below.
    EXPECT_EQ(Manager().TimerList().size(), 2u);

    // A cancelled unit can be started again.
    cancelled->StartTimer([&] { ++cancelledCalls; }, 1.0f, 1, false, false);
    StepFrames(3);
    EXPECT_EQ(cancelledCalls, 1);
}

// Cancelling sets the period to 0, but the expiry that called the action still has count left and
// restarts the countdown from that period. The unit then claims to be running with a counter of 0,
// which no pass advances. A cancel from outside the action does stop it.
TEST_F(TimerUnitTest, CancelInsideOwnActionWithCountLeftLeavesItStuckRunning)
{
    auto unit = Manager().CreateTimerUnit();
    int calls = 0;
    // The action captures the shared pointer by reference; a copy stored inside the unit's own
    // action would make the unit keep itself alive.
    unit->StartTimer(
        [&]
        {
            ++calls;
            unit->CancelTimer();
        },
        1.0f, 3, false, false);

    StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(unit->IsRunning());
    EXPECT_EQ(unit->mTimeCounter, 0.0f);

    StepFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(unit->IsRunning());

    unit->CancelTimer();
    EXPECT_FALSE(unit->IsRunning());
}

// With no count left nothing restarts the countdown after the action, so the counter keeps the -1
// set by the cancel.
TEST_F(TimerUnitTest, CancelInsideOwnLastActionStopsIt)
{
    auto unit = Manager().CreateTimerUnit();
    unit->StartTimer([&] { unit->CancelTimer(); }, 1.0f, 1, false, false);
    StepFrames(3);
    EXPECT_FALSE(unit->IsRunning());
    EXPECT_EQ(unit->mTimeCounter, -1.0f);
}

// The count and auto-destroy flag given to a restart from inside the action, with the expiries
// that must follow.
struct RestartCase
{
    int mNewCount;
    bool mAutoDestroy;
    int mFurtherExpiries; // after the one whose action restarts
};

void PrintTo(const RestartCase& pCase, std::ostream* pOut)
{
    *pOut << "new count " << pCase.mNewCount << ", autoDestroy " << pCase.mAutoDestroy;
}

class RestartTest : public TimerUnitTest, public testing::WithParamInterface<RestartCase>
{
};

TEST_P(RestartTest, ActionRestartingItsUnitUsesTheNewValues)
{
    const RestartCase c = GetParam();
    constexpr float kNewPeriod = 0.6f; // two frames of 0.4 s
    auto unit = Manager().CreateTimerUnit();
    // The action passes itself to StartTimer, so it refers to its own variable, which has to
    // outlive the stepping below.
    std::function<void()> action = [&]
    {
        mFrames.push_back(engine::Time::FrameCount());
        // Only the first expiry restarts the unit; without this check it would start over each
        // time and never use up its count.
        if (mFrames.size() == 1)
        {
            unit->StartTimer(action, kNewPeriod, c.mNewCount, false, c.mAutoDestroy);
        }
    };
    unit->StartTimer(action, 1.0f, 1, false, false);

    StepFrames(40);
    std::vector<long> expected{3};
    for (int k = 1; k <= c.mFurtherExpiries; ++k)
    {
        // The restart happens on frame 3 and each further period of 0.6 takes two frames. A new
        // count of 3 is down to 2 after the expiry in progress, which gives frames 5 and 7.
        expected.push_back(3 + 2 * k);
    }
    EXPECT_EQ(mFrames, expected);
    EXPECT_EQ(unit->IsAvailable(), !c.mAutoDestroy);
}

// The expiry that runs the restart counts against the new count; a restart with count 1 and no
// auto-destroy keeps the started countdown, so it still expires once more.
INSTANTIATE_TEST_SUITE_P(Cases, RestartTest,
                         testing::Values(RestartCase{1, false, 1}, RestartCase{1, true, 0},
                                         RestartCase{2, false, 1}, RestartCase{3, false, 2},
                                         RestartCase{3, true, 2}, RestartCase{5, false, 4}));

TEST_F(TimerUnitTest, ResetTimeDeltaKeepsTheRunningCountdown)
{
    auto unit = Manager().CreateTimerUnit();
    unit->StartTimer(Recorder(), 1.0f, 3, false, false);
    StepFrames(1);
    // One frame has left 1.0 - 0.4 = 0.6 on the counter, so the running countdown still ends on
    // frame 3. The repeats then take two frames each, on 5 and 7 instead of 6 and 9.
    unit->ResetTimeDelta(0.6f);
    EXPECT_EQ(unit->mTotalTime, 0.6f);
    EXPECT_NEAR(unit->mTimeCounter, 0.6f, 1e-5f);
    StepFrames(20);
    EXPECT_EQ(mFrames, (std::vector<long>{3, 5, 7}));
}

TEST_F(TimerUnitTest, ExecuteOnceRunsOneMorePeriod)
{
    auto unit = Manager().CreateTimerUnit();
    unit->StartTimer(Recorder(), 0.6f, 1, false, false);
    StepFrames(4);
    ASSERT_EQ(mFrames, (std::vector<long>{2}));
    ASSERT_FALSE(unit->IsRunning());

    // The finished unit still has its action and period, so it can run again without StartTimer.
    // Armed after frame 4 with 0.6 s, it expires on frame 6 and stops.
    unit->ExecuteOnce();
    EXPECT_TRUE(unit->IsRunning());
    EXPECT_EQ(unit->mTimeCounter, 0.6f);
    StepFrames(10);
    EXPECT_EQ(mFrames, (std::vector<long>{2, 6}));
    EXPECT_FALSE(unit->IsRunning());
}

TEST_F(TimerUnitTest, RestartingARunningUnitReplacesItsValues)
{
    auto unit = Manager().CreateTimerUnit();
    int oldCalls = 0;
    unit->StartTimer([&] { ++oldCalls; }, 1.0f, 5, false, false);
    StepFrames(2);
    // The old action was due on the next frame. The restart replaces action, period and count
    // together and counts from now, so the new one runs on frames 4 and 6.
    unit->StartTimer(Recorder(), 0.6f, 2, false, false);
    StepFrames(20);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(mFrames, (std::vector<long>{4, 6}));
}

} // namespace

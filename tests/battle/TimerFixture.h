#pragma once
// The timer tests' fixture: the headless fixture with frames of 0.4 s, and the timer manager.

#include "battle/timers/TimerManager.h"
#include "tests/testing/HeadlessFixture.h"

namespace timertest
{

inline constexpr float kStep = 0.4f;

class TimerFixture : public testing_support::HeadlessFixture
{
protected:
    /// Every engine of the test runs at kStep.
    TimerFixture() : HeadlessFixture(testing_support::TestEngineOptions{.mStep = kStep}) {}

    /// The running engine's timer manager, made on first use.
    static game::TimerManager& Manager() { return game::TimerManager::Instance(); }
};

} // namespace timertest

#pragma once
// The timer tests' fixture: a headless engine whose frames last 0.4 s, and the timer manager.

#include "battle/TimerManager.h"
#include "tests/testing/HeadlessFixture.h"

namespace timertest
{

inline constexpr float kStep = 0.4f;

class TimerFixture : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        UseStep(kStep);
    }

    static game::TimerManager& Manager() { return game::TimerManager::Instance(); }
};

} // namespace timertest

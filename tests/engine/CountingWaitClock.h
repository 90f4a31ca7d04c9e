#pragma once
/// A wait clock for the SQLite back-ends' tests: time passes only when a store sleeps or the test moves it
/// on, so every wait for a lock counts and no test waits for real.

#include "engine/backends/SqliteStorage.h"

#include <cstdint>

namespace testing_support
{

class CountingWaitClock final : public engine::SqliteStorage::IWaitClock
{
public:
    std::int64_t NowMs() const override { return mNowMs; }
    void SleepMs(int pMs) override
    {
        mNowMs += pMs;
        mSleptMs += pMs;
    }
    /// Moves the clock on without a sleep (frames passing).
    void Advance(std::int64_t pMs) { mNowMs += pMs; }
    /// Every millisecond the stores slept so far.
    std::int64_t SleptMs() const { return mSleptMs; }

private:
    std::int64_t mNowMs = 0;
    std::int64_t mSleptMs = 0;
};

} // namespace testing_support

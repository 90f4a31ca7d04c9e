// Cost of the timer manager's per-frame step over 10,000 running units.

#include "battle/timers/TimerManager.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <memory>

namespace
{

constexpr int kUnits = 10000;
constexpr int kPhases = 100; // one unit in kPhases expires per frame in the expiring variant

engine::Engine MakeEngine()
{
    return engine::Engine(engine::EngineServices::Headless(std::make_unique<engine::MemoryFileSystem>(), 1));
}

/// Wall nanoseconds per unit over the timed loop, as a plain number: the library's inverted rate
/// counters print a seconds suffix, which would misread as seconds.
benchmark::Counter NsPerUnit(std::chrono::steady_clock::duration pElapsed,
                             benchmark::IterationCount pIterations)
{
    const double ns = std::chrono::duration<double, std::nano>(pElapsed).count();
    return benchmark::Counter(ns / (static_cast<double>(pIterations) * kUnits));
}

void BM_TimerStepNoExpiry(benchmark::State& pState)
{
    engine::Engine engine = MakeEngine();
    game::TimerManager& manager = game::TimerManager::Instance();
    long fired = 0;
    for (int i = 0; i < kUnits; ++i)
    {
        manager.CreateTimerUnit()->StartTimer([&fired] { ++fired; }, 1.0e9f, INT_MAX, i % 2 == 0, false);
    }
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : pState)
    {
        manager.Step(1.0f / 60.0f, 1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(fired);
    pState.counters["ns_per_unit"] = NsPerUnit(std::chrono::steady_clock::now() - begin, pState.iterations());
}
BENCHMARK(BM_TimerStepNoExpiry);

void BM_TimerStepOnePercentExpire(benchmark::State& pState)
{
    engine::Engine engine = MakeEngine();
    game::TimerManager& manager = game::TimerManager::Instance();
    long fired = 0;
    for (int i = 0; i < kUnits; ++i)
    {
        auto unit = manager.CreateTimerUnit();
        // Whole-second frames keep the arithmetic exact, so exactly kUnits / kPhases expire each frame.
        unit->StartTimer([&fired] { ++fired; }, static_cast<float>(kPhases), INT_MAX, false, false);
        unit->mTimeCounter = static_cast<float>(i % kPhases) + 0.5f;
    }
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : pState)
    {
        manager.Step(1.0f, 1.0f);
    }
    benchmark::DoNotOptimize(fired);
    pState.counters["ns_per_unit"] = NsPerUnit(std::chrono::steady_clock::now() - begin, pState.iterations());
    pState.counters["expiries_per_step"] =
        benchmark::Counter(static_cast<double>(fired) / static_cast<double>(pState.iterations()));
}
BENCHMARK(BM_TimerStepOnePercentExpire);

} // namespace

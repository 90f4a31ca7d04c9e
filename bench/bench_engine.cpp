// Cost of one engine frame over 5,000 components, with and without an Update override.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{

constexpr int kComponents = 5000;
constexpr int kObjects = 1000;

class CountingComponent : public engine::Component
{
    ENGINE_COMPONENT(CountingComponent)

public:
    void Update() override { ++mTicks; }
    long mTicks = 0;
};

class IdleComponent : public engine::Component
{
    ENGINE_COMPONENT(IdleComponent)
};

/// Wall nanoseconds per component over the timed loop, as a plain number: the library's inverted rate
/// counters print a seconds suffix, which would misread as seconds.
benchmark::Counter NsPerComponent(std::chrono::steady_clock::duration pElapsed,
                                  benchmark::IterationCount pIterations)
{
    const double ns = std::chrono::duration<double, std::nano>(pElapsed).count();
    return benchmark::Counter(ns / (static_cast<double>(pIterations) * kComponents));
}

template <class T> void BM_EngineFrame(benchmark::State& pState)
{
    engine::Engine engine(engine::EngineServices::Headless(std::make_unique<engine::MemoryFileSystem>(), 1));
    for (int o = 0; o < kObjects; ++o)
    {
        engine::GameObject* go = engine::GameObject::Create("Object");
        for (int c = 0; c < kComponents / kObjects; ++c)
        {
            go->AddComponent<T>();
        }
    }
    // Starts run in the first frame; components without an Update leave the pass at their first call.
    engine.Step();
    engine.Step();
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : pState)
    {
        engine.Step();
    }
    pState.counters["ns_per_component"] =
        NsPerComponent(std::chrono::steady_clock::now() - begin, pState.iterations());
}
BENCHMARK(BM_EngineFrame<CountingComponent>)->Name("BM_EngineFrame/UpdatingComponents");
BENCHMARK(BM_EngineFrame<IdleComponent>)->Name("BM_EngineFrame/IdleComponents");

} // namespace

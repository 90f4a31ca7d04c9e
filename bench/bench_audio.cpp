// Cost of making the synthesized clips' samples: each clip alone, and all of them as a program would on
// its first plays (clips are deferred, so only a back-end that reads samples ever pays this).

#include "ui/audio/SynthClips.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

void MakeOne(benchmark::State& pState)
{
    const game::SynthClip& entry = game::SynthClips()[static_cast<std::size_t>(pState.range(0))];
    pState.SetLabel(std::string(entry.mName));
    for (auto _ : pState)
    {
        const auto clip = entry.mMaker();
        benchmark::DoNotOptimize(clip->Samples().data());
    }
}
BENCHMARK(MakeOne)
    ->DenseRange(0, static_cast<int>(game::SynthClips().size()) - 1)
    ->Unit(benchmark::kMillisecond);

void MakeAll(benchmark::State& pState)
{
    for (auto _ : pState)
    {
        for (const game::SynthClip& entry : game::SynthClips())
        {
            const auto clip = entry.mMaker();
            benchmark::DoNotOptimize(clip->Samples().data());
        }
    }
}
BENCHMARK(MakeAll)->Unit(benchmark::kMillisecond);

} // namespace

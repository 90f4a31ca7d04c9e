// A whole match, AI against AI, headless at a fixed 60 frames a second, from the scene load to the result:
// wall time per match as the headless program plays it (nothing reads the terrain meshes, so cut regions are
// never rebuilt), the same match with the rebuilds a renderer would ask for every frame, and (in a profiled
// run of the headless match) that time split into terrain (cuts), triggers (contacts and what they cause),
// units (walking), forts (their timers) and the rest. Another benchmark plays 100 matches in one process and
// reports how much the resident memory grew. Another plays the match with a match timer of 30, 90, 180 and
// 540 s: the rows side by side show whether a match costs in proportion to its length.

#include "battle/BattleRegistration.h"
#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/units/SoldierBase.h"
#include "engine/backends/SdlFileSystem.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameProfile.h"
#include "engine/log/Debug.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/UiKitRegistration.h"
#include "game/GameRegistration.h"
#include "game/controllers/MatchReport.h"
#include "game/flow/GameManager.h"
#include "publisher/PublisherRegistration.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "storage/StorageRegistration.h"
#include "terrain/RegionGenerator.h"
#include "terrain/TerrainRegistration.h"
#include "ui/UiRegistration.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <unistd.h>

namespace
{

// A level with neutral forts, plates and a monster: both AIs have plenty to dig for.
constexpr int kLevel = 10;
// 90 s of match and its in-game interstitial pauses, with room to spare.
constexpr long kMaxFrames = 60L * 120L;
// The same room for a longer match timer.
constexpr long kSpareFrames = 60L * 30L;

struct MatchBench
{
    std::unique_ptr<engine::Engine> mEngine;
    std::optional<game::MatchResult> mResult;
    /// Units alive, summed over the frames played: the work a match's length brings.
    double mUnitFrames = 0.0;
    /// Whether each frame rebuilds the cut regions as a window's renderer would.
    bool mDrawTerrain = false;

    MatchBench()
    {
        engine::Debug::SetConsoleEnabled(false);
        engine::RegisterEngineComponents();
        engine::RegisterUiKitComponents();
        game::RegisterUiComponents();
        game::RegisterTerrainComponents();
        game::RegisterStorageComponents();
        game::RegisterPublisherComponents();
        game::RegisterBattleComponents();
        game::RegisterGameComponents();
        mEngine = std::make_unique<engine::Engine>(
            engine::EngineServices::Headless(std::make_unique<engine::SdlFileSystem>(FORTDIG_ASSET_DIR), 1));
        mEngine->RegisterScene(1, "Scenes/Home");
        mEngine->RegisterScene(2, "Scenes/Battle");
        game::MatchRun& run = game::MatchRun::Current();
        run.mAutoplay = true;
        run.DelMatchOver = [this](const game::MatchResult& pResult) { mResult = pResult; };
    }

    /// Loads the battle and steps until its result; the frames it took.
    long PlayMatch(long pMaxFrames = kMaxFrames)
    {
        mResult.reset();
        game::PlayerData::Instance().SetLevel(kLevel);
        game::GameManager::Instance().LoadGame();
        long frames = 0;
        while (!mResult && frames < pMaxFrames)
        {
            mEngine->Step();
            if (mDrawTerrain)
            {
                DrawTerrain();
            }
            mUnitFrames += static_cast<double>(engine::ComponentList<game::SoldierBase>::Current().Count());
            ++frames;
        }
        return frames;
    }

    /// What a renderer does each frame: the regions that were cut rebuild their meshes.
    static void DrawTerrain()
    {
        if (game::MapManager* map = game::MapManager::Instance())
        {
            for (const engine::Handle<game::RegionGenerator>& region : map->regions)
            {
                if (region && region->RebuildPending())
                {
                    region->EnsureBuilt();
                }
            }
        }
    }
};

long ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// Wall time per match with nothing measuring inside the frame.
void BM_AiMatch(benchmark::State& pState)
{
    MatchBench bench;
    double gameSeconds = 0.0;
    long frames = 0;
    for (auto _ : pState)
    {
        frames += bench.PlayMatch();
        gameSeconds += bench.mResult ? bench.mResult->mSeconds : 0.0;
    }
    const double matches = static_cast<double>(pState.iterations());
    pState.counters["game_s"] = benchmark::Counter(gameSeconds / matches);
    pState.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / matches);
}
BENCHMARK(BM_AiMatch)->Unit(benchmark::kMillisecond)->Iterations(10);

/// The same match with the cut regions rebuilt every frame, as in a window: what drawing the terrain adds.
void BM_AiMatchDrawnTerrain(benchmark::State& pState)
{
    MatchBench bench;
    bench.mDrawTerrain = true;
    for (auto _ : pState)
    {
        bench.PlayMatch();
    }
}
BENCHMARK(BM_AiMatchDrawnTerrain)->Unit(benchmark::kMillisecond)->Iterations(10);

/// The same matches with the frame profile on: where the time goes. The scopes read the clock around
/// every unit's step, so this match is slower than the one above; read the parts as shares.
void BM_AiMatchSplit(benchmark::State& pState)
{
    MatchBench bench;
    engine::FrameProfile& profile = engine::FrameProfile::Current();
    profile.mEnabled = true;
    double wall = 0.0;
    profile.Reset();
    for (auto _ : pState)
    {
        const auto begin = std::chrono::steady_clock::now();
        bench.PlayMatch();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    const double matches = static_cast<double>(pState.iterations());
    const auto ms = [matches](double pSeconds) { return benchmark::Counter(pSeconds * 1000.0 / matches); };
    const double terrain = profile.Seconds(engine::ProfilePart::Terrain);
    const double triggers = profile.Seconds(engine::ProfilePart::Triggers);
    const double units = profile.Seconds(engine::ProfilePart::Units);
    const double forts = profile.Seconds(engine::ProfilePart::Forts);
    pState.counters["terrain_ms"] = ms(terrain);
    pState.counters["triggers_ms"] = ms(triggers);
    pState.counters["units_ms"] = ms(units);
    pState.counters["forts_ms"] = ms(forts);
    pState.counters["rest_ms"] = ms(wall - terrain - triggers - units - forts);
}
BENCHMARK(BM_AiMatchSplit)->Unit(benchmark::kMillisecond)->Iterations(10);

/// Matches of 30, 90, 180 and 540 s of match timer (unless a camp wins first: see game_s).
void BM_AiMatchLength(benchmark::State& pState)
{
    MatchBench bench;
    game::GameConfig& config = game::GameConfig::Instance();
    const int shipped = config.GameTime;
    config.GameTime = static_cast<int>(pState.range(0));
    const long maxFrames = 60L * config.GameTime + kSpareFrames;
    double gameSeconds = 0.0;
    for (auto _ : pState)
    {
        bench.PlayMatch(maxFrames);
        gameSeconds += bench.mResult ? bench.mResult->mSeconds : 0.0;
    }
    config.GameTime = shipped;
    const double matches = static_cast<double>(pState.iterations());
    pState.counters["game_s"] = benchmark::Counter(gameSeconds / matches);
    // Later in a match more units walk: the cost follows these, not the seconds.
    pState.counters["unit_frames"] = benchmark::Counter(bench.mUnitFrames / matches);
}
BENCHMARK(BM_AiMatchLength)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(30)
    ->Arg(90)
    ->Arg(180)
    ->Arg(540);

void BM_HundredMatchesMemory(benchmark::State& pState)
{
    MatchBench bench;
    for (int warm = 0; warm < 5; ++warm)
    {
        bench.PlayMatch();
    }
    const long before = ResidentKilobytes();
    for (auto _ : pState)
    {
        bench.PlayMatch();
    }
    pState.counters["rss_growth_kb"] = benchmark::Counter(static_cast<double>(ResidentKilobytes() - before));
    pState.counters["rss_kb"] = benchmark::Counter(static_cast<double>(ResidentKilobytes()));
}
BENCHMARK(BM_HundredMatchesMemory)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

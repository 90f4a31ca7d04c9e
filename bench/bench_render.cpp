// One drawn frame of a crowded battle in a 540 x 960 window: fifteen forts sending on long roads (about
// 1,500 units on the move), six diggers cutting the terrain as they go (so regions rebuild and upload),
// the HUD labels over the forts; simulation, scene walk, GL drawing and presenting. Under Xvfb this is
// Mesa's software OpenGL on the CPU. Without a display the benchmark reports why and does not run.

#include "battle/BattleRegistration.h"
#include "battle/forts/FortBase.h"
#include "battle/game/BattleBoard.h"
#include "battle/map/MapManager.h"
#include "battle/match/MatchServices.h"
#include "battle/roads/Road.h"
#include "battle/units/SoldierBase.h"
#include "engine/backends/GlRenderer.h"
#include "engine/backends/PngFile.h"
#include "engine/backends/SdlFileSystem.h"
#include "engine/backends/SdlWindow.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/RenderListBuilder.h"
#include "engine/log/Debug.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "game/GameRegistration.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "storage/StorageRegistration.h"
#include "terrain/RegionGenerator.h"
#include "terrain/TerrainRegistration.h"
#include "ui/UiRegistration.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{

constexpr int kRoadsPerFort = 3;
constexpr float kSendDelta = 0.15f;
constexpr const char* kBoard =
    "r,101,99;r,101,99;r,101,99;r,101,99;r,101,99;r,101,99;"
    "r,101,99;b,103,99;r,101,99;b,103,99;b,103,99;b,103,99;b,103,99;b,103,99;b,103,99";
constexpr std::size_t kCrowd = 1500;
constexpr int kDiggers = 6;

std::size_t CountUnits()
{
    return engine::ComponentList<game::SoldierBase>::Current().Count();
}

/// Joins every fort to the forts farthest from it by finished straight roads, both ways (as the battle
/// benchmark does), so that the camps keep many units walking and fighting.
void ConnectForts(game::MapManager& pMap)
{
    std::vector<game::FortBase*> forts;
    for (const engine::Handle<game::FortBase>& fort : pMap.FortList())
    {
        forts.push_back(fort.Get());
    }
    for (game::FortBase* fort : forts)
    {
        fort->SupplyTroops(99);
        fort->mSendDelta = kSendDelta;
        std::vector<game::FortBase*> others = forts;
        std::erase(others, fort);
        const engine::Vector3 at = fort->GetTransform().Position();
        std::sort(others.begin(), others.end(),
                  [at](game::FortBase* pA, game::FortBase* pB)
                  {
                      return glm::length(pA->GetTransform().Position() - at) >
                             glm::length(pB->GetTransform().Position() - at);
                  });
        for (int k = 0; k < kRoadsPerFort && k < static_cast<int>(others.size()); ++k)
        {
            game::FortBase* target = others[static_cast<std::size_t>(k)];
            if (fort->CheckOutConnected(target) || fort->CheckInConnected(target))
            {
                continue;
            }
            std::vector<engine::Vector3> path;
            const engine::Vector3 to = target->GetTransform().Position();
            const int points = std::max(2, static_cast<int>(glm::length(to - at) / 0.6f));
            for (int i = 0; i <= points; ++i)
            {
                path.push_back(at + (to - at) * (static_cast<float>(i) / static_cast<float>(points)));
            }
            const std::shared_ptr<game::Road> road = pMap.CreateRoad(fort, target, path);
            road->Finish();
            fort->AddOutRoad(road);
            target->AddInRoad(road);
            target->AddOutRoad(road);
            fort->AddInRoad(road);
        }
    }
}

/// Six digger models that tunnel on zigzag lines across the board, cutting the regions under them.
class Diggers
{
public:
    explicit Diggers(std::vector<game::RegionGenerator*> pRegions) : mRegions(std::move(pRegions))
    {
        const engine::Handle<engine::GameObject> prefab =
            engine::Resources::Load<engine::GameObject>("Prefabs/Digger");
        for (int i = 0; i < kDiggers && prefab; ++i)
        {
            mModels.emplace_back(engine::Instantiate(*prefab));
        }
    }

    void Advance(float pTime)
    {
        for (std::size_t i = 0; i < mModels.size(); ++i)
        {
            const float phase = pTime * 0.4f + static_cast<float>(i);
            const engine::Vector3 at(std::sin(phase * 1.3f) * 6.0f, -9.0f + std::fmod(phase * 2.0f, 18.0f),
                                     0.0f);
            if (engine::GameObject* model = mModels[i].Get())
            {
                model->GetTransform().SetPosition(at);
            }
            for (game::RegionGenerator* region : mRegions)
            {
                const engine::Vector3 centre = region->GetTransform().Position();
                if (std::fabs(centre.x - at.x) < 3.0f && std::fabs(centre.y - at.y) < 3.0f)
                {
                    region->Cut(at, 0.7f);
                }
            }
        }
    }

private:
    std::vector<game::RegionGenerator*> mRegions;
    std::vector<engine::Handle<engine::GameObject>> mModels;
};

/// The meshes that units draw this frame.
std::unordered_set<const engine::Mesh*> UnitMeshes()
{
    std::unordered_set<const engine::Mesh*> meshes;
    for (game::SoldierBase* soldier : engine::ComponentList<game::SoldierBase>::Current().Items())
    {
        for (engine::MeshFilter* filter :
             soldier->GetGameObject().GetComponentsInChildren<engine::MeshFilter>())
        {
            meshes.insert(filter->GetDrawnMesh().get());
        }
    }
    return meshes;
}

/// The crowded battle, stepped with drawing on (pDraw) or off: the frame as a player gets it, or only its
/// simulation, as the reference that tells what the drawing costs.
void RunCrowdedBattle(benchmark::State& pState, bool pDraw)
{
    engine::Debug::SetConsoleEnabled(false);
    std::string error;
    engine::WindowSettings settings;
    settings.mVsync = false; // the frame's own cost, not the display's refresh
    std::shared_ptr<engine::SdlWindow> window = engine::SdlWindow::Open(settings, error);
    std::unique_ptr<engine::GlRenderer> renderer =
        window ? engine::GlRenderer::Create(window, error) : nullptr;
    if (!renderer)
    {
        pState.SkipWithError(("no window (" + error + "); run under xvfb-run").c_str());
        return;
    }
    engine::GlRenderer& gl = *renderer;
    engine::RegisterEngineComponents();
    game::RegisterUiComponents();
    game::RegisterTerrainComponents();
    game::RegisterStorageComponents();
    game::RegisterBattleComponents();
    game::RegisterGameComponents();
    auto services =
        engine::EngineServices::Headless(std::make_unique<engine::SdlFileSystem>(FORTDIG_ASSET_DIR), 1);
    services.mRenderer = std::move(renderer);
    services.mScreenSize = window->DrawableSize();
    engine::Engine engine(std::move(services));
    engine.RegisterScene(2, "Scenes/Battle");
    game::PlayerData::Instance().SetLevel(1);
    game::GameConfig::Instance().mLevelList = std::vector<std::string>{kBoard};
    engine.LoadScene(2);
    game::MapManager* map = game::MapManager::Instance();
    if (map == nullptr || !game::BattleBoard::Build(game::MatchServices::Live()))
    {
        pState.SkipWithError("the battle scene has no map");
        return;
    }
    ConnectForts(*map);
    map->ActiveAllFort(true);
    gl.SetDrawing(false);
    for (int frame = 0; frame < 60 * 60 && CountUnits() < kCrowd; ++frame)
    {
        engine.Step();
    }
    gl.SetDrawing(pDraw);
    Diggers diggers(engine.FindObjectsOfType<game::RegionGenerator>());
    std::unordered_set<const engine::Mesh*> unitMeshes;
    std::size_t units = 0;
    long frames = 0;
    double drawCalls = 0.0;
    double unitCalls = 0.0;
    double instances = 0.0;
    double buildMicros = 0.0;
    double triangles = 0.0;
    for (auto _ : pState)
    {
        if (pDraw && frames % 60 == 0)
        {
            pState.PauseTiming();
            unitMeshes = UnitMeshes();
            pState.ResumeTiming();
        }
        diggers.Advance(static_cast<float>(frames) / 60.0f);
        engine.Step();
        ++frames;
        units += CountUnits();
        const engine::RenderStats& stats = gl.Stats();
        drawCalls += stats.mDrawCalls;
        instances += stats.mInstances;
        buildMicros += stats.mBuildMicros;
        triangles += static_cast<double>(stats.mMeshTriangles);
        for (const engine::Mesh* mesh : stats.mCallMeshes)
        {
            unitCalls += unitMeshes.count(mesh) != 0 ? 1.0 : 0.0;
        }
    }
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    pState.counters["units"] = static_cast<double>(units) / n;
    // FORTDIG_BENCH_SHOT=FILE writes the frame after the run as a PNG, to see what was measured.
    if (const char* shot = std::getenv("FORTDIG_BENCH_SHOT"); pDraw && shot != nullptr)
    {
        gl.CaptureNextFrame();
        engine.Step();
        std::string error;
        if (!engine::WritePng(gl.Capture(), shot, error))
        {
            std::fprintf(stderr, "FORTDIG_BENCH_SHOT: %s\n", error.c_str());
        }
    }
    if (pDraw)
    {
        pState.counters["draw_calls"] = drawCalls / n;
        // Calls that drew soldiers (every template and camp on the board).
        pState.counters["unit_calls"] = unitCalls / n;
        pState.counters["instances"] = instances / n;
        pState.counters["triangles"] = triangles / n;
        // CPU time of the scene walk that fills the render list, in milliseconds a frame (it runs the
        // rebuilds of the regions that the diggers cut, which wait for their next drawing).
        pState.counters["build_ms"] = buildMicros / n / 1000.0;
    }
}

// The scene walk alone, headless: the same crowded battle stepped with the null renderer, and the frame's
// render list built from it each iteration (what the drawn frame's build_ms measures, without a window).
void BM_CrowdedBattleRenderList(benchmark::State& pState)
{
    engine::Debug::SetConsoleEnabled(false);
    engine::RegisterEngineComponents();
    game::RegisterUiComponents();
    game::RegisterTerrainComponents();
    game::RegisterStorageComponents();
    game::RegisterBattleComponents();
    game::RegisterGameComponents();
    auto services =
        engine::EngineServices::Headless(std::make_unique<engine::SdlFileSystem>(FORTDIG_ASSET_DIR), 1);
    services.mScreenSize = {540.0f, 960.0f};
    engine::Engine engine(std::move(services));
    engine.RegisterScene(2, "Scenes/Battle");
    game::PlayerData::Instance().SetLevel(1);
    game::GameConfig::Instance().mLevelList = std::vector<std::string>{kBoard};
    engine.LoadScene(2);
    game::MapManager* map = game::MapManager::Instance();
    if (map == nullptr || !game::BattleBoard::Build(game::MatchServices::Live()))
    {
        pState.SkipWithError("the battle scene has no map");
        return;
    }
    ConnectForts(*map);
    map->ActiveAllFort(true);
    for (int frame = 0; frame < 60 * 60 && CountUnits() < kCrowd; ++frame)
    {
        engine.Step();
    }
    Diggers diggers(engine.FindObjectsOfType<game::RegionGenerator>());
    engine::RenderListBuilder builder;
    engine::RenderList list;
    long frames = 0;
    double meshes = 0.0;
    for (auto _ : pState)
    {
        pState.PauseTiming();
        diggers.Advance(static_cast<float>(frames) / 60.0f);
        engine.Step();
        pState.ResumeTiming();
        builder.Build(engine, list);
        ++frames;
        meshes += static_cast<double>(list.MeshCount());
    }
    pState.counters["meshes"] = meshes / static_cast<double>(frames > 0 ? frames : 1);
}
BENCHMARK(BM_CrowdedBattleRenderList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CrowdedBattleDrawnFrame(benchmark::State& pState)
{
    RunCrowdedBattle(pState, true);
}
BENCHMARK(BM_CrowdedBattleDrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The same frames with nothing drawn: the simulation and the window's event loop alone.
void BM_CrowdedBattleUndrawnFrame(benchmark::State& pState)
{
    RunCrowdedBattle(pState, false);
}
BENCHMARK(BM_CrowdedBattleUndrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

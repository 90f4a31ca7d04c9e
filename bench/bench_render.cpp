// One drawn frame of a crowded battle in a 540 x 960 window: fifteen forts sending on long roads (about
// 1,500 units on the move), six diggers cutting the terrain as they go (so regions rebuild and upload),
// the HUD labels over the forts; simulation, scene walk, GL drawing and presenting. Under Xvfb this is
// Mesa's software OpenGL on the CPU. Without a display the benchmark reports why and does not run.

#include "battle/BattleRegistration.h"
#include "battle/forts/FortBase.h"
#include "battle/game/BattleBoard.h"
#include "battle/map/MapManager.h"
#include "battle/roads/Road.h"
#include "battle/units/SoldierBase.h"
#include "engine/backends/GlRenderer.h"
#include "engine/backends/SdlFileSystem.h"
#include "engine/backends/SdlWindow.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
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
#include <memory>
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

void BM_CrowdedBattleDrawnFrame(benchmark::State& pState)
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
    if (map == nullptr || !game::BattleBoard::Build())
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
    gl.SetDrawing(true);
    Diggers diggers(engine.FindObjectsOfType<game::RegionGenerator>());
    std::size_t units = 0;
    long frames = 0;
    double drawCalls = 0.0;
    double instances = 0.0;
    double buildMicros = 0.0;
    for (auto _ : pState)
    {
        diggers.Advance(static_cast<float>(frames) / 60.0f);
        engine.Step();
        ++frames;
        units += CountUnits();
        drawCalls += gl.Stats().mDrawCalls;
        instances += gl.Stats().mInstances;
        buildMicros += gl.Stats().mBuildMicros;
    }
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    pState.counters["units"] = static_cast<double>(units) / n;
    pState.counters["draw_calls"] = drawCalls / n;
    pState.counters["instances"] = instances / n;
    // CPU time of the scene walk that fills the render list, in milliseconds a frame.
    pState.counters["build_ms"] = buildMicros / n / 1000.0;
}
BENCHMARK(BM_CrowdedBattleDrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace

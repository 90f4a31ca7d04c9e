// One simulation frame of a crowded battle: every fort sends on all its roads, with about 500, 1,000,
// 2,000 or 4,000 units on the move (the send period shrinks as the crowd grows). The frame is the
// engine's whole step: triggers, soldiers, forts and timers (no digging: the roads are finished from the
// start). The rows side by side show whether the frame grows in proportion to the units.

#include "battle/BattleRegistration.h"
#include "battle/forts/FortBase.h"
#include "battle/game/BattleBoard.h"
#include "battle/map/MapManager.h"
#include "battle/match/MatchServices.h"
#include "battle/roads/Road.h"
#include "battle/units/SoldierBase.h"
#include "engine/backends/SdlFileSystem.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/UiKitRegistration.h"
#include "game/GameRegistration.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "storage/StorageRegistration.h"
#include "terrain/TerrainRegistration.h"
#include "ui/UiRegistration.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace
{

constexpr int kRoadsPerFort = 3;
// A quicker send period than the shipped forts' 1 s: at 0.15 s fifteen forts keep about 1,500 units
// walking; the period scales inversely with the crowd asked for.
constexpr float kSendDelta = 0.15f;
constexpr double kSendDeltaCrowd = 1500.0;
// Fifteen forts: red on the two top rows, blue on the two bottom ones, the middle row mixed.
constexpr const char* kBoard =
    "r,101,99;r,101,99;r,101,99;r,101,99;r,101,99;r,101,99;"
    "r,101,99;b,103,99;r,101,99;b,103,99;b,103,99;b,103,99;b,103,99;b,103,99;b,103,99";

std::size_t CountUnits()
{
    return engine::ComponentList<game::SoldierBase>::Current().Count();
}

/// Joins every fort to the kRoadsPerFort forts farthest from it by finished straight roads, both ways:
/// long roads keep many units walking, and they cross, so the camps fight all over the board.
void ConnectForts(game::MapManager& pMap, float pSendDelta)
{
    std::vector<game::FortBase*> forts;
    for (const engine::Handle<game::FortBase>& fort : pMap.FortList())
    {
        forts.push_back(fort.Get());
    }
    for (game::FortBase* fort : forts)
    {
        fort->SupplyTroops(99);
        fort->mSendDelta = pSendDelta;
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

void BM_CrowdedBattleFrame(benchmark::State& pState)
{
    engine::Debug::SetConsoleEnabled(false);
    engine::RegisterEngineComponents();
    engine::RegisterUiKitComponents();
    game::RegisterUiComponents();
    game::RegisterTerrainComponents();
    game::RegisterStorageComponents();
    game::RegisterBattleComponents();
    game::RegisterGameComponents();
    auto services =
        engine::EngineServices::Headless(std::make_unique<engine::SdlFileSystem>(FORTDIG_ASSET_DIR), 1);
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
    const auto crowd = static_cast<std::size_t>(pState.range(0));
    ConnectForts(*map, static_cast<float>(kSendDelta * kSendDeltaCrowd / static_cast<double>(crowd)));
    map->ActiveAllFort(true);
    for (int frame = 0; frame < 60 * 60 && CountUnits() < crowd; ++frame)
    {
        engine.Step();
    }
    std::size_t units = 0;
    std::size_t overlaps = 0;
    std::size_t begun = 0;
    long frames = 0;
    const engine::PhysicsWorld& physics = engine.GetPhysics();
    for (auto _ : pState)
    {
        engine.Step();
        begun += physics.BegunCount();
        if (++frames % 64 == 0)
        {
            units += CountUnits();
            overlaps += physics.OverlapCount();
        }
    }
    pState.counters["units"] =
        benchmark::Counter(frames >= 64 ? static_cast<double>(units) / static_cast<double>(frames / 64)
                                        : static_cast<double>(CountUnits()));
    pState.counters["forts"] = static_cast<double>(map->FortList().size());
    // The contacts are the work that grows faster than the units: on the same board more units overlap
    // more neighbours each.
    pState.counters["overlaps"] = benchmark::Counter(
        frames >= 64 ? static_cast<double>(overlaps) / static_cast<double>(frames / 64) : 0.0);
    pState.counters["begun"] =
        benchmark::Counter(frames > 0 ? static_cast<double>(begun) / static_cast<double>(frames) : 0.0);
}
BENCHMARK(BM_CrowdedBattleFrame)->Unit(benchmark::kMicrosecond)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000);

} // namespace

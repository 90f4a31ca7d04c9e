// The building half of MapManager: map art, ground ring, the 15 cells of the level, active regions.

#include "battle/forts/FortBase.h"
#include "battle/level/ExcelAnalysis.h"
#include "battle/map/MapManager.h"
#include "battle/map/TerrainTheme.h"
#include "battle/match/MatchServices.h"
#include "battle/match/MatchSetup.h"
#include "battle/resources/Spawn.h"
#include "battle/units/SoldierMonster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "storage/Const.h"
#include "storage/GameConfig.h"
#include "storage/LevelString.h"
#include "terrain/MeshGenerator.h"
#include "terrain/RegionGenerator.h"
#include "ui/ResourceManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace game
{

namespace
{

constexpr std::string_view kRegionPlate = "Prefabs/Region/RegionPlate";

/// A uniformly drawn whole number in [pMin, pMax], both included.
int DrawInclusive(engine::RandomSource& pRandom, int pMin, int pMax)
{
    // Range leaves out its upper bound, hence the + 1: a draw in [1, 2] asks for Range(1, 3).
    return pRandom.Range(pMin, pMax + 1);
}

} // namespace

// Cell (0, 0) lies at the world origin and y grows upwards. With the default spacing of 4.5, cell
// (-1, 2) is at (-4.5, 9, 0).
engine::Vector3 MapManager::CellCenter(GridCell pCell) const
{
    return {PlatePosOffset.x * static_cast<float>(pCell.first),
            PlatePosOffset.y * static_cast<float>(pCell.second), 0.0f};
}

// Ids without a case of their own, 104 among them, get the plain plate.
std::string_view MapManager::InstNextObject(int instTerrainID)
{
    switch (instTerrainID)
    {
    case 101:
        return "Prefabs/Region/RegionStampEnemy";
    case 102:
        return "Prefabs/Region/RegionStampNormal";
    case 103:
        return "Prefabs/Region/RegionStampPlayer";
    case 201:
        return "Prefabs/Region/RegionPlateBufferx2";
    case 202:
        return "Prefabs/Region/RegionPlateBufferx3";
    case 203:
        return "Prefabs/Region/RegionPlateBufferx5";
    case 301:
        // Only the resource depends on this setting. The id stays 301, so PlaceCell still uses the
        // amounts and container of 301.
        return GameConfig::Instance().MonsterOut ? "Prefabs/Region/RegionPlateMonster_1"
                                                 : "Prefabs/Region/RegionStampNormal";
    default:
        return kRegionPlate;
    }
}

// Looks the parent up below the map by id. Null means the caller leaves the object where it is,
// either because the id is unknown (silently) or because the map lacks that child (with an error
// line).
engine::Transform* MapManager::Container(int pId)
{
    std::string_view path;
    switch (pId)
    {
    case 101:
        path = "Terrains/Enemy";
        break;
    case 103:
        path = "Terrains/Player";
        break;
    case 102:
    case 104:
    case 201:
    case 202:
    case 203:
    case 301:
        path = "Terrains/Plate";
        break;
    default:
        return nullptr;
    }
    engine::Transform* container = GetTransform().Find(path);
    if (container == nullptr)
    {
        engine::Debug::LogError("The map has no \"{}\"; the cell stays where it was made.", path);
    }
    return container;
}

void MapManager::Init(std::shared_ptr<const MatchServices> pServices)
{
    // Must be set before DrawMapper runs, because PlaceCell hands mServices to every fort it
    // initialises.
    mServices = std::move(pServices);
    const std::string art =
        fmt::format(fmt::runtime(Const::Path::MapBattle), Const::TwoDigits(mServices->Setup().mMapId));
    engine::GameObject* mapArt = SpawnResourceUnder(art, mMapTrans ? *mMapTrans : GetTransform());
    DrawMapper();
    regions.clear();
    // Collected after DrawMapper so that the regions of the cells just placed are in the list as
    // well as those of the ground ring.
    for (RegionGenerator* region : engine::Engine::Get().FindObjectsOfType<RegionGenerator>(true))
    {
        regions.emplace_back(region);
    }
    // Art without a theme leaves the region template's own colours.
    if (const TerrainTheme* theme = mapArt != nullptr ? mapArt->GetComponent<TerrainTheme>() : nullptr)
    {
        theme->Paint(regions);
    }
}

void MapManager::DrawMapper()
{
    // RegisterFort only appends, so the list has to start empty for each build.
    mFortList.clear();
    engine::Transform* ground = GetTransform().Find("Terrains/Ground");
    // Ground blocks keep the plate resource's own position, moved by their cell's offset.
    const engine::Handle<engine::GameObject> plate =
        ResourceManager::Instance().LoadRes<engine::GameObject>(std::string(kRegionPlate));
    const engine::Vector3 blockAt = plate ? plate->GetTransform().Position() : engine::Vector3(0.0f);
    // Rows stop one short of Plate_Arix_Y while columns include Plate_Arix_X. The defaults 5 and 3
    // give y from -4 to 4 and x from -3 to 3: 63 cells, of which 48 get a block once the play area
    // is left out.
    for (int y = 1 - Plate_Arix_Y; y <= Plate_Arix_Y - 1; ++y)
    {
        for (int x = -Plate_Arix_X; x <= Plate_Arix_X; ++x)
        {
            // These 3 by 5 cells are the play area, which the level fills below; a block here
            // would overlap a level cell.
            if (x >= -1 && x <= 1 && y >= -2 && y <= 2)
            {
                continue;
            }
            engine::GameObject* block = SpawnResource(kRegionPlate, blockAt + CellCenter({x, y}));
            if (block != nullptr && ground != nullptr)
            {
                block->GetTransform().SetParent(ground, true);
            }
        }
    }
    const ExcelAnalysis* level = ExcelAnalysis::Instance();
    // BuildDesignedLevel indexes both lists up to kLevelCells without checking, so shorter lists
    // must go to the random layout. A scene without a level reader ends there too.
    if (level != nullptr && level->isHaveDate &&
        level->InstTerrainID.size() >= static_cast<std::size_t>(kLevelCells) &&
        level->InstTerrainID_HP.size() >= static_cast<std::size_t>(kLevelCells))
    {
        BuildDesignedLevel(level->InstTerrainID, level->InstTerrainID_HP);
        WarnOfMissingCamps(level->mLevel);
    }
    else
    {
        BuildRandomLevel();
    }
}

// The lists run row by row from the top left: index 0 is cell (-1, 2), index 4 is (0, 1) and index
// 14 is (1, -2). The null random source makes PlaceCell use the listed amounts.
void MapManager::BuildDesignedLevel(const std::vector<int>& pIds, const std::vector<int>& pAmounts)
{
    for (int i = 0; i < kLevelCells; ++i)
    {
        const GridCell cell{(i % 3) - 1, 2 - (i / 3)};
        PlaceCell(pIds[static_cast<std::size_t>(i)], cell, pAmounts[static_cast<std::size_t>(i)], nullptr);
    }
}

// Counts registered forts rather than ids, so it has to run after the cells are placed. A level
// whose only 103 cell has amount 0 counts as having no blue fort, since PlaceCell registers
// nothing for it.
void MapManager::WarnOfMissingCamps(int pLevel) const
{
    // Without both camps the player can never win the level (a match without forts only times out).
    const CampTotals forts = FortsByCamp();
    const bool blue = forts.Of(FortCamp::Blue) > 0;
    const bool red = forts.Of(FortCamp::Red) > 0;
    if (!blue && !red)
    {
        engine::Debug::LogWarning("Level {}: the designed level has no blue fort and no red fort.", pLevel);
    }
    else if (!blue || !red)
    {
        // Exactly one camp is missing in this branch, so a blue fort being present means that red
        // is the one to name.
        engine::Debug::LogWarning("Level {}: the designed level has no {} fort.", pLevel,
                                  blue ? "red" : "blue");
    }
}

// Spawns the object for pId, sets up its fort or monster, then moves it under its container.
// Returns null only when the object could not be made.
engine::GameObject* MapManager::PlaceCell(int pId, GridCell pCell, int pAmount,
                                          engine::RandomSource* pRandomAmount)
{
    engine::GameObject* placed = SpawnResource(InstNextObject(pId), CellCenter(pCell));
    if (placed == nullptr)
    {
        return nullptr;
    }
    placed->GetTransform().SetPosition(CellCenter(pCell));
    // The designed amount, or one drawn in [pMin, pMax] for a random layout.
    const auto amount = [pRandomAmount, pAmount](int pMin, int pMax)
    { return pRandomAmount != nullptr ? DrawInclusive(*pRandomAmount, pMin, pMax) : pAmount; };
    // Random layouts pass an amount of 0, so the presence of a random source has to open this
    // branch as well.
    if (pRandomAmount != nullptr || pAmount >= 1)
    {
        FortBase* fort = placed->GetComponentInChildren<FortBase>(true);
        SoldierMonster* monster = placed->GetComponentInChildren<SoldierMonster>(true);
        if (fort != nullptr)
        {
            // Registering first binds the map's notifications before InitFort gives the fort its
            // camp and troops.
            RegisterFort(*fort);
            switch (pId)
            {
            case 101:
                // The range counts only for random layouts: there this draws 30 to 50, while a
                // designed amount of 12 is passed on as 12.
                fort->InitFort(mServices, FortCamp::Red, FortType::Infantry, amount(30, 50), false);
                break;
            case 102:
                fort->InitFort(mServices, FortCamp::Empty, FortType::Infantry, amount(5, 20), false);
                break;
            case 103:
                fort->InitFort(mServices, FortCamp::Blue, FortType::Infantry, amount(5, 15), false);
                break;
            case 301:
                fort->InitFort(mServices, FortCamp::Empty, FortType::Infantry, amount(20, 30), true);
                break;
            case 104:
            case 201:
            case 202:
            case 203:
                break;
            default:
                // Container knows none of the ids that get here, so returning early skips no
                // reparenting.
                return placed;
            }
        }
        else if (pId == 301 && monster != nullptr)
        {
            // Reached when the 301 object carries a monster but no fort. The amount then means hit
            // points, and a random layout draws it from 15 to 25 instead of the 20 to 30 troops of
            // a 301 fort.
            monster->ActiveSoldier(nullptr, {}, nullptr);
            monster->SetHP(amount(15, 25));
        }
    }
    else
    {
        // A cell without troops or hit points has no fort or monster: their objects would otherwise stand
        // there unregistered and never set up, and the first soldier passing by would take them.
        if (FortBase* unused = placed->GetComponentInChildren<FortBase>(true))
        {
            unused->GetGameObject().SetActive(false);
        }
        if (SoldierMonster* unused = placed->GetComponentInChildren<SoldierMonster>(true))
        {
            unused->GetGameObject().SetActive(false);
        }
    }
    if (engine::Transform* container = Container(pId))
    {
        placed->GetTransform().SetParent(container, true);
    }
    return placed;
}

void MapManager::ClearUsed(std::vector<GridCell>& pFullList, const std::vector<GridCell>& pUsedList)
{
    // A used cell that is not in the full list is passed over, so the lists need not match.
    for (const GridCell& used : pUsedList)
    {
        const auto it = std::find(pFullList.begin(), pFullList.end(), used);
        if (it != pFullList.end())
        {
            pFullList.erase(it);
        }
    }
}

// Draws cells without replacement. pCount is an upper limit: asking for 3 with 2 cells left places
// 2 and stops.
void MapManager::GenerateRegion(int pPlateID, int pCount, std::vector<GridCell>& pFilterList,
                                std::vector<GridCell>* pFullList, engine::RandomSource& pRandom)
{
    std::vector<GridCell> used;
    for (int k = 0; k < pCount && !pFilterList.empty(); ++k)
    {
        const int index = pRandom.Range(0, static_cast<int>(pFilterList.size()));
        const GridCell cell = pFilterList[static_cast<std::size_t>(index)];
        // Removing the cell before the next draw keeps two objects off one cell. The cell was
        // copied out above, so erasing its entry does not affect it.
        pFilterList.erase(pFilterList.begin() + index);
        used.push_back(cell);
        // The 0 is never used as an amount, because PlaceCell draws its own when it is given a
        // random source.
        PlaceCell(pPlateID, cell, 0, &pRandom);
    }
    if (pFullList != nullptr)
    {
        ClearUsed(*pFullList, used);
    }
}

// One generator serves the counts, the cells and the amounts in turn, so the order of the calls is
// part of the layout: adding, removing or moving a draw changes every board that a given seed
// produces.
void MapManager::BuildRandomLevel()
{
    // The board has a stream of its own, seeded by the level reader from the level and the run's seed: the
    // match stream's position would make every random level of a fresh run with one seed the same board.
    const ExcelAnalysis* level = ExcelAnalysis::Instance();
    // Without a level reader the seed is taken from the match stream, which moves that stream on
    // by one draw.
    engine::RandomSource random(level != nullptr ? level->mLayoutSeed
                                                 : engine::Engine::Get().GetRandom().NextU64());
    // With the single buffer plate, the counts add up to between 8 and 14 objects, so the 15 cells
    // always suffice and at least one is left for plain ground.
    const int players = DrawInclusive(random, 1, 2);
    const int enemies = DrawInclusive(random, 2, 4);
    const int neutrals = DrawInclusive(random, 3, 5);
    const int monsters = DrawInclusive(random, 1, 2);
    std::vector<GridCell> cells;
    // The order of this list decides which cell a drawn index means, so changing the loops changes
    // the boards too.
    for (int y = -2; y <= 2; ++y)
    {
        for (int x = -1; x <= 1; ++x)
        {
            cells.emplace_back(x, y);
        }
    }
    // Holds cells by reference, so each call filters what is still free at that moment: all nine
    // cells of rows -1 to 1 at first, eight once the buffer plate is placed.
    const auto middleRows = [&cells]
    {
        std::vector<GridCell> middle;
        std::copy_if(cells.begin(), cells.end(), std::back_inserter(middle),
                     [](const GridCell& pCell) { return pCell.second >= -1 && pCell.second <= 1; });
        return middle;
    };
    std::vector<GridCell> middle = middleRows();
    // The id itself is drawn, giving one of the three buffer plates. Passing cells as the full
    // list takes the used cell out of it too; otherwise a fort could later land on the same cell.
    GenerateRegion(DrawInclusive(random, 201, 203), 1, middle, &cells, random);
    middle = middleRows();
    GenerateRegion(301, monsters, middle, &cells, random);
    // From here on the whole board is open. The draws erase directly from cells, so no separate
    // full list is needed.
    GenerateRegion(103, players, cells, nullptr, random);
    GenerateRegion(101, enemies, cells, nullptr, random);
    GenerateRegion(102, neutrals, cells, nullptr, random);
    // Fills every cell still free. The count is taken by value before the call, so it does not
    // shrink along with the list.
    GenerateRegion(104, static_cast<int>(cells.size()), cells, nullptr, random);
}

void MapManager::ActiveRegionAround(const engine::Transform& pCenterTrans, float pRadius)
{
    ActiveRegionAround(pCenterTrans, pRadius, activeRegions);
}

// Updates the caller's list in place, adding regions that came into reach and dropping those that
// left it, so a digger has to pass the same list on every call.
void MapManager::ActiveRegionAround(const engine::Transform& pCenterTrans, float pRadius,
                                    std::vector<engine::Handle<RegionGenerator>>& pActiveRegions)
{
    // Every digger asks this every frame for every region: the positions are read once here and the
    // region's components come from its own handles rather than a search of its object.
    const engine::Vector3 center = pCenterTrans.Position();
    for (const engine::Handle<RegionGenerator>& region : regions)
    {
        RegionGenerator* alive = region.Get();
        if (alive == nullptr)
        {
            // A region destroyed since Init has no position to measure.
            continue;
        }
        const engine::Vector3 position = alive->GetTransform().Position();
        const float d = glm::length(position - center);
        const auto it = std::find(pActiveRegions.begin(), pActiveRegions.end(), region);
        // A larger pRadius shortens the reach: a radius of 1 lists regions up to 4 units away, and
        // above 5 nothing qualifies. The search above keeps a region from being listed twice.
        if (d <= 5.0f - pRadius)
        {
            if (it == pActiveRegions.end())
            {
                pActiveRegions.push_back(region);
            }
        }
        else if (it != pActiveRegions.end())
        {
            pActiveRegions.erase(it);
        }
        // Uses a fixed distance and ignores pRadius, so with a radius of 1 a region 3 units away
        // is listed while its components are switched off.
        SetRegionNear(*alive, d <= 1.0f);
    }
}

void MapManager::DynamicSetMeshNRegion(const engine::Transform& PlateTransform,
                                       const engine::Transform& pCenterTrans)
{
    // A distance of exactly 1 still counts as near. Either component may be absent, and the other
    // is switched all the same.
    const bool near = glm::length(PlateTransform.Position() - pCenterTrans.Position()) <= 1.0f;
    engine::GameObject& object = PlateTransform.GetGameObject();
    if (auto* mesh = object.GetComponent<MeshGenerator>())
    {
        mesh->SetEnabled(near);
    }
    if (auto* region = object.GetComponent<RegionGenerator>())
    {
        region->SetEnabled(near);
    }
}

void MapManager::SetRegionNear(RegionGenerator& pRegion, bool pNear)
{
    engine::GameObject& object = pRegion.GetGameObject();
    // The region's builder handle names its object's builder unless components were added or removed
    // since; then the object is searched as DynamicSetMeshNRegion does.
    MeshGenerator* mesh = pRegion.meshGenerator.Get();
    // The stored handle serves as a shortcut only while it is alive, sits on this very object and
    // is not about to be destroyed.
    if (mesh == nullptr || &mesh->GetGameObject() != &object || mesh->IsDestroyPending())
    {
        mesh = object.GetComponent<MeshGenerator>();
    }
    if (mesh != nullptr)
    {
        mesh->SetEnabled(pNear);
    }
    // A region awaiting destruction is not switched directly; the object is asked for its region
    // component instead, and nothing happens if it has none.
    RegionGenerator* first = pRegion.IsDestroyPending() ? object.GetComponent<RegionGenerator>() : &pRegion;
    if (first != nullptr)
    {
        first->SetEnabled(pNear);
    }
}

} // namespace game

#pragma once
/// MapManager: the battle map. Its registry half keeps the forts of the level, reports the troops by camp
/// and detects the winner; its building half places the map art, the ground ring and the 15 cells of the
/// level, and tells which terrain regions lie near a digger; it also makes the roads.

#include "battle/forts/FortTypes.h"
#include "battle/map/CampTotals.h"
#include "engine/core/Handle.h"
#include "engine/core/MonoSingleton.h"
#include "engine/math/Math.h"
#include "engine/random/RandomSource.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

namespace game
{

class FortBase;
class MatchServices;
class RegionGenerator;
class Road;

/// A cell of the battle grid: column x (-1..1 in the play area), row y (-2..2).
using GridCell = std::pair<int, int>;

class MapManager : public engine::S_MonoSingleton<MapManager>
{
    ENGINE_COMPONENT(MapManager)
public:
    // NOLINTBEGIN(readability-identifier-naming): settings and callback names of the map component.
    /// Horizontal half-extent of the ground ring in cells.
    int Plate_Arix_X = 3;
    /// Vertical half-extent of the ground ring in cells.
    int Plate_Arix_Y = 5;
    /// Cell spacing in world units (x, y; z is 0).
    engine::Vector3 PlatePosOffset{4.5f, 4.5f, 0.0f};
    /// Regions near the transform last given to the two-argument ActiveRegionAround. Diggers keep their
    /// own lists (Digger::mActiveRegions).
    std::vector<engine::Handle<RegionGenerator>> activeRegions;
    /// Every terrain region of the scene, collected after building.
    std::vector<engine::Handle<RegionGenerator>> regions;
    /// Told the winning camp when one camp holds every non-Empty fort.
    std::function<void(FortCamp)> DelWinnerOut;
    /// Told the troops by camp after every fort's level update.
    std::function<void(const CampTotals&)> DelTroopsChanged;
    // NOLINTEND(readability-identifier-naming)
    /// Child "MapTrans": parent of the map art.
    engine::Handle<engine::Transform> mMapTrans;
    /// Every fort of the level in registration order.
    std::vector<engine::Handle<FortBase>> mFortList;
    /// Every road made during the match.
    std::vector<std::shared_ptr<Road>> mRoadList;
    /// The match's services, handed over by Init and passed on to every fort it initialises.
    std::shared_ptr<const MatchServices> mServices;

    /// Called by prefab loading and cloning: Plate_Arix_X, Plate_Arix_Y, PlatePosOffset.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// When the single instance registers: finds "MapTrans".
    void Initialize() override;

    // Registry.
    /// The forts of the level in registration order.
    const std::vector<engine::Handle<FortBase>>& FortList() const { return mFortList; }
    /// Appends pFort and binds its camp-switch and troop notifications to this map.
    void RegisterFort(FortBase& pFort);
    /// Active(pActive) on every fort in order; when activating, one troop report follows.
    void ActiveAllFort(bool pActive);
    /// Builds the troops by camp and hands them to DelTroopsChanged.
    void OnTroopsChanged();
    /// The winner check, run when a fort changed camp.
    void OnFortCampSwitch();
    /// The troops of every camp that owns a fort.
    CampTotals TroopsByCamp() const;
    /// The number of forts of every camp that owns one.
    CampTotals FortsByCamp() const;

    // Roads.
    /// A new road from pSFort to pEFort along pPoints, listed on the map; its markers go under the map.
    std::shared_ptr<Road> CreateRoad(FortBase* pSFort, FortBase* pEFort,
                                     const std::vector<engine::Vector3>& pPoints);

    // Building.
    /// Called once by the battle controller after the HUD panel is open, with the match's services: map art,
    /// DrawMapper, regions, then the art's TerrainTheme (when it has one) paints the regions in the map's
    /// colours.
    void Init(std::shared_ptr<const MatchServices> pServices);
    /// Places the ground ring and the level (designed or random).
    void DrawMapper();
    /// The resource to create for a cell id.
    static std::string_view InstNextObject(int instTerrainID); // NOLINT(readability-identifier-naming)
    /// Places pCount objects of pPlateID on cells drawn from pFilterList with pRandom; with pFullList, the
    /// used cells are then removed from it.
    void GenerateRegion(int pPlateID, int pCount, std::vector<GridCell>& pFilterList,
                        std::vector<GridCell>* pFullList, engine::RandomSource& pRandom);
    /// Removes every cell of pUsedList from pFullList (first occurrence each).
    static void ClearUsed(std::vector<GridCell>& pFullList, const std::vector<GridCell>& pUsedList);
    /// Refreshes activeRegions to the regions within 5 - pRadius of pCenterTrans, and switches the terrain
    /// components near it on.
    void ActiveRegionAround(const engine::Transform& pCenterTrans, float pRadius);
    /// Called by a digger when it starts and whenever it moves, with its own list: refreshes
    /// pActiveRegions to the regions within 5 - pRadius of pCenterTrans, and switches the terrain
    /// components near it on. Each digger keeps its own list, so digs under way at once each cut the
    /// ground around themselves.
    void ActiveRegionAround(const engine::Transform& pCenterTrans, float pRadius,
                            std::vector<engine::Handle<RegionGenerator>>& pActiveRegions);
    /// Switches the region's terrain components on within 1 unit of pCenterTrans, off elsewhere.
    void
    DynamicSetMeshNRegion(const engine::Transform& PlateTransform, // NOLINT(readability-identifier-naming)
                          const engine::Transform& pCenterTrans);
    /// World centre of grid cell pCell.
    engine::Vector3 CellCenter(GridCell pCell) const;

private:
    void BuildDesignedLevel(const std::vector<int>& pIds, const std::vector<int>& pAmounts);
    void BuildRandomLevel();
    /// One warning naming pLevel when the forts placed lack the blue or the red camp.
    void WarnOfMissingCamps(int pLevel) const;
    /// Places one cell object; pAmount below 1 sets nothing up. With pRandomAmount the fort's troops (or
    /// the monster's hit points) are drawn from it instead.
    engine::GameObject* PlaceCell(int pId, GridCell pCell, int pAmount, engine::RandomSource* pRandomAmount);
    engine::Transform* Container(int pId);
    /// DynamicSetMeshNRegion for a live region whose nearness is already known.
    void SetRegionNear(RegionGenerator& pRegion, bool pNear);
};

} // namespace game

#pragma once
/// TerrainTheme: the colours of one map theme's terrain, kept on the root of the map's art. The region
/// template carries one look for every map; the map builder hands its regions to Paint once the level is
/// laid out, so forest, ice-age and desert boards tell themselves apart at a glance.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine
{
class MeshRenderer;
} // namespace engine

namespace game
{

class RegionGenerator;

class TerrainTheme : public engine::Component
{
    ENGINE_COMPONENT(TerrainTheme)
public:
    /// The undug ground seen from above.
    engine::Color mSurfaceColor = engine::Color::White();
    /// The sides of the tunnels; darker than the surface so a tunnel reads as depth.
    engine::Color mWallColor = engine::Color::White();
    /// The bottom of the tunnels, laid bare wherever the ground is dug away; darker still.
    engine::Color mFloorColor = engine::Color::White();
    /// The sheet under the board that shows the floor (a child of the art), or empty.
    engine::Handle<engine::MeshRenderer> mFloor;

    /// Called by prefab loading and cloning: the three colours and mFloor.
    void Visit(engine::FieldVisitor& pVisitor) override;

    /// Called once the level's regions exist: gives each live region's surface renderer mSurfaceColor
    /// (grained), its wall renderer mWallColor, and the floor sheet mFloorColor (grained). Regions without a
    /// renderer keep what they have.
    void Paint(const std::vector<engine::Handle<RegionGenerator>>& pRegions) const;
};

} // namespace game

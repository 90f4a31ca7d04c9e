/*
 * Loads a theme's colours and floor handle through a field visitor, then writes the colours onto
 * mesh renderers on request. Paint walks the regions it is given, reaches each wall renderer
 * through the region's MeshGenerator, and finishes with the floor sheet. The theme itself is not
 * changed by painting, so one theme can paint several sets of regions.
 */
#include "battle/map/TerrainTheme.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/FieldVisitor.h"
#include "terrain/MeshGenerator.h"
#include "terrain/RegionGenerator.h"

namespace game
{

void TerrainTheme::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mSurfaceColor", mSurfaceColor);
    pVisitor.Field("mWallColor", mWallColor);
    pVisitor.Field("mFloorColor", mFloorColor);
    pVisitor.Field("mFloor", mFloor);
}

void TerrainTheme::Paint(const std::vector<engine::Handle<RegionGenerator>>& pRegions) const
{
    for (const engine::Handle<RegionGenerator>& handle : pRegions)
    {
        RegionGenerator* region = handle.Get();
        // A handle that yields no region is skipped, and the remaining regions are still painted.
        if (region == nullptr)
        {
            continue;
        }
        engine::GameObject& object = region->GetGameObject();
        if (auto* surface = object.GetComponent<engine::MeshRenderer>())
        {
            surface->mColor = mSurfaceColor;
            surface->mGrain = true;
        }
        // Read from the object, not the region's cached handle: a region still inactive has not woken.
        const auto* mesh = object.GetComponent<MeshGenerator>();
        engine::MeshFilter* walls = mesh != nullptr ? mesh->walls.Get() : nullptr;
        if (walls != nullptr)
        {
            if (auto* wall = walls->GetComponent<engine::MeshRenderer>())
            {
                wall->mColor = mWallColor;
            }
        }
    }
    // Done outside the loop, so the floor is coloured even when pRegions is empty.
    if (engine::MeshRenderer* floor = mFloor.Get())
    {
        floor->mColor = mFloorColor;
        floor->mGrain = true;
    }
}

} // namespace game

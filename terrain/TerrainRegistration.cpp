/*
 * Registers the terrain components with the engine, which has to happen before a prefab that names
 * one of them is loaded.
 */
#include "terrain/TerrainRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "terrain/MeshGenerator.h"
#include "terrain/RegionGenerator.h"
#include "terrain/Stamp.h"

namespace game
{

void RegisterTerrainComponents()
{
    engine::ComponentRegistry::Register<RegionGenerator>();
    engine::ComponentRegistry::Register<MeshGenerator>();
    engine::ComponentRegistry::Register<Stamp>();
}

} // namespace game

#pragma once
/// Registration of the terrain folder's component types with the engine's component registry.

namespace game
{

/// Called once at start-up (and by tests) so that files can name RegionGenerator, MeshGenerator and
/// Stamp; repeat calls are harmless.
void RegisterTerrainComponents();

} // namespace game

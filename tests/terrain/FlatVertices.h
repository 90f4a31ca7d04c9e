#pragma once
// Which vertices of a build only triangles without area touch, in the grid's exact geometry: grid nodes
// on the integer lattice and each edge node exactly its crossing fraction along its grid edge, before
// positions are rounded to floats. At such a vertex the area-weighted normal is a sum of zeros and has
// no direction. In floats the rounded corners give those triangles a few ulps squared of area of either
// sign, so a normal computed from them points either way.

#include "terrain/TerrainMap.h"
#include "tests/terrain/ReferenceMeshBuilder.h"

#include <vector>

namespace terraintest
{

/// Per surface vertex of pReference (built from pMap), whether every surface triangle using it spans no
/// area in the exact geometry.
std::vector<bool> FlatSurfaceVertices(const ReferenceMesh& pReference, const game::TerrainMap& pMap);

/// Per wall vertex of pReference, whether its quad spans no area in the exact geometry: its outline edge
/// joins two vertices at the same grid node, or pWallHeight is 0.
std::vector<bool> FlatWallVertices(const ReferenceMesh& pReference, const game::TerrainMap& pMap,
                                   float pWallHeight);

} // namespace terraintest

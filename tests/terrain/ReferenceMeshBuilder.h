#pragma once
// A plain, literal terrain mesh builder for tests: node objects, a dictionary of triangle lists, outline
// edges found by counting triangles and a list searched by value for the checked vertices. It is slow on
// purpose; the game's builder must produce exactly what it produces.

#include "engine/math/Math.h"
#include "terrain/MeshNodes.h"
#include "terrain/TerrainMap.h"
#include "terrain/TriangleDictionary.h"

#include <map>
#include <vector>

namespace terraintest
{

/// Everything one literal build produces.
struct ReferenceMesh
{
    std::vector<engine::Vector3> mVertices;
    std::vector<int> mTriangles;
    std::map<int, std::vector<game::meshing::Triangle>> mTriangleDictionary;
    std::vector<std::vector<int>> mOutlines;
    std::vector<int> mCheckedVertices;
    std::vector<engine::Vector3> mWallVertices;
    std::vector<int> mWallTriangles;
    /// Per surface vertex, the normalised sum of the area-weighted normals of its triangles; (0, 0, 0)
    /// where that sum is zero and the normal has no direction.
    std::vector<engine::Vector3> mNormals;
    /// The same for the wall vertices.
    std::vector<engine::Vector3> mWallNormals;
    /// The grid's control nodes after the build, indexed x * height + y.
    std::vector<game::meshing::ControlNode> mNodes;
};

/// Builds pMap at spacing pSquareSize with walls pWallHeight deep, step by step as the design describes.
ReferenceMesh BuildReferenceMesh(const game::TerrainMap& pMap, float pSquareSize, float pWallHeight);

} // namespace terraintest

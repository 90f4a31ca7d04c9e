#pragma once
// Shared helpers of the terrain tests: a fixture that registers the terrain components, fields written as
// rows of digits, the literal cut of a field, and the full comparison of a build with the reference.

#include "engine/math/Math.h"
#include "terrain/MeshGenerator.h"
#include "terrain/TerrainMap.h"
#include "tests/terrain/ReferenceMeshBuilder.h"
#include "tests/testing/HeadlessFixture.h"

#include <cstddef>
#include <string>
#include <vector>

namespace terraintest
{

class TerrainFixture : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override;
    /// A new root object holding a MeshFilter and a MeshGenerator whose walls go to a child "Walls".
    game::MeshGenerator& NewMeshGenerator(const std::string& pName = "Region");
};

/// A field from rows of '0'..'9' (digit d is d / 9, so '9' is solid and '7' is 0.78); the first row is the
/// top (largest y), as the field is drawn.
game::TerrainMap FieldFromRows(const std::vector<std::string>& pRows);

/// A pWidth x pHeight plate: 1 inside, 0 on the outer ring.
game::TerrainMap Plate(int pWidth, int pHeight);

/// The disc cut exactly as the region does it, over every node: pLocal is the grid-local centre.
void LiteralCut(game::TerrainMap& pMap, engine::Vector2 pLocal, float pRadius, float pScale);

/// Checks that the last build of pBuilt equals pReference in every observable: vertices, triangles,
/// triangle dictionary, outlines in order, checked vertices, wall data, meshes and grid vertex indices.
void ExpectSameBuild(game::MeshGenerator& pBuilt, const ReferenceMesh& pReference, const std::string& pLabel);

/// How many vertices ExpectSameNormals compared, and how many it skipped as flat.
struct NormalComparison
{
    std::size_t mCompared = 0;
    std::size_t mSkipped = 0;
};

/// Checks that the normals of pBuilt's last build (of pMap) are finite unit vectors and, at every vertex
/// that a triangle with area uses (see FlatVertices.h), the normals pReference computes.
NormalComparison ExpectSameNormals(game::MeshGenerator& pBuilt, const ReferenceMesh& pReference,
                                   const game::TerrainMap& pMap, const std::string& pLabel);

} // namespace terraintest

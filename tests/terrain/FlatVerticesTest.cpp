// The rule that keeps vertices out of the normals comparison: only those that triangles without area,
// in the grid's exact geometry, touch and nothing else.

#include "tests/terrain/FlatVertices.h"

#include "terrain/MeshGenerator.h"
#include "tests/terrain/ReferenceMeshBuilder.h"
#include "tests/terrain/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>

namespace
{

using game::TerrainMap;
using terraintest::BuildReferenceMesh;
using terraintest::FlatSurfaceVertices;
using terraintest::FlatWallVertices;
using terraintest::ReferenceMesh;

class FlatVerticesTest : public terraintest::TerrainFixture
{
};

std::set<int> Flagged(const std::vector<bool>& pFlags)
{
    std::set<int> out;
    for (std::size_t v = 0; v < pFlags.size(); ++v)
    {
        if (pFlags[v])
        {
            out.insert(static_cast<int>(v));
        }
    }
    return out;
}

const game::meshing::ControlNode& NodeAt(const ReferenceMesh& pReference, const TerrainMap& pMap, int pX,
                                         int pY)
{
    return pReference.mNodes[static_cast<std::size_t>(pX * pMap.Height() + pY)];
}

TEST_F(FlatVerticesTest, PlateHasNone)
{
    const TerrainMap map = terraintest::Plate(6, 6);
    const ReferenceMesh reference = BuildReferenceMesh(map, 0.5f, 0.5f);
    EXPECT_TRUE(Flagged(FlatSurfaceVertices(reference, map)).empty());
    EXPECT_TRUE(Flagged(FlatWallVertices(reference, map, 0.5f)).empty());
    // Walls without depth span no area.
    EXPECT_EQ(Flagged(FlatWallVertices(reference, map, 0.0f)).size(), reference.mWallVertices.size());
}

TEST_F(FlatVerticesTest, NodeAtTheIsoLevelAloneIsAPointAndEverythingIsFlat)
{
    // Every crossing around the centre falls exactly on it: its five vertices are one point.
    TerrainMap map(3, 3);
    map(1, 1) = 0.7f;
    const ReferenceMesh reference = BuildReferenceMesh(map, 0.45f, 0.5f);
    ASSERT_EQ(reference.mVertices.size(), 5u);
    EXPECT_EQ(Flagged(FlatSurfaceVertices(reference, map)).size(), 5u);
    ASSERT_FALSE(reference.mWallVertices.empty());
    EXPECT_EQ(Flagged(FlatWallVertices(reference, map, 0.5f)).size(), reference.mWallVertices.size());
}

TEST_F(FlatVerticesTest, OneTriangleWithAreaKeepsAVertexIn)
{
    // The centre at the iso level with a solid node on its right: the crossings above, left of and below
    // the centre lie on it, so their triangles are flat; the centre itself is also in the triangles that
    // reach over to the solid node and is compared.
    TerrainMap map(3, 3);
    map(1, 1) = 0.7f;
    map(2, 1) = 1.0f;
    const ReferenceMesh reference = BuildReferenceMesh(map, 0.45f, 0.5f);
    const std::set<int> expected{NodeAt(reference, map, 1, 1).above.vertexIndex,
                                 NodeAt(reference, map, 0, 1).right.vertexIndex,
                                 NodeAt(reference, map, 1, 0).above.vertexIndex};
    ASSERT_EQ(expected.count(-1), 0u);
    EXPECT_EQ(Flagged(FlatSurfaceVertices(reference, map)), expected);

    // Some outline edges join two of those coinciding crossings, the others have length.
    const std::size_t flatWalls = Flagged(FlatWallVertices(reference, map, 0.5f)).size();
    EXPECT_GT(flatWalls, 0u);
    EXPECT_LT(flatWalls, reference.mWallVertices.size());

    // Everything not flat agrees with the builder's closed-form normals, the centre's -Z included.
    game::MeshGenerator& mesh = NewMeshGenerator();
    mesh.GenerateMesh(map, 0.45f);
    const terraintest::NormalComparison count =
        terraintest::ExpectSameNormals(mesh, reference, map, "centre");
    EXPECT_EQ(count.mSkipped, expected.size() + flatWalls);
    const auto centre = static_cast<std::size_t>(NodeAt(reference, map, 1, 1).vertexIndex);
    EXPECT_EQ(reference.mNormals[centre], game::MeshGenerator::kSurfaceNormal);
}

} // namespace

/*
 * Makes small terrain fields and holds a MeshGenerator's build against a reference mesh. A test
 * gets a generator from the fixture, draws a field from digits or as a plate, may cut discs out of
 * it, and hands the build with the reference for the same field to the two checks. One check wants
 * exact equality of positions, indices and outlines; the other compares normals within a tolerance
 * and leaves out vertices where the reference has no usable direction.
 */
#include "tests/terrain/TerrainTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "terrain/TerrainRegistration.h"
#include "tests/terrain/FlatVertices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace terraintest
{

using engine::Vector3;

// The base fixture goes first, so the engine is already running when the terrain types are
// registered.
void TerrainFixture::SetUp()
{
    HeadlessFixture::SetUp();
    game::RegisterTerrainComponents();
}

// Wires by hand what a region template brings along: the surface filter sits on the region itself,
// the wall filter on a child. The reference returned points at a component of the new object, so
// it is good only as long as that object lives.
game::MeshGenerator& TerrainFixture::NewMeshGenerator(const std::string& pName)
{
    engine::GameObject* region = NewObject(pName);
    region->AddComponent<engine::MeshFilter>();
    auto* mesh = region->AddComponent<game::MeshGenerator>();
    engine::GameObject* walls = engine::GameObject::Create("Walls", region->GetTransform());
    mesh->walls = walls->AddComponent<engine::MeshFilter>();
    return *mesh;
}

// The first row sets the width, so every row must be at least that long; no rows give a 0 x 0 map.
game::TerrainMap FieldFromRows(const std::vector<std::string>& pRows)
{
    const int height = static_cast<int>(pRows.size());
    const int width = height == 0 ? 0 : static_cast<int>(pRows.front().size());
    game::TerrainMap map(width, height);
    for (int row = 0; row < height; ++row)
    {
        for (int x = 0; x < width; ++x)
        {
            const char c = pRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            // Rows are drawn top down while y grows upwards, so the row is flipped: of three rows,
            // row 0 lands at y = 2 and row 2 at y = 0.
            map(x, height - 1 - row) = static_cast<float>(c - '0') / 9.0f;
        }
    }
    return map;
}

game::TerrainMap Plate(int pWidth, int pHeight)
{
    game::TerrainMap map(pWidth, pHeight);
    // Writing x + 1 < pWidth keeps the last column out: width 42 fills x = 1 to 40, and a width of
    // 2 or less fills nothing.
    for (int x = 1; x + 1 < pWidth; ++x)
    {
        for (int y = 1; y + 1 < pHeight; ++y)
        {
            map(x, y) = 1.0f;
        }
    }
    return map;
}

// Visits every node with no bounding box to shorten the work, which keeps it simple enough to
// serve as a yardstick for the region's own cut.
void LiteralCut(game::TerrainMap& pMap, engine::Vector2 pLocal, float pRadius, float pScale)
{
    for (int x = 0; x < pMap.Width(); ++x)
    {
        for (int y = 0; y < pMap.Height(); ++y)
        {
            const float d = glm::distance(
                pLocal, engine::Vector2(static_cast<float>(x) * pScale, static_cast<float>(y) * pScale));
            // Strictly less: a node exactly on the radius stays as it was, and a radius of 0 cuts
            // nothing and never reaches the division.
            if (d < pRadius)
            {
                const float v = d / pRadius;
                // A cut can lower a node but never raise it, so overlapping discs give the same
                // field in any order. With radius 2, a node 0.5 away gets 0.25 unless it is lower
                // already.
                if (v < pMap(x, y))
                {
                    pMap(x, y) = v;
                }
            }
        }
    }
}

// The ASSERT checks return from this function at once, where going on would index past an end or
// follow a null pointer; the EXPECT checks let the remaining comparisons report too.
void ExpectSameBuild(game::MeshGenerator& pBuilt, const ReferenceMesh& pReference, const std::string& pLabel)
{
    SCOPED_TRACE(pLabel);
    ASSERT_EQ(pBuilt.Vertices().size(), pReference.mVertices.size());
    EXPECT_TRUE(pBuilt.Vertices() == pReference.mVertices);
    EXPECT_EQ(pBuilt.Triangles(), pReference.mTriangles);
    EXPECT_EQ(pBuilt.Outlines().ToLists(), pReference.mOutlines);
    EXPECT_TRUE(pBuilt.WallVertices() == pReference.mWallVertices);
    EXPECT_EQ(pBuilt.WallTriangles(), pReference.mWallTriangles);

    // The reference may list a vertex more than once and in any order. The set sorts and merges
    // them, so 5, 2, 5 becomes 2, 5, the ascending form Members() is compared with.
    const std::set<int> checked(pReference.mCheckedVertices.begin(), pReference.mCheckedVertices.end());
    EXPECT_EQ(pBuilt.CheckedVertices().Members(), std::vector<int>(checked.begin(), checked.end()));

    // Equal counts together with a match for every reference key rule out extra keys in the build.
    // The triangles of each vertex must also come in the same order.
    EXPECT_EQ(pBuilt.Dictionary().Count(), pReference.mTriangleDictionary.size());
    for (const auto& [vertex, list] : pReference.mTriangleDictionary)
    {
        const auto found = pBuilt.Dictionary().Find(vertex);
        ASSERT_TRUE(std::equal(found.begin(), found.end(), list.begin(), list.end())) << "vertex " << vertex;
    }

    ASSERT_NE(pBuilt.SurfaceMesh(), nullptr);
    ASSERT_NE(pBuilt.WallMesh(), nullptr);
    EXPECT_TRUE(pBuilt.SurfaceMesh()->Vertices() == pReference.mVertices);
    EXPECT_EQ(pBuilt.SurfaceMesh()->Triangles(), pReference.mTriangles);
    EXPECT_EQ(pBuilt.SurfaceMesh()->Normals().size(), pReference.mVertices.size());
    EXPECT_TRUE(pBuilt.WallMesh()->Vertices() == pReference.mWallVertices);
    EXPECT_EQ(pBuilt.WallMesh()->Triangles(), pReference.mWallTriangles);

    const auto& grid = pBuilt.Grid();
    for (int x = 0; x < grid.Width(); ++x)
    {
        for (int y = 0; y < grid.Height(); ++y)
        {
            // The reference keeps its nodes in one array, column after column: with a grid height
            // of 4, node (2, 3) is at 2 * 4 + 3 = 11.
            const auto& node = pReference.mNodes[static_cast<std::size_t>(x * grid.Height() + y)];
            const auto& built = grid.Vertices(x, y);
            ASSERT_EQ(built.mControl, node.vertexIndex) << x << "," << y;
            ASSERT_EQ(built.mAbove, node.above.vertexIndex) << x << "," << y;
            ASSERT_EQ(built.mRight, node.right.vertexIndex) << x << "," << y;
        }
    }
}

namespace
{

// Both sides are unit vectors from the same float positions: the reference normalises a sum of cross
// products, the builder the edge's quarter turn or a constant, so they part by a few ulps (about 1e-7).
// 1e-5 leaves room for that; a normal facing another way misses by far more.
constexpr float kNormalTolerance = 1e-5f;

// Returns void and counts through pCount because the ASSERT macros cannot be used in a function
// that returns a value.
void CompareNormals(const std::vector<Vector3>& pBuilt, const std::vector<Vector3>& pReference,
                    const std::vector<bool>& pFlat, const char* pMesh, NormalComparison& pCount)
{
    ASSERT_EQ(pBuilt.size(), pReference.size()) << pMesh;
    ASSERT_EQ(pFlat.size(), pReference.size()) << pMesh;
    for (std::size_t v = 0; v < pBuilt.size(); ++v)
    {
        const Vector3 n = pBuilt[v];
        // Finiteness and length are checked before the flat test, so even a skipped vertex must
        // carry a proper unit normal.
        ASSERT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z)) << pMesh << " " << v;
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-6f) << pMesh << " " << v;
        // Only triangles without area touch a flat vertex: the reference's normal there is the sum of
        // their rounding errors and has no direction to compare with.
        if (pFlat[v])
        {
            ++pCount.mSkipped;
            continue;
        }
        ++pCount.mCompared;
        const Vector3 r = pReference[v];
        ASSERT_LE(glm::length(n - r), kNormalTolerance)
            << pMesh << " vertex " << v << ": built (" << n.x << ", " << n.y << ", " << n.z
            << "), reference (" << r.x << ", " << r.y << ", " << r.z << ")";
    }
}

} // namespace

// One count runs over both meshes. A failed ASSERT in the surface pass ends that pass alone, so
// the walls are still compared, and the totals then cover just the vertices reached. Both meshes
// must exist before the call.
NormalComparison ExpectSameNormals(game::MeshGenerator& pBuilt, const ReferenceMesh& pReference,
                                   const game::TerrainMap& pMap, const std::string& pLabel)
{
    SCOPED_TRACE(pLabel);
    NormalComparison count;
    CompareNormals(pBuilt.SurfaceMesh()->Normals(), pReference.mNormals,
                   FlatSurfaceVertices(pReference, pMap), "surface", count);
    CompareNormals(pBuilt.WallMesh()->Normals(), pReference.mWallNormals,
                   FlatWallVertices(pReference, pMap, pBuilt.wallHeight), "walls", count);
    return count;
}

} // namespace terraintest

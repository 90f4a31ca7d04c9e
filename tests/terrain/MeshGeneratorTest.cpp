// The terrain mesh builder: surface, outlines and walls of the shapes the game meets.

#include "terrain/MeshGenerator.h"
#include "engine/render/MeshFilter.h"
#include "tests/terrain/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace
{

using engine::Vector3;
using game::MeshGenerator;
using game::TerrainMap;
using game::meshing::ControlNode;
using game::meshing::Triangle;
using terraintest::FieldFromRows;
using terraintest::Plate;

class MeshGeneratorTest : public terraintest::TerrainFixture
{
};

// Whether vertex pVertex is one of the grid's edge nodes (as opposed to a grid node).
bool IsEdgeNodeVertex(MeshGenerator& pMesh, int pVertex)
{
    const auto& grid = pMesh.Grid();
    for (int x = 0; x < grid.Width(); ++x)
    {
        for (int y = 0; y < grid.Height(); ++y)
        {
            const auto& v = grid.Vertices(x, y);
            if (v.mAbove == pVertex || v.mRight == pVertex)
            {
                return true;
            }
        }
    }
    return false;
}

TEST_F(MeshGeneratorTest, FieldWithoutSolidNodeGivesEmptyMeshes)
{
    for (const TerrainMap& map : {TerrainMap(6, 6), TerrainMap(0, 0), TerrainMap(1, 5), Plate(2, 2)})
    {
        MeshGenerator& mesh = NewMeshGenerator();
        mesh.GenerateMesh(map, 0.5f);
        EXPECT_TRUE(mesh.Vertices().empty());
        EXPECT_TRUE(mesh.Triangles().empty());
        EXPECT_EQ(mesh.Outlines().Count(), 0u);
        EXPECT_TRUE(mesh.WallVertices().empty());
        // Empty meshes are still handed out, so the holders never show a stale shape.
        const auto& surface = mesh.GetComponent<engine::MeshFilter>()->GetMesh();
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->VertexCount(), 0u);
        ASSERT_NE(mesh.walls->GetMesh(), nullptr);
        EXPECT_EQ(mesh.walls->GetMesh()->VertexCount(), 0u);
    }
}

struct PlateCase
{
    int mWidth;
    int mHeight;
    float mScale;
    float mWallHeight;
};

class SolidPlateTest : public MeshGeneratorTest, public ::testing::WithParamInterface<PlateCase>
{
};

TEST_P(SolidPlateTest, OneOutlineRunsAroundThePlateOutsideTheSolidNodes)
{
    const PlateCase c = GetParam();
    MeshGenerator& mesh = NewMeshGenerator();
    mesh.wallHeight = c.mWallHeight;
    mesh.GenerateMesh(Plate(c.mWidth, c.mHeight), c.mScale);

    // Solid nodes x = 1..W-2 lie at scale * (x - (W - 1) / 2); the outline is 0.3 * scale beyond them.
    const float halfX = c.mScale * (static_cast<float>(c.mWidth - 3) / 2 + 0.3f);
    const float halfY = c.mScale * (static_cast<float>(c.mHeight - 3) / 2 + 0.3f);
    const int nx = c.mWidth - 2;
    const int ny = c.mHeight - 2;

    ASSERT_EQ(mesh.Outlines().Count(), 1u);
    const auto loop = mesh.Outlines()[0];
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(2 * nx + 2 * ny + 1));
    EXPECT_EQ(loop.front(), loop.back());
    EXPECT_EQ(std::set<int>(loop.begin(), loop.end()).size(), loop.size() - 1);
    for (int v : loop)
    {
        const Vector3 p = mesh.Vertices()[static_cast<std::size_t>(v)];
        const bool onSide =
            std::fabs(std::fabs(p.x) - halfX) < 1e-5f || std::fabs(std::fabs(p.y) - halfY) < 1e-5f;
        EXPECT_TRUE(onSide) << p.x << "," << p.y;
        EXPECT_LE(std::fabs(p.x), halfX + 1e-5f);
        EXPECT_LE(std::fabs(p.y), halfY + 1e-5f);
    }
    // Surface: the solid nodes and one edge node on each side of the ring.
    EXPECT_EQ(mesh.Vertices().size(), static_cast<std::size_t>(nx * ny + loop.size() - 1));
    EXPECT_EQ(mesh.Triangles().size() / 3,
              static_cast<std::size_t>(2 * (nx - 1) * (ny - 1) + 2 * (2 * (nx - 1) + 2 * (ny - 1)) + 4));

    // The wall band: one quad per outline edge, hanging wallHeight along +z, each quad starting where the
    // last one ended, and the band closing on itself.
    const auto& wall = mesh.WallVertices();
    const std::size_t quads = loop.size() - 1;
    ASSERT_EQ(wall.size(), 4 * quads);
    ASSERT_EQ(mesh.WallTriangles().size(), 6 * quads);
    for (std::size_t q = 0; q < quads; ++q)
    {
        EXPECT_EQ(wall[4 * q], mesh.Vertices()[static_cast<std::size_t>(loop[q])]);
        EXPECT_EQ(wall[4 * q + 2], wall[4 * q] + Vector3(0, 0, c.mWallHeight));
        EXPECT_EQ(wall[4 * q + 3], wall[4 * q + 1] + Vector3(0, 0, c.mWallHeight));
        EXPECT_EQ(wall[4 * q + 1], wall[(4 * q + 4) % wall.size()]);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SolidPlateTest,
                         ::testing::Values(PlateCase{4, 4, 1.0f, 0.5f}, PlateCase{6, 6, 0.5f, 0.5f},
                                           PlateCase{5, 9, 1.0f, 0.25f},
                                           PlateCase{42, 42, 5.0f / 44.0f, 0.5f}));

TEST_F(MeshGeneratorTest, SolidSquaresMarkTheirCornersCheckedAndOutlinesUseEdgeNodesOnly)
{
    MeshGenerator& mesh = NewMeshGenerator();
    mesh.GenerateMesh(Plate(7, 6), 1.0f);
    const auto& grid = mesh.Grid();
    for (int x = 1; x <= 5; ++x)
    {
        for (int y = 1; y <= 4; ++y)
        {
            EXPECT_TRUE(mesh.CheckedVertices().Contains(grid.Vertices(x, y).mControl)) << x << "," << y;
        }
    }
    for (int v : mesh.Outlines()[0])
    {
        EXPECT_TRUE(IsEdgeNodeVertex(mesh, v)) << v;
    }
}

TEST_F(MeshGeneratorTest, HoleAddsSecondLoopWithItsOwnWallBand)
{
    TerrainMap map = Plate(12, 12);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{5, 5}, {5, 6}, {6, 5}, {6, 6}})
    {
        map(x, y) = 0.0f;
    }
    MeshGenerator& mesh = NewMeshGenerator();
    mesh.GenerateMesh(map, 1.0f);
    ASSERT_EQ(mesh.Outlines().Count(), 2u);
    // The first vertex of the build belongs to the outer rim, so the outer loop comes first.
    const auto outer = mesh.Outlines()[0];
    const auto hole = mesh.Outlines()[1];
    EXPECT_EQ(outer.size(), 4u * 10u + 1u);
    // The open 2 x 2 block has eight edges to solid neighbours.
    ASSERT_EQ(hole.size(), 9u);
    EXPECT_EQ(hole.front(), hole.back());
    // Hole centre: the middle of nodes 5 and 6, i.e. (5.5 - 5.5) * scale = 0 in the centred grid.
    for (int v : hole)
    {
        const Vector3 p = mesh.Vertices()[static_cast<std::size_t>(v)];
        EXPECT_LE(std::max(std::fabs(p.x), std::fabs(p.y)), 1.5f - 0.3f + 1e-5f);
        EXPECT_GE(std::max(std::fabs(p.x), std::fabs(p.y)), 0.5f + 0.3f - 1e-5f);
    }
    // Its wall band: the quads after the outer band's, built from the hole's rim.
    const auto& wall = mesh.WallVertices();
    ASSERT_EQ(wall.size(), 4 * (outer.size() - 1 + hole.size() - 1));
    const std::size_t first = 4 * (outer.size() - 1);
    for (std::size_t q = 0; q + 1 < hole.size(); ++q)
    {
        EXPECT_EQ(wall[first + 4 * q], mesh.Vertices()[static_cast<std::size_t>(hole[q])]);
        EXPECT_EQ(wall[first + 4 * q + 1], mesh.Vertices()[static_cast<std::size_t>(hole[q + 1])]);
    }
    EXPECT_EQ(mesh.WallTriangles()[6 * (outer.size() - 1)], static_cast<int>(first));
}

struct DiagonalCase
{
    const char* mName;
    std::vector<std::string> mRows;
    int mConfiguration;
};

class DiagonalTest : public MeshGeneratorTest, public ::testing::WithParamInterface<DiagonalCase>
{
};

TEST_P(DiagonalTest, DiagonalCornersAreJoinedByOneHexagon)
{
    const DiagonalCase& c = GetParam();
    MeshGenerator& mesh = NewMeshGenerator();
    mesh.GenerateMesh(FieldFromRows(c.mRows), 1.0f);
    const auto& grid = mesh.Grid();
    ASSERT_EQ(grid.Configuration(1, 1), c.mConfiguration);

    // The hexagon is fanned from its first point into four triangles over the square's six points.
    const int first = c.mConfiguration == 5 ? grid.Vertices(1, 2).mRight : grid.Vertices(1, 2).mControl;
    std::set<int> fan;
    int fanTriangles = 0;
    for (const Triangle& t : mesh.Dictionary().Find(first))
    {
        if (t.vertexIndexA == first)
        {
            ++fanTriangles;
            fan.insert({t.vertexIndexA, t.vertexIndexB, t.vertexIndexC});
        }
    }
    EXPECT_EQ(fanTriangles, 4);
    EXPECT_EQ(fan.size(), 6u);
    const int solidA = c.mConfiguration == 5 ? grid.Vertices(2, 2).mControl : grid.Vertices(1, 2).mControl;
    const int solidB = c.mConfiguration == 5 ? grid.Vertices(1, 1).mControl : grid.Vertices(2, 1).mControl;
    EXPECT_TRUE(fan.count(solidA) == 1 && fan.count(solidB) == 1);
    // Joined, the two solid nodes share one outline around their eight edge nodes.
    ASSERT_EQ(mesh.Outlines().Count(), 1u);
    EXPECT_EQ(mesh.Outlines()[0].size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, DiagonalTest,
    ::testing::Values(DiagonalCase{"TopRightBottomLeft", {"0000", "0090", "0900", "0000"}, 5},
                      DiagonalCase{"TopLeftBottomRight", {"0000", "0900", "0090", "0000"}, 10}),
    [](const auto& pInfo) { return std::string(pInfo.param.mName); });

struct SharingCase
{
    const char* mName;
    std::vector<std::string> mRows;
    std::size_t mSolidNodes;
    std::size_t mEdgeNodes;
};

class SharedEdgeNodeTest : public MeshGeneratorTest, public ::testing::WithParamInterface<SharingCase>
{
};

TEST_P(SharedEdgeNodeTest, NeighbouringSquaresShareTheirEdgeNodeVertex)
{
    const SharingCase& c = GetParam();
    MeshGenerator& mesh = NewMeshGenerator();
    mesh.GenerateMesh(FieldFromRows(c.mRows), 1.0f);
    // Each crossing edge gives one vertex although two squares use it.
    EXPECT_EQ(mesh.Vertices().size(), c.mSolidNodes + c.mEdgeNodes);
    std::set<std::pair<float, float>> positions;
    for (const Vector3& p : mesh.Vertices())
    {
        positions.insert({p.x, p.y});
    }
    EXPECT_EQ(positions.size(), mesh.Vertices().size());
    for (int v = 0; v < static_cast<int>(mesh.Vertices().size()); ++v)
    {
        // Used by both squares beside its edge: at least one triangle in each.
        if (IsEdgeNodeVertex(mesh, v))
        {
            EXPECT_GE(mesh.Dictionary().Find(v).size(), 2u) << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SharedEdgeNodeTest,
    ::testing::Values(SharingCase{"OneNode", {"00000", "00000", "00900", "00000", "00000"}, 1, 4},
                      SharingCase{"TwoNodes", {"000000", "009900", "000000"}, 2, 6},
                      SharingCase{"Bar", {"0000000", "0099900", "0099900", "0000000"}, 6, 10}),
    [](const auto& pInfo) { return std::string(pInfo.param.mName); });

struct InterpolationCase
{
    float mSurface;
    float mRight;
    float mUp;
    float mAboveT; // expected fraction of the step to the node above
    float mRightT; // expected fraction of the step to the node on the right
    bool mActive;
};

class ControlNodeTest : public ::testing::TestWithParam<InterpolationCase>
{
};

TEST_P(ControlNodeTest, EdgeNodesSitWhereTheFieldCrossesTheIsoLevel)
{
    const InterpolationCase c = GetParam();
    const Vector3 origin(2.0f, -1.0f, 0.0f);
    const float step = 0.5f;
    const ControlNode node(origin, c.mSurface, c.mRight, c.mUp, step);
    EXPECT_EQ(node.position, origin);
    EXPECT_EQ(node.vertexIndex, -1);
    EXPECT_EQ(node.active, c.mActive);
    EXPECT_NEAR(node.above.position.x, origin.x, 1e-6f);
    EXPECT_NEAR(node.above.position.y, origin.y + step * c.mAboveT, 1e-6f);
    EXPECT_NEAR(node.right.position.x, origin.x + step * c.mRightT, 1e-6f);
    EXPECT_NEAR(node.right.position.y, origin.y, 1e-6f);
    EXPECT_EQ(node.above.vertexIndex, -1);
}

INSTANTIATE_TEST_SUITE_P(Values, ControlNodeTest,
                         ::testing::Values(InterpolationCase{1.0f, 0.0f, 0.0f, 0.3f, 0.3f, true},
                                           InterpolationCase{0.0f, 1.0f, 1.0f, 0.7f, 0.7f, false},
                                           InterpolationCase{0.5f, 0.9f, 1.0f, 0.4f, 0.5f, false},
                                           InterpolationCase{0.7f, 0.0f, 0.2f, 0.0f, 0.0f, true},
                                           // No crossing on the edge: clamped to an end of the edge.
                                           InterpolationCase{0.2f, 0.5f, 0.1f, 0.0f, 1.0f, false},
                                           InterpolationCase{0.69f, 0.6f, 0.0f, 0.0f, 0.0f, false}));

TEST(TriangleTest, IndexerAndContainsSeeTheThreeIndices)
{
    const Triangle t(4, 9, 2);
    EXPECT_EQ(t[0], 4);
    EXPECT_EQ(t[1], 9);
    EXPECT_EQ(t[2], 2);
    EXPECT_EQ(t.vertices, (std::array<int, 3>{4, 9, 2}));
    EXPECT_TRUE(t.Contains(9));
    EXPECT_FALSE(t.Contains(3));
}

TEST_F(MeshGeneratorTest, OutlineEdgesAreTheEdgesOfOneTriangleOnly)
{
    MeshGenerator& mesh = NewMeshGenerator();
    mesh.GenerateMesh(Plate(5, 5), 1.0f);
    const auto loop = mesh.Outlines()[0];
    for (std::size_t i = 0; i + 1 < loop.size(); ++i)
    {
        EXPECT_TRUE(mesh.IsOutlineEdge(loop[i], loop[i + 1]));
        EXPECT_TRUE(mesh.IsOutlineEdge(loop[i + 1], loop[i]));
    }
    // The centre node's edges to its neighbours are shared by two triangles each.
    const int centre = mesh.Grid().Vertices(2, 2).mControl;
    const int up = mesh.Grid().Vertices(2, 3).mControl;
    EXPECT_FALSE(mesh.IsOutlineEdge(centre, up));
}

TEST_F(MeshGeneratorTest, SurfaceFacesTheCameraAndWallsAreLevel)
{
    MeshGenerator& mesh = NewMeshGenerator();
    mesh.GenerateMesh(Plate(8, 6), 0.5f);
    const auto surface = mesh.GetComponent<engine::MeshFilter>()->GetMesh();
    const auto walls = mesh.walls->GetMesh();
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->Normals().size(), surface->VertexCount());
    // Polygons run clockwise with x right and y up, so the flat surface faces -z, toward a camera that
    // looks along +z.
    for (const Vector3& n : surface->Normals())
    {
        EXPECT_EQ(n, Vector3(0, 0, -1));
    }
    ASSERT_EQ(walls->Normals().size(), walls->VertexCount());
    for (const Vector3& n : walls->Normals())
    {
        EXPECT_NEAR(n.z, 0.0f, 1e-6f);
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    }
}

TEST_F(MeshGeneratorTest, WallsFaceIntoTheirLoopSoPitsFaceAwayFromTheGround)
{
    // A plate centred on the origin with a pit off its centre, at (-2, -2). The outline walks keep a loop's
    // inside on their left: the pit's band faces into the pit, the outer band inward across the plate.
    TerrainMap map = Plate(12, 12);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 3}, {3, 4}, {4, 3}, {4, 4}})
    {
        map(x, y) = 0.0f;
    }
    const Vector3 pitCentre(-2.0f, -2.0f, 0.0f);
    MeshGenerator& mesh = NewMeshGenerator();
    mesh.GenerateMesh(map, 1.0f);
    ASSERT_EQ(mesh.Outlines().Count(), 2u);
    const std::size_t outerQuads = mesh.Outlines()[0].size() - 1;
    const auto& wall = mesh.WallVertices();
    const auto& normals = mesh.WallMesh()->Normals();
    ASSERT_EQ(normals.size(), wall.size());
    for (std::size_t q = 0; 4 * q < wall.size(); ++q)
    {
        const Vector3 edge = wall[4 * q + 1] - wall[4 * q];
        const Vector3 middle = (wall[4 * q + 1] + wall[4 * q]) * 0.5f;
        const Vector3 n = normals[4 * q];
        for (std::size_t k = 1; k < 4; ++k)
        {
            EXPECT_EQ(normals[4 * q + k], n) << q;
        }
        EXPECT_NEAR(glm::dot(n, edge), 0.0f, 1e-6f) << q;
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-6f) << q;
        EXPECT_EQ(n.z, 0.0f) << q;
        const Vector3 fromCentre = middle - (q < outerQuads ? Vector3(0.0f) : pitCentre);
        EXPECT_LT(glm::dot(n, fromCentre) / glm::length(fromCentre), -0.5f) << q;
    }
}

TEST_F(MeshGeneratorTest, WithoutNormalsTheMeshesCarryNoneUntilAskedAgain)
{
    MeshGenerator& mesh = NewMeshGenerator();
    mesh.buildNormals = false;
    mesh.GenerateMesh(Plate(7, 7), 0.5f);
    EXPECT_GT(mesh.SurfaceMesh()->VertexCount(), 0u);
    EXPECT_TRUE(mesh.SurfaceMesh()->Normals().empty());
    EXPECT_TRUE(mesh.WallMesh()->Normals().empty());
    mesh.buildNormals = true;
    mesh.GenerateMesh(Plate(7, 7), 0.5f);
    EXPECT_EQ(mesh.SurfaceMesh()->Normals().size(), mesh.SurfaceMesh()->VertexCount());
    EXPECT_EQ(mesh.WallMesh()->Normals().size(), mesh.WallMesh()->VertexCount());
}

TEST_F(MeshGeneratorTest, RebuildFacesTheCameraAgainAfterAnotherWriterTurnedTheSurface)
{
    MeshGenerator& mesh = NewMeshGenerator();
    mesh.GenerateMesh(Plate(7, 7), 0.5f);
    // Someone else winds the same geometry the other way round and reads the normals it computes.
    engine::Mesh& surface = *mesh.SurfaceMesh();
    std::vector<int> flipped = surface.Triangles();
    for (std::size_t i = 0; i + 2 < flipped.size(); i += 3)
    {
        std::swap(flipped[i + 1], flipped[i + 2]);
    }
    ASSERT_TRUE(surface.SetTriangles(flipped));
    surface.RecalculateNormals();
    ASSERT_EQ(surface.Normals().front(), Vector3(0, 0, 1));

    mesh.GenerateMesh(Plate(7, 7), 0.5f);
    ASSERT_EQ(surface.Normals().size(), surface.VertexCount());
    for (const Vector3& n : surface.Normals())
    {
        EXPECT_EQ(n, MeshGenerator::kSurfaceNormal);
    }
}

TEST_F(MeshGeneratorTest, RebuildsRewriteTheHeldMeshesInPlace)
{
    MeshGenerator& mesh = NewMeshGenerator();
    TerrainMap holed = Plate(8, 6);
    holed(3, 3) = 0.0f;
    mesh.GenerateMesh(holed, 0.5f);
    const std::shared_ptr<engine::Mesh> surface = mesh.GetComponent<engine::MeshFilter>()->GetMesh();
    const std::shared_ptr<engine::Mesh> walls = mesh.walls->GetMesh();
    ASSERT_TRUE(surface != nullptr && walls != nullptr);
    EXPECT_EQ(surface, mesh.SurfaceMesh());
    EXPECT_EQ(walls, mesh.WallMesh());
    const std::vector<Vector3> holedVertices = surface->Vertices();
    const std::vector<Vector3> holedWalls = walls->Vertices();
    // The hole has the larger walls: once it was built, no rebuild of either field needs more room.
    const Vector3* surfaceData = surface->Vertices().data();
    const int* indexData = surface->Triangles().data();
    const Vector3* normalData = surface->Normals().data();
    const Vector3* wallData = walls->Vertices().data();
    const Vector3* wallNormalData = walls->Normals().data();

    const auto revision = surface->Revision();
    const auto wallRevision = walls->Revision();
    mesh.GenerateMesh(Plate(8, 6), 0.5f);
    EXPECT_EQ(mesh.GetComponent<engine::MeshFilter>()->GetMesh(), surface);
    EXPECT_EQ(mesh.walls->GetMesh(), walls);
    EXPECT_GT(surface->Revision(), revision);
    EXPECT_GT(walls->Revision(), wallRevision);
    EXPECT_EQ(mesh.Outlines().Count(), 1u);
    EXPECT_LT(surface->VertexCount(), holedVertices.size());
    EXPECT_EQ(surface->Normals().size(), surface->VertexCount());

    mesh.GenerateMesh(holed, 0.5f);
    EXPECT_TRUE(surface->Vertices() == holedVertices);
    EXPECT_TRUE(walls->Vertices() == holedWalls);
    EXPECT_EQ(surface->Vertices().data(), surfaceData);
    EXPECT_EQ(surface->Triangles().data(), indexData);
    EXPECT_EQ(surface->Normals().data(), normalData);
    EXPECT_EQ(walls->Vertices().data(), wallData);
    EXPECT_EQ(walls->Normals().data(), wallNormalData);
}

TEST_F(MeshGeneratorTest, DrawingLeavesTheWallNormalsOwedAndReadingThemGivesAnEagerBuildsNormals)
{
    TerrainMap holed = Plate(9, 7);
    holed(3, 3) = 0.0f;
    holed(5, 2) = 0.3f;
    // A reader of the wall mesh after every build: its normals as a build that gave them at once would.
    MeshGenerator& eager = NewMeshGenerator();
    eager.GenerateMesh(holed, 0.5f);
    const std::vector<Vector3> expected = eager.WallMesh()->Normals();
    ASSERT_EQ(expected.size(), eager.WallMesh()->VertexCount());

    MeshGenerator& mesh = NewMeshGenerator();
    mesh.GenerateMesh(Plate(9, 7), 0.5f);
    const std::shared_ptr<engine::Mesh> walls = mesh.walls->GetMesh();
    mesh.GenerateMesh(holed, 0.5f);
    // Drawing shows the drawn walls, which carry normals of their own.
    const std::shared_ptr<engine::Mesh> drawn = mesh.walls->GetDrawnMesh();
    ASSERT_EQ(drawn, mesh.DrawnWalls());
    EXPECT_EQ(drawn->Normals().size(), drawn->VertexCount());
    EXPECT_TRUE(walls->Normals().empty());
    const auto drawnRevision = drawn->Revision();
    // The holder's reader gets them, and the drawn walls are not made again for it.
    EXPECT_EQ(mesh.walls->GetMesh()->Normals(), expected);
    EXPECT_EQ(mesh.DrawnWalls()->Revision(), drawnRevision);
    EXPECT_EQ(mesh.WallMesh()->Normals(), expected);
    EXPECT_EQ(mesh.WallVertices(), eager.WallVertices());
}

TEST_F(MeshGeneratorTest, RebuildWritesTheWallIndicesAgainAfterAnotherWriterChangedThem)
{
    MeshGenerator& mesh = NewMeshGenerator();
    TerrainMap holed = Plate(8, 6);
    holed(3, 3) = 0.0f;
    mesh.GenerateMesh(holed, 0.5f);
    const std::vector<int> built = mesh.WallTriangles();
    ASSERT_FALSE(built.empty());
    engine::Mesh& walls = *mesh.WallMesh();
    std::vector<int> flipped = built;
    for (std::size_t i = 0; i + 2 < flipped.size(); i += 3)
    {
        std::swap(flipped[i + 1], flipped[i + 2]);
    }
    ASSERT_TRUE(walls.SetTriangles(flipped));

    mesh.GenerateMesh(holed, 0.5f);
    EXPECT_EQ(mesh.WallTriangles(), built);
    // A smaller and then a larger build of the builder's own keep the quads' pattern whole.
    mesh.GenerateMesh(Plate(8, 6), 0.5f);
    mesh.GenerateMesh(holed, 0.5f);
    EXPECT_EQ(mesh.WallTriangles(), built);
}

} // namespace

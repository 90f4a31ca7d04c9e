// The terrain as drawn: the merged surface covers exactly the ground the builder's surface covers, with
// far fewer triangles, and the merged walls run along the same outline; the renderer is handed these
// while every reader keeps the builder's own meshes.

#include "engine/render/MeshFilter.h"
#include "terrain/MeshGenerator.h"
#include "tests/terrain/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using game::MeshGenerator;
using game::TerrainMap;

class DrawnFormsTest : public terraintest::TerrainFixture
{
};

bool InTriangle(Vector2 pPoint, Vector3 pA, Vector3 pB, Vector3 pC)
{
    auto side = [](Vector2 pP, Vector3 pFrom, Vector3 pTo)
    { return (pTo.x - pFrom.x) * (pP.y - pFrom.y) - (pTo.y - pFrom.y) * (pP.x - pFrom.x); };
    const float ab = side(pPoint, pA, pB);
    const float bc = side(pPoint, pB, pC);
    const float ca = side(pPoint, pC, pA);
    return (ab >= 0.0f && bc >= 0.0f && ca >= 0.0f) || (ab <= 0.0f && bc <= 0.0f && ca <= 0.0f);
}

bool Covers(const Mesh& pMesh, Vector2 pPoint)
{
    const auto& v = pMesh.Vertices();
    const auto& t = pMesh.Triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    {
        if (InTriangle(pPoint, v[static_cast<std::size_t>(t[i])], v[static_cast<std::size_t>(t[i + 1])],
                       v[static_cast<std::size_t>(t[i + 2])]))
        {
            return true;
        }
    }
    return false;
}

/// Points spread over every square inside the border ring (which is drawn whole on purpose where the
/// ground inside it is solid), away from the grid lines (where the rectangles overlap their neighbours on
/// purpose); counts those where the two meshes disagree.
int CoverageMismatches(MeshGenerator& pMesh, const Mesh& pDrawn)
{
    const auto& grid = pMesh.Grid();
    const float size = grid.SquareSize();
    const Mesh& built = *pMesh.SurfaceMesh();
    int mismatches = 0;
    for (int x = 1; x + 2 < grid.Width(); ++x)
    {
        for (int y = 1; y + 2 < grid.Height(); ++y)
        {
            const Vector3 corner = grid.ControlPosition(x, y);
            for (const float u : {0.07f, 0.31f, 0.52f, 0.77f, 0.93f})
            {
                for (const float w : {0.09f, 0.36f, 0.61f, 0.88f})
                {
                    const Vector2 point(corner.x + u * size, corner.y + w * size);
                    mismatches += Covers(built, point) != Covers(pDrawn, point) ? 1 : 0;
                }
            }
        }
    }
    return mismatches;
}

/// A field of independent random values: every configuration, the diagonal ones included.
TerrainMap Noise(int pWidth, int pHeight, unsigned pSeed)
{
    std::mt19937 random(pSeed);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    TerrainMap map(pWidth, pHeight);
    for (int x = 0; x < pWidth; ++x)
    {
        for (int y = 0; y < pHeight; ++y)
        {
            map(x, y) = value(random);
        }
    }
    return map;
}

/// A solid field with a disc dug out of it, as a digger leaves it.
TerrainMap Pit(int pSize, float pScale)
{
    TerrainMap map(pSize, pSize, 1.0f);
    terraintest::LiteralCut(map, Vector2(0.3f, -0.2f), 0.3f * static_cast<float>(pSize) * pScale, pScale);
    return map;
}

struct FieldCase
{
    std::string mName;
    TerrainMap mMap;
    /// Most triangles the drawn surface may keep, as a share of the built surface's.
    float mMostShare;
};

TEST_F(DrawnFormsTest, TheDrawnSurfaceCoversTheSameGroundWithFewerTriangles)
{
    const float scale = 0.25f;
    const std::vector<FieldCase> cases = {
        {"solid to the border", TerrainMap(20, 20, 1.0f), 0.01f},
        {"plate", terraintest::Plate(20, 16), 0.05f},
        {"pit", Pit(24, scale), 0.35f},
        {"noise", Noise(18, 18, 7), 1.0f},
        {"noise, other seed", Noise(9, 23, 11), 1.0f},
    };
    for (const FieldCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        MeshGenerator& mesh = NewMeshGenerator();
        mesh.GenerateMesh(c.mMap, scale);
        const Mesh& drawn = *mesh.DrawnSurface();
        EXPECT_EQ(CoverageMismatches(mesh, drawn), 0);
        EXPECT_LE(static_cast<float>(drawn.TriangleCount()),
                  c.mMostShare * static_cast<float>(mesh.SurfaceMesh()->TriangleCount()) + 2.0f);
        EXPECT_EQ(drawn.Normals().size(), drawn.VertexCount());
    }
}

TEST_F(DrawnFormsTest, TheDrawnSurfaceFollowsEveryRebuildAndReadersKeepTheBuiltMeshes)
{
    MeshGenerator& mesh = NewMeshGenerator();
    const float scale = 0.25f;
    mesh.GenerateMesh(TerrainMap(16, 16, 1.0f), scale);
    auto* filter = mesh.GetComponent<engine::MeshFilter>();
    EXPECT_EQ(filter->GetMesh(), mesh.SurfaceMesh());
    EXPECT_EQ(filter->GetDrawnMesh(), mesh.DrawnSurface());
    EXPECT_EQ(mesh.walls->GetMesh(), mesh.WallMesh());
    EXPECT_EQ(mesh.walls->GetDrawnMesh(), mesh.DrawnWalls());
    const std::size_t solidTriangles = mesh.DrawnSurface()->TriangleCount();

    mesh.GenerateMesh(Pit(16, scale), scale);
    const Mesh& drawn = *filter->GetDrawnMesh();
    EXPECT_GT(drawn.TriangleCount(), solidTriangles);
    EXPECT_EQ(CoverageMismatches(mesh, drawn), 0);
    EXPECT_EQ(filter->GetMesh()->TriangleCount(), mesh.Triangles().size() / 3);
}

TEST_F(DrawnFormsTest, TheBorderRingIsDrawnWholeBesideSolidGroundAndOpenBesideDugGround)
{
    // A region's border nodes are empty so its outline closes; its neighbours overlap it by one square.
    // Drawn, the ring of border squares is filled where the ground inside is solid, so neighbours cover
    // each other's rims with no pixel between them, and stays open where a tunnel crosses the border.
    const float scale = 0.25f;
    TerrainMap map = terraintest::Plate(16, 16);
    for (int y = 6; y < 10; ++y)
    {
        for (int x = 0; x < 6; ++x)
        {
            map(x, y) = 0.0f; // a tunnel running out through the left border
        }
    }
    MeshGenerator& mesh = NewMeshGenerator();
    mesh.GenerateMesh(map, scale);
    const auto& grid = mesh.Grid();
    const float size = grid.SquareSize();
    const Mesh& drawn = *mesh.DrawnSurface();
    const int last = grid.Width() - 2;
    int filled = 0;
    for (int k = 0; k <= last; ++k)
    {
        for (const auto& [x, y] : {std::pair{0, k}, std::pair{last, k}, std::pair{k, 0}, std::pair{k, last}})
        {
            const Vector3 corner = grid.ControlPosition(x, y);
            // Squares 6 to 8 of the left column lie wholly in the tunnel; 5 and 9 are crossed by its edges.
            const bool tunnel = x == 0 && y >= 6 && y <= 8;
            if (x == 0 && (y == 5 || y == 9))
            {
                continue;
            }
            for (const float u : {0.03f, 0.5f, 0.97f})
            {
                for (const float w : {0.03f, 0.5f, 0.97f})
                {
                    const Vector2 point(corner.x + u * size, corner.y + w * size);
                    if (tunnel)
                    {
                        EXPECT_FALSE(Covers(drawn, point)) << "tunnel square " << x << ", " << y;
                    }
                    else
                    {
                        filled += Covers(drawn, point) ? 1 : 0;
                        EXPECT_TRUE(Covers(drawn, point)) << "ring square " << x << ", " << y;
                    }
                }
            }
        }
    }
    EXPECT_GT(filled, 0);
    // The builder's own mesh keeps its rim: only what is drawn changes.
    EXPECT_FALSE(Covers(*mesh.SurfaceMesh(), Vector2(grid.ControlPosition(0, 0).x + 0.1f * size,
                                                     grid.ControlPosition(0, 0).y + 0.1f * size)));
}

/// Total length of the wall band's top edges, and whether every point of pWalls' top edges lies on one of
/// pDrawn's.
float TopLength(const Mesh& pWalls)
{
    float length = 0.0f;
    const auto& v = pWalls.Vertices();
    for (std::size_t i = 0; i + 3 < v.size(); i += 4)
    {
        length += glm::length(v[i + 1] - v[i]);
    }
    return length;
}

bool OnDrawnTop(const Mesh& pDrawn, Vector3 pPoint)
{
    const auto& v = pDrawn.Vertices();
    for (std::size_t i = 0; i + 3 < v.size(); i += 4)
    {
        const Vector3 along = v[i + 1] - v[i];
        const float t = glm::dot(pPoint - v[i], along) / glm::dot(along, along);
        if (t >= -1e-4f && t <= 1.0f + 1e-4f && glm::length(v[i] + along * t - pPoint) < 1e-4f)
        {
            return true;
        }
    }
    return false;
}

/// pMap with its two outer rings of nodes empty, so no border square is drawn whole.
TerrainMap Framed(TerrainMap pMap)
{
    for (int x = 0; x < pMap.Width(); ++x)
    {
        for (int y = 0; y < pMap.Height(); ++y)
        {
            if (x < 2 || y < 2 || x + 2 >= pMap.Width() || y + 2 >= pMap.Height())
            {
                pMap(x, y) = 0.0f;
            }
        }
    }
    return pMap;
}

TEST_F(DrawnFormsTest, TheDrawnWallsJoinStraightRunsAlongTheSameOutline)
{
    for (const TerrainMap& map :
         {Framed(terraintest::Plate(20, 16)), Pit(24, 0.25f), Framed(Noise(12, 12, 5))})
    {
        MeshGenerator& mesh = NewMeshGenerator();
        mesh.GenerateMesh(map, 0.25f);
        const Mesh& built = *mesh.WallMesh();
        const Mesh& drawn = *mesh.DrawnWalls();
        ASSERT_GT(built.VertexCount(), 0u);
        EXPECT_LE(drawn.VertexCount(), built.VertexCount());
        EXPECT_NEAR(TopLength(drawn), TopLength(built), 1e-3f * TopLength(built));
        for (const Vector3& point : built.Vertices())
        {
            if (point.z == 0.0f)
            {
                ASSERT_TRUE(OnDrawnTop(drawn, point)) << point.x << ", " << point.y;
            }
        }
        // Each drawn quad keeps the depth and the facing of the quads it joins.
        ASSERT_EQ(drawn.Normals().size(), drawn.VertexCount());
        for (std::size_t i = 0; i + 3 < drawn.VertexCount(); i += 4)
        {
            EXPECT_FLOAT_EQ(drawn.Vertices()[i + 2].z - drawn.Vertices()[i].z, mesh.wallHeight);
        }
    }
    // The rim of a plate inside a grid of its own size is a few straight runs and the corners cut across.
    MeshGenerator& plate = NewMeshGenerator();
    plate.GenerateMesh(Framed(terraintest::Plate(20, 16)), 0.25f);
    EXPECT_LE(plate.DrawnWalls()->VertexCount(), 4u * 8u);
}

TEST_F(DrawnFormsTest, ARegionsRimUnderItsWholeBorderSquaresIsLeftOutButATunnelsWallsRunToTheBorder)
{
    // The rim lies under the surface where the border squares are drawn whole; drawn, its top edge would
    // fight the surface for the same pixels and show in dots.
    MeshGenerator& plate = NewMeshGenerator();
    plate.GenerateMesh(terraintest::Plate(16, 16), 0.25f);
    ASSERT_GT(plate.WallMesh()->VertexCount(), 0u);
    EXPECT_EQ(plate.DrawnWalls()->VertexCount(), 0u);

    TerrainMap map = terraintest::Plate(16, 16);
    for (int y = 6; y < 10; ++y)
    {
        for (int x = 0; x < 6; ++x)
        {
            map(x, y) = 0.0f;
        }
    }
    MeshGenerator& mesh = NewMeshGenerator();
    mesh.GenerateMesh(map, 0.25f);
    const auto& grid = mesh.Grid();
    const Vector3 low = grid.ControlPosition(0, 0);
    const Vector3 high = grid.ControlPosition(grid.Width() - 1, grid.Height() - 1);
    const float size = grid.SquareSize();
    const Mesh& drawn = *mesh.DrawnWalls();
    for (const Vector3& point : mesh.WallMesh()->Vertices())
    {
        const bool inside = point.x > low.x + size && point.x < high.x - size && point.y > low.y + size &&
                            point.y < high.y - size;
        if (point.z == 0.0f && inside)
        {
            ASSERT_TRUE(OnDrawnTop(drawn, point)) << point.x << ", " << point.y;
        }
    }
    bool reachesBorderColumn = false;
    for (const Vector3& point : drawn.Vertices())
    {
        reachesBorderColumn = reachesBorderColumn || (point.z == 0.0f && point.x < low.x + size);
    }
    EXPECT_TRUE(reachesBorderColumn) << "the tunnel's walls run on into the border squares it crosses";
}

/// Whether two meshes hold the same vertices, triangles and normals, in the same order.
void ExpectSameMesh(const Mesh& pActual, const Mesh& pExpected)
{
    EXPECT_EQ(pActual.Vertices(), pExpected.Vertices());
    EXPECT_EQ(pActual.Triangles(), pExpected.Triangles());
    EXPECT_EQ(pActual.Normals(), pExpected.Normals());
}

TEST_F(DrawnFormsTest, AGeneratorRebuiltManyTimesDrawsWhatAFreshOneDraws)
{
    // The builder and the drawn forms keep their buffers, grid positions and normals from one build to
    // the next; fields of other sizes, spacings and shapes, with and without normals, must not show it.
    struct Step
    {
        std::string mName;
        TerrainMap mMap;
        float mScale;
        bool mNormals;
    };
    const std::vector<Step> steps = {
        {"pit", Pit(24, 0.25f), 0.25f, true},
        {"smaller plate", terraintest::Plate(20, 16), 0.25f, true},
        {"noise", Noise(18, 18, 7), 0.25f, false},
        {"the same noise at another spacing", Noise(18, 18, 7), 0.3f, true},
        {"solid to the border", TerrainMap(12, 12, 1.0f), 0.5f, true},
        {"pit again", Pit(24, 0.25f), 0.25f, true},
        {"tall noise", Noise(9, 23, 11), 0.25f, true},
        {"empty", TerrainMap(10, 10, 0.0f), 0.25f, true},
    };
    MeshGenerator& reused = NewMeshGenerator("Reused");
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.mName);
        reused.buildNormals = step.mNormals;
        reused.GenerateMesh(step.mMap, step.mScale);
        MeshGenerator& fresh = NewMeshGenerator("Fresh");
        fresh.buildNormals = step.mNormals;
        fresh.GenerateMesh(step.mMap, step.mScale);
        ExpectSameMesh(*reused.DrawnSurface(), *fresh.DrawnSurface());
        ExpectSameMesh(*reused.DrawnWalls(), *fresh.DrawnWalls());
        ExpectSameMesh(*reused.SurfaceMesh(), *fresh.SurfaceMesh());
        for (int x = 0; x < step.mMap.Width(); ++x)
        {
            EXPECT_EQ(reused.Grid().ControlPosition(x, 0), fresh.Grid().ControlPosition(x, 0));
        }
        for (int y = 0; y < step.mMap.Height(); ++y)
        {
            EXPECT_EQ(reused.Grid().ControlPosition(0, y), fresh.Grid().ControlPosition(0, y));
        }
    }
}

} // namespace

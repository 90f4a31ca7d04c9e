#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace
{

void ExpectNear(Vector3 pA, Vector3 pB)
{
    EXPECT_NEAR(pA.x, pB.x, 1e-5f);
    EXPECT_NEAR(pA.y, pB.y, 1e-5f);
    EXPECT_NEAR(pA.z, pB.z, 1e-5f);
}

TEST(MeshTest, NormalsAreAreaWeightedAndNormalised)
{
    Mesh mesh;
    // A flat quad in z = 0 wound so that it faces -Z, and a vertex no triangle uses.
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {5, 5, 5}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.Normals().size(), 5u);
    for (int i = 0; i < 4; ++i)
    {
        ExpectNear(mesh.Normals()[static_cast<std::size_t>(i)], {0, 0, -1});
    }
    ExpectNear(mesh.Normals()[4], {0, 0, -1});

    // A fold: the shared edge's normals lean between the two faces, the bigger face weighing more.
    Mesh fold;
    fold.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 2}});
    ASSERT_TRUE(fold.SetTriangles({0, 1, 2, 0, 3, 1}));
    fold.RecalculateNormals();
    const Vector3 shared = fold.Normals()[0];
    EXPECT_NEAR(glm::length(shared), 1.0f, 1e-5f);
    EXPECT_GT(std::fabs(shared.x), std::fabs(shared.z)); // the x-facing face has twice the area
}

TEST(MeshTest, BadIndicesAreRefusedAndKeepTheOldOnes)
{
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    for (const std::vector<int>& bad :
         {std::vector<int>{0, 1, 3}, std::vector<int>{0, -1, 2}, std::vector<int>{0, 1}})
    {
        EXPECT_FALSE(mesh.SetTriangles(bad));
        EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 1, 2}));
    }
    EXPECT_TRUE(mesh.SetTriangles({}));
    EXPECT_EQ(mesh.TriangleCount(), 0u);
}

TEST(MeshTest, GeometryChangesDropNormalsUntilRecomputed)
{
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2});
    EXPECT_TRUE(mesh.Normals().empty());
    mesh.RecalculateNormals();
    ExpectNear(mesh.Normals()[0], {0, 0, -1});
    const auto revision = mesh.Revision();
    mesh.SetTriangles({0, 2, 1}); // flipped
    EXPECT_GT(mesh.Revision(), revision);
    EXPECT_TRUE(mesh.Normals().empty());
    mesh.RecalculateNormals();
    ExpectNear(mesh.Normals()[0], {0, 0, 1});
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_TRUE(mesh.Normals().empty());
}

TEST(MeshTest, WriterPublishesItsBuffersWithTheNormalsItGave)
{
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    mesh.RecalculateNormals();
    const auto revision = mesh.Revision();
    {
        Mesh::Writer writer(mesh);
        // The buffers are the mesh's own, still holding what it had.
        EXPECT_EQ(writer.Vertices().size(), 3u);
        writer.Vertices() = {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {2, 2, 0}};
        writer.Triangles() = {0, 1, 2, 2, 1, 3};
        // Not what the geometry gives: the writer's normals are taken as they are.
        writer.Normals().assign(4, Vector3(1, 0, 0));
    }
    EXPECT_GT(mesh.Revision(), revision);
    EXPECT_EQ(mesh.VertexCount(), 4u);
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    ASSERT_EQ(mesh.Normals().size(), 4u);
    for (const Vector3& n : mesh.Normals())
    {
        EXPECT_EQ(n, Vector3(1, 0, 0));
    }

    {
        Mesh::Writer writer(mesh);
        writer.Normals().clear();
    }
    EXPECT_TRUE(mesh.Normals().empty());
}

TEST(MeshTest, WriterKeepsTheCapacityOfEarlierWrites)
{
    Mesh mesh;
    auto write = [&mesh](std::size_t pCount)
    {
        Mesh::Writer writer(mesh);
        writer.Vertices().resize(pCount, Vector3(1.0f));
        writer.Triangles().assign(3 * (pCount / 3), 0);
        writer.Normals().resize(pCount, Vector3(0, 0, -1));
    };
    write(300);
    const Vector3* vertices = mesh.Vertices().data();
    const int* triangles = mesh.Triangles().data();
    const Vector3* normals = mesh.Normals().data();
    write(120);
    write(300);
    EXPECT_EQ(mesh.Vertices().data(), vertices);
    EXPECT_EQ(mesh.Triangles().data(), triangles);
    EXPECT_EQ(mesh.Normals().data(), normals);
}

#if defined(FORTDIG_CONTRACTS)
// Writes a triangle's three vertices with pIndices and pNormals normals, then ends the write.
void WriteTriangle(const std::vector<int>& pIndices, std::size_t pNormals)
{
    Mesh mesh;
    Mesh::Writer writer(mesh);
    writer.Vertices() = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    writer.Triangles() = pIndices;
    writer.Normals().resize(pNormals);
}

TEST(MeshDeathTest, WriterAssertsItsGeometryInDebugBuilds)
{
    struct Case
    {
        std::vector<int> mIndices;
        std::size_t mNormals;
    };
    const Case bad[] = {{{0, 1, 3}, 3}, {{0, -1, 2}, 3}, {{0, 1}, 3}, {{0, 1, 2}, 2}};
    for (const Case& c : bad)
    {
        EXPECT_DEATH(WriteTriangle(c.mIndices, c.mNormals), "contract failed");
    }
    // The same write with good geometry, with or without normals, passes.
    WriteTriangle({0, 1, 2}, 3);
    WriteTriangle({0, 1, 2}, 0);
}
#endif

} // namespace

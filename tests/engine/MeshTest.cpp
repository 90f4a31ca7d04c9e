#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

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

} // namespace

// Primitive meshes: the geometry of each shape, flat outward normals, copies that build their own mesh and
// fields a file got wrong.

#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{

using namespace engine;

struct ShapeCase
{
    const char* mName;
    PrimitiveShape mShape;
    Vector3 mSize;
    Vector3 mOffset;
    int mSegments;
    std::size_t mVertices;
    std::size_t mTriangles;
    Vector3 mMin;
    Vector3 mMax;
    /// Whether the solid closes around its centre (everything but the Quad).
    bool mClosed;
};

// Counts by hand: a Box has 6 faces of 4 corners; a Cylinder of n segments two n-gon caps (n - 2
// triangles each) and n side quads; a Cone one n-gon and n side triangles; a Sphere of 16 segments 8
// rings: 16 triangles at each pole and 6 bands of 16 quads; a Prism two triangles and 3 side quads.
const ShapeCase kShapes[] = {
    {"Box", PrimitiveShape::Box, {2, 4, 6}, {1, 2, 3}, 16, 24, 12, {0, 0, 0}, {2, 4, 6}, true},
    {"Quad", PrimitiveShape::Quad, {2, 3, 5}, {0, 0, -1}, 16, 4, 2, {-1, -1.5f, -1}, {1, 1.5f, -1}, false},
    {"Cylinder",
     PrimitiveShape::Cylinder,
     {2, 1, 4},
     {0, 0, 0},
     16,
     96,
     60,
     {-1, -0.5f, -2},
     {1, 0.5f, 2},
     true},
    {"Cylinder8",
     PrimitiveShape::Cylinder,
     {1, 1, 1},
     {0, 0, 0},
     8,
     48,
     28,
     {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f},
     true},
    {"Cone",
     PrimitiveShape::Cone,
     {1, 3, 2},
     {0, 0, -1},
     16,
     64,
     30,
     {-0.5f, -1.5f, -2},
     {0.5f, 1.5f, 0},
     true},
    {"Sphere",
     PrimitiveShape::Sphere,
     {2, 1, 3},
     {0, 1, 0},
     16,
     480,
     224,
     {-1, 0.5f, -1.5f},
     {1, 1.5f, 1.5f},
     true},
    {"Prism", PrimitiveShape::Prism, {2, 2, 1}, {0, 0, 0}, 16, 18, 8, {-1, -1, -0.5f}, {1, 1, 0.5f}, true},
};

class PrimitiveMeshTest : public testing_support::HeadlessFixture
{
protected:
    /// A primitive configured before it wakes, as a prefab's would be; returns the mesh it built.
    const Mesh& Build(PrimitiveShape pShape, Vector3 pSize, Vector3 pOffset, int pSegments)
    {
        GameObject* object = NewObject("Model");
        object->SetActive(false);
        auto* primitive = object->AddComponent<PrimitiveMesh>();
        primitive->mShape = pShape;
        primitive->mSize = pSize;
        primitive->mOffset = pOffset;
        primitive->mSegments = pSegments;
        object->SetActive(true);
        auto* filter = object->GetComponent<MeshFilter>();
        EXPECT_NE(filter, nullptr);
        EXPECT_NE(filter->GetMesh(), nullptr);
        mLast = primitive;
        return *filter->GetMesh();
    }

    PrimitiveMesh* mLast = nullptr;
};

Vector3 Minimum(const Mesh& pMesh)
{
    Vector3 low(std::numeric_limits<float>::max());
    for (const Vector3& v : pMesh.Vertices())
    {
        low = glm::min(low, v);
    }
    return low;
}

Vector3 Maximum(const Mesh& pMesh)
{
    Vector3 high(std::numeric_limits<float>::lowest());
    for (const Vector3& v : pMesh.Vertices())
    {
        high = glm::max(high, v);
    }
    return high;
}

void ExpectNear(Vector3 pActual, Vector3 pExpected, const std::string& pWhat)
{
    EXPECT_NEAR(pActual.x, pExpected.x, 1e-5f) << pWhat;
    EXPECT_NEAR(pActual.y, pExpected.y, 1e-5f) << pWhat;
    EXPECT_NEAR(pActual.z, pExpected.z, 1e-5f) << pWhat;
}

TEST_F(PrimitiveMeshTest, EachShapeHasItsCountsAndBounds)
{
    for (const ShapeCase& c : kShapes)
    {
        const Mesh& mesh = Build(c.mShape, c.mSize, c.mOffset, c.mSegments);
        EXPECT_EQ(mesh.VertexCount(), c.mVertices) << c.mName;
        EXPECT_EQ(mesh.TriangleCount(), c.mTriangles) << c.mName;
        ExpectNear(Minimum(mesh), c.mMin, c.mName);
        ExpectNear(Maximum(mesh), c.mMax, c.mName);
    }
    EXPECT_TRUE(Logs().Lines().empty());
}

TEST_F(PrimitiveMeshTest, FacesAreFlatAndFaceOutward)
{
    for (const ShapeCase& c : kShapes)
    {
        const Mesh& mesh = Build(c.mShape, c.mSize, c.mOffset, c.mSegments);
        const auto& v = mesh.Vertices();
        const auto& n = mesh.Normals();
        const auto& t = mesh.Triangles();
        ASSERT_EQ(n.size(), v.size()) << c.mName;
        for (std::size_t i = 0; i < t.size(); i += 3)
        {
            const auto a = static_cast<std::size_t>(t[i]);
            const auto b = static_cast<std::size_t>(t[i + 1]);
            const auto d = static_cast<std::size_t>(t[i + 2]);
            const std::string where = std::string(c.mName) + " triangle " + std::to_string(i / 3);
            // One normal for the whole face, of unit length, along the triangle's own winding normal.
            EXPECT_NEAR(glm::length(n[a]), 1.0f, 1e-5f) << where;
            ExpectNear(n[b], n[a], where);
            ExpectNear(n[d], n[a], where);
            const Vector3 winding = glm::normalize(glm::cross(v[b] - v[a], v[d] - v[a]));
            EXPECT_GT(glm::dot(winding, n[a]), 0.9999f) << where;
            const Vector3 centroid = (v[a] + v[b] + v[d]) / 3.0f;
            if (c.mClosed)
            {
                EXPECT_GT(glm::dot(n[a], centroid - c.mOffset), 0.0f) << where;
            }
            else
            {
                ExpectNear(n[a], {0, 0, -1}, where); // the Quad faces the camera
            }
        }
    }
}

TEST_F(PrimitiveMeshTest, RoundShapesStandAlongZWithTheConeApexUp)
{
    // A cone of height 2 stood on the ground: its apex is the single point at z = -2, on the axis.
    const Mesh& cone = Build(PrimitiveShape::Cone, {2, 2, 2}, {0, 0, -1}, 12);
    for (const Vector3& p : cone.Vertices())
    {
        if (p.z < -1.0f)
        {
            ExpectNear(p, {0, 0, -2}, "cone apex");
        }
        else
        {
            EXPECT_NEAR(p.z, 0.0f, 1e-6f);
            EXPECT_LE(std::hypot(p.x, p.y), 1.0f + 1e-5f);
        }
    }
    // The prism's outline as the camera sees it: the base edge along -y, the apex at +y on the axis.
    const Mesh& prism = Build(PrimitiveShape::Prism, {2, 2, 1}, {0, 0, 0}, 16);
    for (const Vector3& p : prism.Vertices())
    {
        EXPECT_TRUE(p.y == -1.0f || (p.y == 1.0f && p.x == 0.0f)) << p.x << ", " << p.y;
    }
    // Every cylinder vertex lies on its round side or cap rims.
    const Mesh& cylinder = Build(PrimitiveShape::Cylinder, {2, 2, 3}, {0, 0, 0}, 10);
    for (const Vector3& p : cylinder.Vertices())
    {
        EXPECT_NEAR(std::hypot(p.x, p.y), 1.0f, 1e-5f);
        EXPECT_NEAR(std::fabs(p.z), 1.5f, 1e-6f);
    }
}

TEST_F(PrimitiveMeshTest, UsesTheObjectsMeshFilterOrAddsOne)
{
    GameObject* object = NewObject("Held");
    auto* filter = object->AddComponent<MeshFilter>();
    auto* primitive = object->AddComponent<PrimitiveMesh>();
    EXPECT_EQ(object->GetComponents<MeshFilter>().size(), 1u);
    EXPECT_EQ(filter->GetMesh(), primitive->GetMesh());
    EXPECT_EQ(filter->GetMesh()->VertexCount(), 24u); // the default Box

    // Rebuilding after a change hands the holder the mesh of the new fields; the old one is untouched, as
    // other primitives with the old fields still show it.
    const std::shared_ptr<Mesh> box = primitive->GetMesh();
    primitive->mShape = PrimitiveShape::Quad;
    primitive->Rebuild();
    EXPECT_EQ(filter->GetMesh(), primitive->GetMesh());
    EXPECT_EQ(filter->GetMesh()->VertexCount(), 4u);
    EXPECT_EQ(box->VertexCount(), 24u);
    EXPECT_EQ(object->GetComponents<MeshFilter>().size(), 1u);

    // Primitives with the same fields share one mesh; any other field gives another.
    auto* sameQuad = NewObject("SameQuad")->AddComponent<PrimitiveMesh>();
    sameQuad->mShape = PrimitiveShape::Quad;
    sameQuad->Rebuild();
    EXPECT_EQ(sameQuad->GetMesh(), primitive->GetMesh());
    auto* wideQuad = NewObject("WideQuad")->AddComponent<PrimitiveMesh>();
    wideQuad->mShape = PrimitiveShape::Quad;
    wideQuad->mSize.x = 2.0f;
    wideQuad->Rebuild();
    EXPECT_NE(wideQuad->GetMesh(), primitive->GetMesh());
}

TEST_F(PrimitiveMeshTest, CopiesFromAPrefabGetTheirMeshBuiltOnce)
{
    EXPECT_TRUE(ComponentRegistry::IsRegistered("PrimitiveMesh"));
    Files().Add("Resources/Prefabs/Tower.json", R"({"name": "Tower", "children": [{"name": "Roof",
        "components": [{"type": "PrimitiveMesh", "mShape": "Cone", "mSize": [2, 2, 1], "mSegments": 8,
                        "mOffset": [0, 0, -0.5]}, {"type": "MeshRenderer"}]}]})");
    Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Tower");
    ASSERT_TRUE(prefab);
    const GameObject& templateRoof = prefab->GetTransform().Find("Roof")->GetGameObject();
    // A template never wakes, so it has no mesh of its own.
    EXPECT_EQ(templateRoof.GetComponent<MeshFilter>(), nullptr);

    GameObject* first = Instantiate(*prefab);
    GameObject* second = Instantiate(*first);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    std::shared_ptr<Mesh> meshes[2];
    int i = 0;
    for (GameObject* copy : {first, second})
    {
        const GameObject& roof = copy->GetTransform().Find("Roof")->GetGameObject();
        const auto* primitive = roof.GetComponent<PrimitiveMesh>();
        ASSERT_NE(primitive, nullptr);
        EXPECT_EQ(primitive->mShape, PrimitiveShape::Cone);
        EXPECT_EQ(primitive->mSegments, 8);
        ASSERT_EQ(roof.GetComponents<MeshFilter>().size(), 1u);
        meshes[i] = roof.GetComponent<MeshFilter>()->GetMesh();
        ASSERT_NE(meshes[i], nullptr);
        EXPECT_EQ(meshes[i]->VertexCount(), 32u);
        ExpectNear(Minimum(*meshes[i]), {-1, -1, -1}, "copy bounds");
        ExpectNear(Maximum(*meshes[i]), {1, 1, 0}, "copy bounds");
        ++i;
    }
    EXPECT_EQ(meshes[0], meshes[1]) << "one build serves every copy";
}

TEST_F(PrimitiveMeshTest, BadSegmentCountsAreClampedWithOneWarning)
{
    struct SegmentCase
    {
        int mGiven;
        int mUsed;
        int mWarnings;
    };
    const SegmentCase cases[] = {{2, 3, 1},     {-5, 3, 1},    {3, 3, 0},
                                 {128, 128, 0}, {129, 128, 1}, {1000, 128, 1}};
    for (const SegmentCase& c : cases)
    {
        Logs().Clear();
        const Mesh& mesh = Build(PrimitiveShape::Cylinder, {1, 1, 1}, {0, 0, 0}, c.mGiven);
        EXPECT_EQ(mLast->mSegments, c.mUsed) << c.mGiven;
        EXPECT_EQ(mesh.VertexCount(), static_cast<std::size_t>(6 * c.mUsed)) << c.mGiven;
        mLast->Rebuild();
        const auto warnings = Logs().Texts(LogLevel::Warning);
        ASSERT_EQ(static_cast<int>(warnings.size()), c.mWarnings) << c.mGiven;
        if (c.mWarnings > 0)
        {
            EXPECT_NE(warnings[0].find(std::to_string(c.mGiven) + " segments"), std::string::npos)
                << warnings[0];
            EXPECT_NE(warnings[0].find("\"Model\""), std::string::npos) << warnings[0];
        }
    }
}

TEST_F(PrimitiveMeshTest, BadSizesBecomeZeroWithAWarningAndKeepUnitNormals)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Mesh& mesh = Build(PrimitiveShape::Box, {-2, nan, 1}, {0, 0, 0}, 16);
    EXPECT_EQ(mLast->mSize, Vector3(0, 0, 1));
    EXPECT_EQ(Logs().Texts(LogLevel::Warning).size(), 2u);
    ExpectNear(Minimum(mesh), {0, 0, -0.5f}, "flattened box");
    ExpectNear(Maximum(mesh), {0, 0, 0.5f}, "flattened box");
    for (const Vector3& normal : mesh.Normals())
    {
        EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f);
    }
}

} // namespace

// Terrain regions: the field they start with, cuts, stamps, and the rebuilds that follow.

#include "terrain/RegionGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/random/RandomSource.h"
#include "engine/render/MeshFilter.h"
#include "terrain/MeshGenerator.h"
#include "terrain/Stamp.h"
#include "tests/terrain/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using engine::Vector2;
using engine::Vector3;
using game::MeshGenerator;
using game::RegionGenerator;
using game::Stamp;
using game::TerrainMap;

// Builds regions through the real component start-up, and gives the tests their own formula for
// node positions, separate from the region's offset.
class RegionGeneratorTest : public terraintest::TerrainFixture
{
protected:
    /// A started region of pWidth x pHeight nodes at spacing pScale, placed at pPosition, drawn once.
    RegionGenerator& NewRegion(int pWidth, int pHeight, float pScale, Vector3 pPosition = Vector3(0.0f))
    {
        MeshGenerator& mesh = NewMeshGenerator();
        auto* region = mesh.GetGameObject().AddComponent<RegionGenerator>();
        // The size and spacing must be set before the first frame, because the map is made from
        // them when the region starts.
        region->width = pWidth;
        region->height = pHeight;
        region->scale = pScale;
        mesh.GetTransform().SetPosition(pPosition);
        StepFrames(1);
        // Runs the build that the start left pending, so tests begin with a build count of 1 and
        // nothing waiting.
        region->EnsureBuilt();
        return *region;
    }

    /// World position of node (pX, pY) from the board's geometry: centred on the region's position.
    static Vector2 NodeWorld(const RegionGenerator& pRegion, int pX, int pY)
    {
        const Vector3 centre = pRegion.GetTransform().Position();
        return Vector2(
            centre.x + pRegion.scale * (static_cast<float>(pX) - static_cast<float>(pRegion.width - 1) / 2),
            centre.y + pRegion.scale * (static_cast<float>(pY) - static_cast<float>(pRegion.height - 1) / 2));
    }
};

TEST_F(RegionGeneratorTest, StartsAsOneSolidPlateWithAnOpenRing)
{
    RegionGenerator& region = NewRegion(9, 7, 0.25f);
    ASSERT_EQ(region.map.Width(), 9);
    ASSERT_EQ(region.map.Height(), 7);
    for (int x = 0; x < 9; ++x)
    {
        for (int y = 0; y < 7; ++y)
        {
            // The outermost nodes are 0 so that the surface closes inside the grid and its edge
            // forms a complete outline.
            const bool ring = x == 0 || y == 0 || x == 8 || y == 6;
            EXPECT_EQ(region.map(x, y), ring ? 0.0f : 1.0f) << x << "," << y;
        }
    }
    // Adding the offset to a point relative to the region puts node (0, 0) at the origin of the
    // map. Here that node lies at (-1, -0.75) and the offset is (1, 0.75).
    EXPECT_EQ(region.offset, Vector3(0.25f * 8 / 2, 0.25f * 6 / 2, -0.25f));
    ASSERT_TRUE(region.meshGenerator);
    EXPECT_EQ(region.meshGenerator->BuildCount(), 1u);
    EXPECT_EQ(region.meshGenerator->Outlines().Count(), 1u);
    EXPECT_GT(region.GetComponent<engine::MeshFilter>()->GetMesh()->VertexCount(), 0u);
}

// One cut aimed at node (mX, mY) of a region placed at mRegionAt.
struct NodeCut
{
    Vector3 mRegionAt;
    int mX;
    int mY;
    float mRadius;
};

class CutOnNodeTest : public RegionGeneratorTest, public ::testing::WithParamInterface<NodeCut>
{
};

TEST_P(CutOnNodeTest, CutCentredOnANodeSetsItToZero)
{
    const NodeCut c = GetParam();
    RegionGenerator& region = NewRegion(11, 11, 0.5f, c.mRegionAt);
    const Vector2 at = NodeWorld(region, c.mX, c.mY);
    // The height of 3 must make no difference, since a cut works in the xy plane. At the centre
    // the distance is 0, so the value there becomes 0 whatever the radius.
    region.Cut(Vector3(at, 3.0f), c.mRadius);
    EXPECT_EQ(region.map(c.mX, c.mY), 0.0f);
    EXPECT_TRUE(region.RebuildPending());
    // The cut only marks the mesh; the count moves when EnsureBuilt asks for the result.
    EXPECT_EQ(region.meshGenerator->BuildCount(), 1u);
    region.EnsureBuilt();
    EXPECT_FALSE(region.RebuildPending());
    EXPECT_EQ(region.meshGenerator->BuildCount(), 2u);
}

// The spacing of 0.5 and these positions are exact in binary, so the distance comes out as exactly
// 0 and the test can compare without a tolerance. The second case puts node (3, 7) at (3.5, -8).
INSTANTIATE_TEST_SUITE_P(Nodes, CutOnNodeTest,
                         ::testing::Values(NodeCut{Vector3(0.0f), 5, 5, 1.0f},
                                           NodeCut{Vector3(4.5f, -9.0f, 0.0f), 3, 7, 0.6f},
                                           NodeCut{Vector3(-4.5f, 2.0f, 0.0f), 1, 1, 2.0f}));

// Every way the meshes, outlines and walls can be read, the renderer's included.
struct ReadPoint
{
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* mName;
    // A plain function pointer, so the entries below have to be lambdas that capture nothing.
    void (*mRead)(RegionGenerator&);
};

class ReadPointTest : public RegionGeneratorTest, public ::testing::WithParamInterface<ReadPoint>
{
};

TEST_P(ReadPointTest, CutsRebuildOnceAtTheNextRead)
{
    // Placed away from the origin, so the cuts below, given in world coordinates, land in the
    // plate only if the region's position is taken into account.
    RegionGenerator& region = NewRegion(21, 21, 0.25f, Vector3(4.5f, 0.0f, 0.0f));
    MeshGenerator& mesh = *region.meshGenerator;
    ASSERT_EQ(mesh.BuildCount(), 1u);
    region.Cut(Vector3(3.5f, 0.3f, 0.0f), 0.8f);
    region.Cut(Vector3(4.2f, -0.4f, 0.0f), 0.9f);
    region.Cut(Vector3(5.6f, 1.0f, 0.0f), 0.7f);
    EXPECT_TRUE(region.RebuildPending());
    // The count is compared before anything reads the mesh, because nearly every other accessor
    // would start the build.
    EXPECT_EQ(mesh.BuildCount(), 1u);

    GetParam().mRead(region);
    EXPECT_EQ(mesh.BuildCount(), 2u);
    EXPECT_FALSE(region.RebuildPending());

    // The one build saw all three cuts: it equals a build of the final field from scratch.
    MeshGenerator& fresh = NewMeshGenerator("Fresh");
    fresh.GenerateMesh(region.map, region.scale);
    EXPECT_TRUE(mesh.Vertices() == fresh.Vertices());
    EXPECT_EQ(mesh.Triangles(), fresh.Triangles());
    EXPECT_EQ(mesh.Outlines().ToLists(), fresh.Outlines().ToLists());
    EXPECT_TRUE(mesh.WallVertices() == fresh.WallVertices());
    // The renderer's copies are compared as well as the generator's own lists, so a build that
    // failed to pass its result on would show here.
    EXPECT_TRUE(region.GetComponent<engine::MeshFilter>()->GetMesh()->Vertices() == fresh.Vertices());
    EXPECT_TRUE(mesh.walls->GetMesh()->Vertices() == fresh.WallVertices());
    // More than the outer outline alone proves that the cuts opened pits, and that the comparisons
    // above were not between two untouched plates.
    EXPECT_GT(mesh.Outlines().Count(), 1u);

    // Reading again, by any way, builds nothing more.
    GetParam().mRead(region);
    EXPECT_EQ(mesh.BuildCount(), 2u);
}

// The results are cast to void because only the build that the read sets off matters. The last
// lambda names each test after its entry, so a failure tells which way of reading it was.
INSTANTIATE_TEST_SUITE_P(
    Reads, ReadPointTest,
    ::testing::Values(
        ReadPoint{"RegionEnsureBuilt", [](RegionGenerator& pRegion) { pRegion.EnsureBuilt(); }},
        ReadPoint{"MeshEnsureBuilt", [](RegionGenerator& pRegion) { pRegion.meshGenerator->EnsureBuilt(); }},
        ReadPoint{"SurfaceFilter", [](RegionGenerator& pRegion)
                  { (void)pRegion.GetComponent<engine::MeshFilter>()->GetMesh(); }},
        ReadPoint{"WallFilter",
                  [](RegionGenerator& pRegion) { (void)pRegion.meshGenerator->walls->GetMesh(); }},
        ReadPoint{"SurfaceMesh",
                  [](RegionGenerator& pRegion) { (void)pRegion.meshGenerator->SurfaceMesh(); }},
        ReadPoint{"WallMesh", [](RegionGenerator& pRegion) { (void)pRegion.meshGenerator->WallMesh(); }},
        ReadPoint{"Vertices", [](RegionGenerator& pRegion) { (void)pRegion.meshGenerator->Vertices(); }},
        ReadPoint{"Triangles", [](RegionGenerator& pRegion) { (void)pRegion.meshGenerator->Triangles(); }},
        ReadPoint{"Dictionary", [](RegionGenerator& pRegion) { (void)pRegion.meshGenerator->Dictionary(); }},
        ReadPoint{"Outlines", [](RegionGenerator& pRegion) { (void)pRegion.meshGenerator->Outlines(); }},
        ReadPoint{"CheckedVertices",
                  [](RegionGenerator& pRegion) { (void)pRegion.meshGenerator->CheckedVertices(); }},
        ReadPoint{"WallVertices",
                  [](RegionGenerator& pRegion) { (void)pRegion.meshGenerator->WallVertices(); }},
        ReadPoint{"WallTriangles",
                  [](RegionGenerator& pRegion) { (void)pRegion.meshGenerator->WallTriangles(); }},
        ReadPoint{"Grid", [](RegionGenerator& pRegion) { (void)pRegion.meshGenerator->Grid(); }},
        ReadPoint{"IsOutlineEdge",
                  [](RegionGenerator& pRegion) { (void)pRegion.meshGenerator->IsOutlineEdge(0, 1); }}),
    [](const auto& pInfo) { return std::string(pInfo.param.mName); });

// A second cut that should change nothing after the first one at (0.5, 0.2) with radius 1.
struct IdleCut
{
    const char* mName;
    Vector3 mAt;
    float mRadius;
};

class IdleCutTest : public RegionGeneratorTest, public ::testing::WithParamInterface<IdleCut>
{
};

TEST_P(IdleCutTest, CutThatLowersNoNodeLeavesTheRegionClean)
{
    RegionGenerator& region = NewRegion(15, 15, 0.3f);
    region.Cut(Vector3(0.5f, 0.2f, 0.0f), 1.0f);
    region.EnsureBuilt();
    // A copy taken after the first cut, so the comparison below also covers the slopes of the
    // existing pit.
    const TerrainMap before = region.map;
    const std::uint64_t builds = region.meshGenerator->BuildCount();

    region.Cut(GetParam().mAt, GetParam().mRadius);
    // Checked before the mesh is read, since a read would clear the flag and hide a needless
    // rebuild request.
    EXPECT_FALSE(region.RebuildPending());
    (void)region.GetComponent<engine::MeshFilter>()->GetMesh();
    EXPECT_EQ(region.meshGenerator->BuildCount(), builds);
    for (int x = 0; x < 15; ++x)
    {
        for (int y = 0; y < 15; ++y)
        {
            ASSERT_EQ(region.map(x, y), before(x, y)) << x << "," << y;
        }
    }
}

// The smaller disc asks for 0.5 at a distance of 0.25, where the first cut left 0.25. The cut of
// radius zero falls on node (7, 7), which the first cut left at about 0.54, so a 0 written there
// would be noticed.
INSTANTIATE_TEST_SUITE_P(
    Cuts, IdleCutTest,
    ::testing::Values(IdleCut{"SameCutAgain", Vector3(0.5f, 0.2f, 0.0f), 1.0f},
                      // A concentric smaller disc asks for higher values than the first one left.
                      IdleCut{"SmallerDiscInsideThePit", Vector3(0.5f, 0.2f, 0.0f), 0.5f},
                      IdleCut{"FarAway", Vector3(50.0f, -40.0f, 0.0f), 2.0f},
                      // Node (0, 7) of the open ring is already 0, and no other node is within reach.
                      IdleCut{"OnTheOpenRing", Vector3(-2.1f, 0.0f, 0.0f), 0.1f},
                      IdleCut{"ZeroRadius", Vector3(0.0f), 0.0f}),
    [](const auto& pInfo) { return std::string(pInfo.param.mName); });

TEST_F(RegionGeneratorTest, PendingRebuildLapsesWhenTheRegionIsDestroyed)
{
    RegionGenerator& region = NewRegion(11, 11, 0.5f);
    // Bound before the region is destroyed, because the region reference must not be used after
    // that.
    MeshGenerator& mesh = *region.meshGenerator;
    const std::vector<Vector3> built = mesh.Vertices();
    region.Cut(Vector3(0.0f), 1.0f);
    // Without a rebuild waiting at this point, the destruction would have nothing to cancel and
    // the test would prove nothing.
    ASSERT_TRUE(mesh.BuildPending());
    engine::Object::DestroyImmediate(&region);
    // The field went with the region: the meshes keep the last build and nothing reads freed memory.
    EXPECT_TRUE(mesh.Vertices() == built);
    EXPECT_TRUE(mesh.GetComponent<engine::MeshFilter>()->GetMesh()->Vertices() == built);
    EXPECT_FALSE(mesh.BuildPending());
    // Still the first build: the reads above found the request gone and did not run it.
    EXPECT_EQ(mesh.BuildCount(), 1u);
}

TEST_F(RegionGeneratorTest, CutOutsideTheRegionLowersOnlyTheNodesWithinReach)
{
    RegionGenerator& region = NewRegion(11, 11, 0.5f, Vector3(4.5f, 0.0f, 0.0f));
    const TerrainMap before = region.map;
    // Centre 0.4 beyond the left column of nodes, level with row 5.
    const Vector2 leftNode = NodeWorld(region, 0, 5);
    // The left column is at x = 2, so the centre is at 1.6. Node (1, 5) is 0.9 away and drops from
    // 1 to 0.75, and nodes (1, 4) and (1, 6), about 1.03 away, drop to about 0.86. Column 0 is in
    // reach too but is already 0, so it does not count as lowered.
    const Vector3 centre(leftNode.x - 0.4f, leftNode.y, 0.0f);
    const float radius = 1.2f;
    region.Cut(centre, radius);
    int lowered = 0;
    for (int x = 0; x < 11; ++x)
    {
        for (int y = 0; y < 11; ++y)
        {
            const float d = glm::distance(Vector2(centre), NodeWorld(region, x, y));
            // Nodes within 0.0001 of the rim are left unchecked, as rounding decides on which side
            // they fall.
            if (d < radius - 1e-4f)
            {
                EXPECT_NEAR(region.map(x, y), std::min(before(x, y), d / radius), 1e-5f) << x << "," << y;
                lowered += region.map(x, y) < before(x, y) ? 1 : 0;
            }
            else if (d > radius + 1e-4f)
            {
                EXPECT_EQ(region.map(x, y), before(x, y)) << x << "," << y;
            }
        }
    }
    // Nodes of columns 1 and 2 near row 5 are solid and within reach.
    EXPECT_GT(lowered, 0);
}

// Each cut is first taken alone on its own region, then the other is added, which gives both
// orders. Every node must hold the smaller of the two single results, and that cannot depend on
// the order, so the values are compared exactly.
TEST_F(RegionGeneratorTest, OverlappingCutsKeepTheLowerValue)
{
    RegionGenerator& region = NewRegion(15, 15, 0.3f);
    const Vector3 a(-0.5f, 0.2f, 0.0f);
    const Vector3 b(0.4f, -0.1f, 0.0f);
    region.Cut(a, 1.5f);
    const TerrainMap onlyA = region.map;
    RegionGenerator& other = NewRegion(15, 15, 0.3f);
    other.Cut(b, 1.1f);
    const TerrainMap onlyB = other.map;
    region.Cut(b, 1.1f);
    other.Cut(a, 1.5f);
    for (int x = 0; x < 15; ++x)
    {
        for (int y = 0; y < 15; ++y)
        {
            EXPECT_EQ(region.map(x, y), std::min(onlyA(x, y), onlyB(x, y))) << x << "," << y;
            EXPECT_EQ(other.map(x, y), region.map(x, y)) << x << "," << y;
        }
    }
}

// A cut leaves distance divided by radius, so the value passes 0.7 at seven tenths of the radius:
// with a radius of 2, nodes nearer than 1.4 fall below it.
TEST_F(RegionGeneratorTest, CutOpensExactlyTheDiscOfSevenTenthsOfTheRadius)
{
    engine::RandomSource random(5);
    RegionGenerator& region = NewRegion(31, 31, 0.2f);
    for (int i = 0; i < 20; ++i)
    {
        const Vector3 centre(random.Range(-3.5f, 3.5f), random.Range(-3.5f, 3.5f), 0.0f);
        const float radius = random.Range(0.2f, 2.0f);
        // Restores the solid plate, so each round measures a single disc and not the sum of the
        // earlier ones.
        region.GenerateMap();
        region.Cut(centre, radius);
        // The outer ring is skipped because it is 0 from the start and would fail the check for
        // nodes outside the disc.
        for (int x = 1; x < 30; ++x)
        {
            for (int y = 1; y < 30; ++y)
            {
                const float d = glm::distance(Vector2(centre), NodeWorld(region, x, y));
                if (d > 0.7f * radius + 1e-4f)
                {
                    EXPECT_GE(region.map(x, y), 0.7f) << i << ": " << x << "," << y;
                }
                else if (d < 0.7f * radius - 1e-4f)
                {
                    EXPECT_LT(region.map(x, y), 0.7f) << i << ": " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(RegionGeneratorTest, CutMatchesTheCutOverEveryNode)
{
    // The region visits only the nodes near the disc; the result must be that of the plain loop.
    engine::RandomSource random(99);
    // Width and height differ, so a mix-up of the two axes cannot go unnoticed. The centres drawn
    // below reach past the region on all sides, which also covers discs partly or wholly outside
    // it.
    RegionGenerator& region = NewRegion(23, 19, 0.37f, Vector3(1.5f, -2.0f, 0.0f));
    TerrainMap expected = region.map;
    for (int i = 0; i < 60; ++i)
    {
        const Vector3 centre(random.Range(-4.0f, 7.0f), random.Range(-7.0f, 3.0f), random.Range(-1.0f, 1.0f));
        const float radius = random.Range(0.05f, 5.0f);
        region.Cut(centre, radius);
        // Moves the centre from world to map coordinates. The values are compared exactly, so this
        // sum has to round as the region's own does.
        const Vector3 local = centre + region.offset - region.GetTransform().Position();
        terraintest::LiteralCut(expected, Vector2(local.x, local.y), radius, region.scale);
        for (int x = 0; x < 23; ++x)
        {
            for (int y = 0; y < 19; ++y)
            {
                // Both maps keep all earlier cuts, so one difference would carry on into later
                // rounds; the assertion stops at the first.
                ASSERT_EQ(region.map(x, y), expected(x, y)) << i << ": " << x << "," << y;
            }
        }
    }
}

// No frame is stepped, so the region has its size but has not started. A cut then has no nodes to
// lower and must not ask for a build either.
TEST_F(RegionGeneratorTest, CutBeforeTheMapExistsChangesNothing)
{
    MeshGenerator& mesh = NewMeshGenerator();
    auto* region = mesh.GetGameObject().AddComponent<RegionGenerator>();
    region->width = 5;
    region->height = 5;
    region->Cut(Vector3(0.0f), 1.0f);
    EXPECT_TRUE(region->map.Empty());
    EXPECT_FALSE(region->RebuildPending());
    EXPECT_EQ(mesh.BuildCount(), 0u);
}

TEST_F(RegionGeneratorTest, StampsOpenTheirPitsWhenTheRegionStarts)
{
    MeshGenerator& mesh = NewMeshGenerator();
    engine::GameObject& object = mesh.GetGameObject();
    auto* region = object.AddComponent<RegionGenerator>();
    region->width = 21;
    region->height = 21;
    region->scale = 0.25f;
    object.GetTransform().SetPosition(Vector3(9.0f, 4.5f, 0.0f));
    struct Site
    {
        const char* mName;
        Vector3 mLocal;
        bool mActive;
    };
    const Site sites[] = {{"Fort", Vector3(0.0f), true},
                          {"Corner", Vector3(-1.25f, 1.25f, 0.0f), true},
                          {"Hidden", Vector3(1.25f, -1.25f, 0.0f), false}};
    for (const Site& site : sites)
    {
        engine::GameObject* child = engine::GameObject::Create(site.mName, object.GetTransform());
        child->GetTransform().SetLocalPosition(site.mLocal);
        child->AddComponent<Stamp>()->radius = 0.6f;
        // The hidden child is switched off before the first frame, so its stamp never starts and
        // its node keeps the value 1.
        child->SetActive(site.mActive);
    }
    StepFrames(1);
    // Nothing read the meshes yet: the map and its stamps only marked them.
    EXPECT_TRUE(region->RebuildPending());
    // Has to come before the call to Outlines, which runs the build.
    EXPECT_EQ(mesh.BuildCount(), 0u);
    // Local (lx, ly) is node ((lx / scale) + 10, (ly / scale) + 10).
    EXPECT_EQ(region->map(10, 10), 0.0f);
    EXPECT_EQ(region->map(5, 15), 0.0f);
    EXPECT_EQ(region->map(15, 5), 1.0f);
    // The outer edge and the pits of Fort and Corner; the hidden stamp would have made a fourth.
    EXPECT_EQ(mesh.Outlines().Count(), 3u);
    // The map and both stamps' cuts: one build, at the first read.
    EXPECT_EQ(mesh.BuildCount(), 1u);
}

// The stamp has no offset from the region here, so it opens the middle node (5, 5), and the
// outlines are the outer edge and one pit.
TEST_F(RegionGeneratorTest, StampOnTheRegionObjectItselfCuts)
{
    MeshGenerator& mesh = NewMeshGenerator();
    engine::GameObject& object = mesh.GetGameObject();
    auto* region = object.AddComponent<RegionGenerator>();
    region->width = 11;
    region->height = 11;
    region->scale = 0.5f;
    object.AddComponent<Stamp>()->radius = 1.0f;
    StepFrames(1);
    EXPECT_EQ(region->map(5, 5), 0.0f);
    EXPECT_EQ(mesh.Outlines().Count(), 2u);
    EXPECT_EQ(mesh.BuildCount(), 1u);
}

TEST_F(RegionGeneratorTest, TunnelOfCutsIsOneAndFourTenthsRadiusWide)
{
    RegionGenerator& region = NewRegion(41, 41, 0.1f);
    const float radius = 0.5f;
    const Vector2 from(-1.5f, -0.4f);
    const Vector2 to(1.5f, 0.8f);
    // Both ends are included, which makes 61 cuts about 0.054 apart.
    for (int i = 0; i <= 60; ++i)
    {
        region.Cut(Vector3(glm::mix(from, to, static_cast<float>(i) / 60.0f), 0.0f), radius);
    }
    const Vector2 dir = glm::normalize(to - from);
    const float along = glm::length(to - from);
    for (int x = 1; x < 40; ++x)
    {
        for (int y = 1; y < 40; ++y)
        {
            const Vector2 p = NodeWorld(region, x, y) - from;
            const float t = glm::dot(p, dir);
            // Beyond the two ends the tunnel is rounded off by the last discs, so its width is
            // measured only between them.
            if (t < 0.0f || t > along)
            {
                continue;
            }
            // With dir of length 1, this is the distance from the node to the line. The radius of
            // 0.5 opens 0.35 to each side, 0.7 in all.
            const float off = std::fabs(p.x * dir.y - p.y * dir.x);
            // Cuts every 0.05 along the path: the rim between two centres dips by under 0.001.
            if (off < 0.7f * radius - 0.01f)
            {
                EXPECT_LT(region.map(x, y), 0.7f) << x << "," << y;
            }
            else if (off > 0.7f * radius + 1e-4f)
            {
                EXPECT_GE(region.map(x, y), 0.7f) << x << "," << y;
            }
        }
    }
}

} // namespace

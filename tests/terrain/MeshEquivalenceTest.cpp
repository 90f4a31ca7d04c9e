// The game's mesh builder against the literal reference builder, on seeded random fields: the same
// vertices, triangles, dictionary, outlines in order, checked vertices, walls and normals, build after
// build.

#include "engine/random/RandomSource.h"
#include "terrain/MeshGenerator.h"
#include "tests/terrain/ReferenceMeshBuilder.h"
#include "tests/terrain/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using game::TerrainMap;
using terraintest::BuildReferenceMesh;
using terraintest::ExpectSameBuild;
using terraintest::ExpectSameNormals;
using terraintest::NormalComparison;

class MeshEquivalenceTest : public terraintest::TerrainFixture
{
};

// A plate carved by a random sequence of cuts, some of them strung along a tunnel, some centred outside.
TerrainMap CarvedPlate(engine::RandomSource& pRandom, int pWidth, int pHeight, float pScale)
{
    TerrainMap map = terraintest::Plate(pWidth, pHeight);
    const engine::Vector2 size(static_cast<float>(pWidth - 1) * pScale,
                               static_cast<float>(pHeight - 1) * pScale);
    const int cuts = pRandom.Range(0, 31);
    const bool tunnel = pRandom.Range(0, 2) == 1;
    engine::Vector2 at(pRandom.Range(-0.2f, 1.2f) * size.x, pRandom.Range(-0.2f, 1.2f) * size.y);
    const engine::Vector2 step(pRandom.Range(-0.1f, 0.1f) * size.x, pRandom.Range(-0.1f, 0.1f) * size.y);
    const float radius = pRandom.Range(0.5f, 4.0f) * pScale;
    for (int i = 0; i < cuts; ++i)
    {
        if (tunnel)
        {
            at += step;
            terraintest::LiteralCut(map, at, radius, pScale);
        }
        else
        {
            const engine::Vector2 centre(pRandom.Range(-0.2f, 1.2f) * size.x,
                                         pRandom.Range(-0.2f, 1.2f) * size.y);
            terraintest::LiteralCut(map, centre, pRandom.Range(0.3f, 6.0f) * pScale, pScale);
        }
    }
    return map;
}

TEST_F(MeshEquivalenceTest, CarvedPlatesMatchTheReferenceBuild)
{
    engine::RandomSource random(20240611);
    // One builder for every field: its reused buffers must not leak state between sizes.
    game::MeshGenerator& mesh = NewMeshGenerator();
    std::size_t compared = 0;
    for (int i = 0; i < 300; ++i)
    {
        const bool large = i % 50 == 0;
        const int width = large ? 42 : random.Range(3, 25);
        const int height = large ? 42 : random.Range(3, 25);
        const float scale = large ? 5.0f / 44.0f : random.Range(0.05f, 1.5f);
        mesh.wallHeight = random.Range(0.1f, 1.0f);
        const TerrainMap map = CarvedPlate(random, width, height, scale);
        mesh.GenerateMesh(map, scale);
        const terraintest::ReferenceMesh reference = BuildReferenceMesh(map, scale, mesh.wallHeight);
        const std::string label = "carved field " + std::to_string(i);
        ExpectSameBuild(mesh, reference, label);
        const NormalComparison count = ExpectSameNormals(mesh, reference, map, label);
        compared += count.mCompared;
        if (HasFatalFailure())
        {
            return;
        }
    }
    EXPECT_GT(compared, 0u);
}

// Fields that break the region's invariant: solid nodes on the outer ring, values exactly at the iso level,
// noise. The builder takes its general path for these and must still agree.
TEST_F(MeshEquivalenceTest, ArbitraryFieldsMatchTheReferenceBuild)
{
    engine::RandomSource random(77);
    game::MeshGenerator& mesh = NewMeshGenerator();
    NormalComparison total;
    const float levels[] = {0.0f, 0.3f, 0.7f, 0.7f, 1.0f};
    for (int i = 0; i < 200; ++i)
    {
        const int width = random.Range(2, 16);
        const int height = random.Range(2, 16);
        TerrainMap map(width, height);
        const int kind = i % 3;
        for (int x = 0; x < width; ++x)
        {
            for (int y = 0; y < height; ++y)
            {
                if (kind == 0)
                {
                    map(x, y) = random.Value01();
                }
                else if (kind == 1)
                {
                    map(x, y) = levels[random.Range(0, 5)];
                }
                else
                {
                    map(x, y) = random.Value01() < 0.8f ? 1.0f : 0.0f;
                }
            }
        }
        const float scale = random.Range(0.1f, 2.0f);
        mesh.GenerateMesh(map, scale);
        const terraintest::ReferenceMesh reference = BuildReferenceMesh(map, scale, mesh.wallHeight);
        const std::string label = "arbitrary field " + std::to_string(i);
        ExpectSameBuild(mesh, reference, label);
        const NormalComparison count = ExpectSameNormals(mesh, reference, map, label);
        total.mCompared += count.mCompared;
        total.mSkipped += count.mSkipped;
        if (HasFatalFailure())
        {
            return;
        }
    }
    // Values exactly at the iso level put edge nodes on grid nodes: these fields do meet flat vertices,
    // so the comparison above has exercised the exclusion, and compared the rest.
    EXPECT_GT(total.mSkipped, 0u);
    EXPECT_GT(total.mCompared, 10 * total.mSkipped);
}

TEST_F(MeshEquivalenceTest, FullySolidFieldMatchesTheReferenceBuild)
{
    game::MeshGenerator& mesh = NewMeshGenerator();
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{2, 2}, {3, 5}, {9, 9}})
    {
        const TerrainMap map(width, height, 1.0f);
        mesh.GenerateMesh(map, 1.0f);
        const terraintest::ReferenceMesh reference = BuildReferenceMesh(map, 1.0f, mesh.wallHeight);
        const std::string label = std::to_string(width) + "x" + std::to_string(height);
        ExpectSameBuild(mesh, reference, label);
        EXPECT_EQ(ExpectSameNormals(mesh, reference, map, label).mSkipped, 0u);
    }
}

} // namespace

// The region templates of the board cells, loaded from the game's asset files.

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "terrain/MeshGenerator.h"
#include "terrain/RegionGenerator.h"
#include "terrain/Stamp.h"
#include "tests/terrain/TerrainTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include <fstream>
#include <sstream>
#include <string>

namespace
{

using engine::GameObject;
using engine::Vector3;
using game::MeshGenerator;
using game::RegionGenerator;

constexpr float kCellSpacing = 4.5f;

struct TemplateCase
{
    const char* mName;
    bool mHasStamp;
};

class RegionTemplateTest : public terraintest::TerrainFixture,
                           public ::testing::WithParamInterface<TemplateCase>
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        for (const char* name :
             {"RegionPlate", "RegionPlateBufferx2", "RegionPlateBufferx3", "RegionPlateBufferx5",
              "RegionPlateMonster_1", "RegionStampEnemy", "RegionStampNormal", "RegionStampPlayer"})
        {
            const std::string path = std::string("Resources/Prefabs/Region/") + name + ".json";
            std::ifstream file(std::string(FORTDIG_ASSET_DIR) + "/" + path);
            ASSERT_TRUE(file.good()) << path;
            std::stringstream text;
            text << file.rdbuf();
            // Only the terrain of each template is tested here: the forts, plates and monsters the battle
            // puts in its children are the battle's (and tested there).
            nlohmann::json region = nlohmann::json::parse(text.str());
            if (region.contains("children"))
            {
                nlohmann::json& children = region["children"];
                for (auto it = children.begin(); it != children.end();)
                {
                    const bool battle = it->contains("prefab") || it->value("name", "") == "Plate";
                    it = battle ? children.erase(it) : it + 1;
                }
            }
            Files().Add(path, region.dump());
        }
    }

    /// An instance of template pName at pPosition, started.
    GameObject* Place(const std::string& pName, Vector3 pPosition)
    {
        engine::Handle<GameObject> prefab = engine::Resources::Load<GameObject>("Prefabs/Region/" + pName);
        if (!prefab)
        {
            return nullptr;
        }
        GameObject* region = engine::Instantiate(*prefab);
        region->GetTransform().SetPosition(pPosition);
        StepFrames(1);
        return region;
    }

    /// Smallest and largest world x and y of the surface of pRegion.
    static std::pair<engine::Vector2, engine::Vector2> SurfaceBounds(const GameObject& pRegion)
    {
        const auto& vertices = pRegion.GetComponent<MeshGenerator>()->Vertices();
        engine::Vector2 low(1e9f);
        engine::Vector2 high(-1e9f);
        const Vector3 at = pRegion.GetTransform().Position();
        for (const Vector3& v : vertices)
        {
            low = glm::min(low, engine::Vector2(v + at));
            high = glm::max(high, engine::Vector2(v + at));
        }
        return {low, high};
    }
};

TEST_P(RegionTemplateTest, StartsWithItsMeshesBuiltAndItsStampCut)
{
    const TemplateCase c = GetParam();
    GameObject* region = Place(c.mName, Vector3(-4.5f, 9.0f, 0.0f));
    ASSERT_NE(region, nullptr);
    auto* generator = region->GetComponent<RegionGenerator>();
    auto* mesh = region->GetComponent<MeshGenerator>();
    ASSERT_NE(generator, nullptr);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(generator->meshGenerator.Get(), mesh);
    ASSERT_EQ(generator->map.Width(), generator->width);
    ASSERT_EQ(generator->map.Height(), generator->height);
    ASSERT_NE(region->GetComponent<engine::MeshRenderer>(), nullptr);

    const auto& surface = region->GetComponent<engine::MeshFilter>()->GetMesh();
    ASSERT_NE(surface, nullptr);
    EXPECT_GT(surface->TriangleCount(), 0u);
    EXPECT_EQ(surface->Normals().size(), surface->VertexCount());

    engine::Transform* wallsObject = region->GetTransform().Find("Walls");
    ASSERT_NE(wallsObject, nullptr);
    auto* wallFilter = wallsObject->GetGameObject().GetComponent<engine::MeshFilter>();
    ASSERT_NE(wallFilter, nullptr);
    ASSERT_NE(wallsObject->GetGameObject().GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(mesh->walls.Get(), wallFilter);
    ASSERT_NE(wallFilter->GetMesh(), nullptr);
    EXPECT_GT(wallFilter->GetMesh()->TriangleCount(), 0u);
    EXPECT_EQ(wallFilter->GetMesh()->Normals().size(), wallFilter->GetMesh()->VertexCount());

    // The fort's site is the region centre: stamp regions open a pit there, which adds a second rim.
    const int cx = generator->width / 2;
    const int cy = generator->height / 2;
    engine::Transform* stamp = region->GetTransform().Find("Stamp");
    if (c.mHasStamp)
    {
        ASSERT_NE(stamp, nullptr);
        ASSERT_NE(stamp->GetGameObject().GetComponent<game::Stamp>(), nullptr);
        EXPECT_EQ(stamp->LocalPosition(), Vector3(0.0f));
        EXPECT_LT(generator->map(cx, cy), 0.7f);
        EXPECT_EQ(mesh->Outlines().Count(), 2u);
        // The map and its stamp's cut, built once when first read.
        EXPECT_EQ(mesh->BuildCount(), 1u);
    }
    else
    {
        EXPECT_EQ(stamp, nullptr);
        EXPECT_EQ(generator->map(cx, cy), 1.0f);
        EXPECT_EQ(mesh->Outlines().Count(), 1u);
    }
}

TEST_P(RegionTemplateTest, SolidAreaMeetsTheNeighbouringCells)
{
    const TemplateCase c = GetParam();
    GameObject* left = Place(c.mName, Vector3(0.0f));
    GameObject* right = Place("RegionPlate", Vector3(kCellSpacing, 0.0f, 0.0f));
    GameObject* above = Place("RegionPlate", Vector3(0.0f, kCellSpacing, 0.0f));
    ASSERT_TRUE(left != nullptr && right != nullptr && above != nullptr);
    const RegionGenerator& g = *left->GetComponent<RegionGenerator>();

    // The solid nodes are x = 1 .. width - 2, spaced `scale` apart around the centre, and the surface
    // reaches 0.3 * scale beyond the outermost of them (the edge node where the field falls from 1 to 0
    // crosses 0.7 three tenths of the way out). So one region's solid width is
    //     scale * ((width - 3) + 2 * 0.3) = scale * (width - 2.4),
    // and neighbours 4.5 apart meet when that equals 4.5. The templates use 42 nodes a side:
    //     scale = 4.5 / (42 - 2.4) = 4.5 / 39.6 = 5 / 44 = 0.11363636...
    // 42 nodes over 4.5 units give 0.114 units a square, about 12 squares across a tunnel of 1.4 units.
    EXPECT_GE(g.width, 40);
    EXPECT_LE(g.width, 50);
    EXPECT_EQ(g.height, g.width);
    EXPECT_NEAR(g.scale * (static_cast<float>(g.width) - 2.4f), kCellSpacing, 1e-4f);

    const auto [leftLow, leftHigh] = SurfaceBounds(*left);
    const auto [rightLow, rightHigh] = SurfaceBounds(*right);
    const auto [aboveLow, aboveHigh] = SurfaceBounds(*above);
    EXPECT_NEAR(leftHigh.x - leftLow.x, kCellSpacing, 1e-4f);
    EXPECT_NEAR(leftHigh.y - leftLow.y, kCellSpacing, 1e-4f);
    EXPECT_NEAR(leftHigh.x, rightLow.x, 1e-4f);
    EXPECT_NEAR(leftHigh.y, aboveLow.y, 1e-4f);
    EXPECT_NEAR(leftLow.x, -kCellSpacing / 2, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, RegionTemplateTest,
    ::testing::Values(TemplateCase{"RegionPlate", false}, TemplateCase{"RegionPlateBufferx2", false},
                      TemplateCase{"RegionPlateBufferx3", false}, TemplateCase{"RegionPlateBufferx5", false},
                      TemplateCase{"RegionPlateMonster_1", false}, TemplateCase{"RegionStampEnemy", true},
                      TemplateCase{"RegionStampNormal", true}, TemplateCase{"RegionStampPlayer", true}),
    [](const auto& pInfo) { return std::string(pInfo.param.mName); });

} // namespace

// Each map theme paints the shipped board in its own colours: the surface and walls of every region and
// the tunnel floor under the board.

#include "battle/map/MapManager.h"
#include "battle/map/TerrainTheme.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/flow/GameManager.h"
#include "storage/PlayerData.h"
#include "terrain/MeshGenerator.h"
#include "terrain/RegionGenerator.h"
#include "tests/battle/BattleFixture.h"
#include "tests/testing/SceneObjects.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace game;
using battletest::ShippedBattleFixture;

namespace
{

/// "#RRGGBB" as the prefab reader makes it.
Color Hex(const std::string& pHex)
{
    // The argument is the index of the first of two hex digits. The '#' takes index 0, so the
    // channels start at 1, 3 and 5: "7B" is 123, and 123 / 255 is about 0.482. A text that is too
    // short makes substr or stoi throw.
    const auto channel = [&pHex](std::size_t pAt)
    { return static_cast<float>(std::stoi(pHex.substr(pAt, 2), nullptr, 16)) / 255.0f; };
    return {channel(1), channel(3), channel(5), 1.0f};
}

float Luminance(Color pColor)
{
    // These are the Rec. 709 weights, which add up to 1. They are applied to the stored values
    // without gamma decoding, which is enough for telling darker from lighter.
    return 0.2126f * pColor.r + 0.7152f * pColor.g + 0.0722f * pColor.b;
}

struct ThemeCase
{
    int mLevel;
    int mMap;
    const char* mArt;
    const char* mSurface;
    const char* mWall;
    const char* mFloor;
};

// Five levels make one map.
constexpr ThemeCase kThemes[] = {
    {1, 0, "MapForest", "#7BC67E", "#4E8F51", "#3B3024"},
    {6, 1, "MapIceAge", "#DDEFF7", "#8FB3C9", "#44586A"},
    {11, 2, "MapDesert", "#E3C58A", "#B8894A", "#6B4E2A"},
};

class TerrainThemeShippedTest : public ShippedBattleFixture
{
};

} // namespace

TEST_F(TerrainThemeShippedTest, EveryRegionWallAndTheFloorOfALevelTakeItsMapsColours)
{
    // The scene has to be registered under its index before LoadScene can be asked for it.
    GetEngine().RegisterScene(2, "Scenes/Battle");
    for (const ThemeCase& theme : kThemes)
    {
        SCOPED_TRACE(theme.mArt);
        PlayerData::Instance().SetLevel(theme.mLevel);
        ASSERT_TRUE(GetEngine().LoadScene(2));
        // The scene's own controller goes before the board is built, so it takes no part in the
        // frame stepped below.
        testing_support::RemoveRootObjects("BattleController");
        ASSERT_TRUE(BuildBoard());
        StepFrames(1);
        ASSERT_EQ(GameManager::Instance().CurrentMapID(), theme.mMap);
        const MapManager* map = MapManager::Instance();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->regions.size(), 15u + 48u);
        // Counted to make sure that the loop really checked a wall for each of the 15 + 48 = 63
        // regions.
        int walls = 0;
        for (const Handle<RegionGenerator>& region : map->regions)
        {
            ASSERT_TRUE(region);
            const GameObject& object = region->GetGameObject();
            const auto* surface = object.GetComponent<MeshRenderer>();
            ASSERT_NE(surface, nullptr) << object.Name();
            EXPECT_EQ(surface->mColor, Hex(theme.mSurface)) << object.Name();
            const auto* mesh = object.GetComponent<MeshGenerator>();
            ASSERT_TRUE(mesh != nullptr && mesh->walls) << object.Name();
            const auto* wall = mesh->walls->GetComponent<MeshRenderer>();
            ASSERT_NE(wall, nullptr) << object.Name();
            EXPECT_EQ(wall->mColor, Hex(theme.mWall)) << object.Name();
            ++walls;
        }
        EXPECT_EQ(walls, 63);
        ASSERT_TRUE(map->mMapTrans);
        // A single child means that no art from the previously loaded theme is left beside this
        // one.
        ASSERT_EQ(map->mMapTrans->ChildCount(), 1);
        const Transform* ground = map->mMapTrans->GetChild(0)->Find("Ground");
        ASSERT_NE(ground, nullptr);
        const auto* floor = ground->GetGameObject().GetComponent<MeshRenderer>();
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(floor->mColor, Hex(theme.mFloor));
    }
}

TEST_F(TerrainThemeShippedTest, ThemesDifferAndTunnelsGetDarkerTowardsTheFloor)
{
    // These pointers are used after the loop's handles are gone, so the test relies on loaded
    // prefabs staying in memory.
    std::vector<const TerrainTheme*> themes;
    for (const ThemeCase& theme : kThemes)
    {
        // The map number is padded to two digits, so map 1 loads "Prefabs/MapBattle/Map01".
        const Handle<GameObject> art =
            Resources::Load<GameObject>(fmt::format("Prefabs/MapBattle/Map{:02d}", theme.mMap));
        ASSERT_TRUE(art);
        const auto* loaded = art->GetComponent<TerrainTheme>();
        ASSERT_NE(loaded, nullptr) << theme.mArt;
        EXPECT_TRUE(loaded->mFloor) << theme.mArt << ": the floor sheet is named";
        themes.push_back(loaded);
    }
    for (std::size_t i = 0; i < themes.size(); ++i)
    {
        SCOPED_TRACE(kThemes[i].mArt);
        const TerrainTheme& theme = *themes[i];
        // Together the two checks order the colours from surface over wall to floor, lightest
        // first.
        EXPECT_GT(Luminance(theme.mSurfaceColor), Luminance(theme.mWallColor));
        EXPECT_GT(Luminance(theme.mWallColor), Luminance(theme.mFloorColor));
        // Comparing only with earlier themes takes each pair once, three pairs for three themes.
        // Floors may be alike; only surfaces and walls must differ.
        for (std::size_t j = 0; j < i; ++j)
        {
            EXPECT_NE(theme.mSurfaceColor, themes[j]->mSurfaceColor) << kThemes[j].mArt;
            EXPECT_NE(theme.mWallColor, themes[j]->mWallColor) << kThemes[j].mArt;
        }
    }
}

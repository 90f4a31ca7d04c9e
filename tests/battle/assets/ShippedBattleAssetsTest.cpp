/*
 * Loads the game's own resources and checks that they hold what the battle code looks up by path,
 * component, tag or child name. The prefab tests go through one loader, which ties an error line
 * in the log to the path just asked for. The level test parses the designed level strings without
 * building them, and the scene test then builds boards for chosen levels and steps one frame.
 * GameConfig supplies the skin lists, the map total and the levels, so new entries there are
 * covered without a change here.
 */
#include "battle/digging/Digger.h"
#include "battle/forts/FortBase.h"
#include "battle/forts/FortModel.h"
#include "battle/hud/HUDFort.h"
#include "battle/map/MapManager.h"
#include "battle/plates/SetBuffer.h"
#include "battle/units/SoldierBase.h"
#include "battle/units/SoldierMonster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "storage/GameConfig.h"
#include "storage/LevelString.h"
#include "storage/PlayerData.h"
#include "terrain/RegionGenerator.h"
#include "tests/battle/BattleFixture.h"
#include "tests/testing/SceneObjects.h"
#include "ui/effects/AutoDestroy.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using battletest::ShippedBattleFixture;

namespace
{

// These names are path segments in the fort and soldier folders, so the spelling has to match the
// folders exactly.
const char* const kTypes[] = {"Infantry", "Tank", "Tower"};
// The last segment of a fort, soldier or monster skin path, which is why the neutral camp appears
// under the name Empty.
const char* const kCamps[] = {"Empty", "Blue", "Red"};

class ShippedBattleAssetsTest : public ShippedBattleFixture
{
protected:
    /// The prefab at pPath, loaded without an error line.
    const GameObject* Load(const std::string& pPath)
    {
        // The log is emptied first so that an error found two steps later can only come from this
        // load.
        Logs().Clear();
        const Handle<GameObject> prefab = Resources::Load<GameObject>(pPath);
        EXPECT_TRUE(prefab) << pPath;
        // The streamed message is evaluated only when the expectation fails, so taking element 0
        // never happens on an empty list.
        EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty())
            << pPath << ": " << Logs().Texts(LogLevel::Error)[0];
        // EXPECT does not stop the test, so a failed load still arrives here and hands back null.
        // Callers assert on the pointer before they use it.
        return prefab.Get();
    }
};

} // namespace

// Walks type by camp by skin. A prefab that fails to load ends the test through ASSERT, because
// the checks after it dereference the pointer, while a wrong property is only reported and the
// walk goes on.
TEST_F(ShippedBattleAssetsTest, EveryFortAndUnitOfEveryTypeSkinAndCampLoadsAsTheCodeNeedsIt)
{
    const GameConfig& config = GameConfig::Instance();
    for (const char* type : kTypes)
    {
        for (const char* camp : kCamps)
        {
            for (const int skin : config.AllFortSkin)
            {
                // The skin number is padded to two digits: type Tank, skin 3 and camp Blue give
                // Prefabs/Fort/Tank/Skin03/Blue.
                const std::string path = fmt::format("Prefabs/Fort/{}/Skin{:02d}/{}", type, skin, camp);
                const GameObject* fort = Load(path);
                ASSERT_NE(fort, nullptr);
                EXPECT_NE(fort->GetComponent<FortModel>(), nullptr) << path;
                EXPECT_EQ(fort->GetTransform().ChildCount(), 3) << path << ": one look per level";
            }
            for (const int skin : config.AllSoldierSkin)
            {
                const std::string path = fmt::format("Prefabs/Soldier/{}/Skin{:02d}/{}", type, skin, camp);
                const GameObject* soldier = Load(path);
                ASSERT_NE(soldier, nullptr);
                EXPECT_EQ(soldier->Tag(), "Charactor") << path;
                const SoldierBase* unit = soldier->GetComponent<SoldierBase>();
                ASSERT_NE(unit, nullptr) << path;
                // Infantry is expected under the Tank and Tower folders too, so the folder's type
                // must not be carried over into this field.
                EXPECT_EQ(unit->SodierType, SoldierType::Infantry) << path;
                EXPECT_GT(unit->MoveSpeed, 0.0f) << path;
                EXPECT_GE(unit->Damage, 1) << path;
                EXPECT_TRUE(unit->DeathEffect) << path;
                EXPECT_NE(soldier->GetComponent<Collider>(), nullptr) << path;
            }
        }
    }
    for (const int skin : config.AllMonsterSkin)
    {
        for (const char* camp : kCamps)
        {
            // Monster skins have no type folder. The result is only compared with null, so EXPECT
            // is enough and the remaining skins are still tried.
            EXPECT_NE(Load(fmt::format("Prefabs/Monster/Skin{:02d}/{}", skin, camp)), nullptr);
        }
    }
    // The unit component is asked of this one prefab, while the skin prefabs above need only load.
    const GameObject* monster = Load("Prefabs/Monster/Monster");
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->Tag(), "Charactor");
    const SoldierMonster* unit = monster->GetComponent<SoldierMonster>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->SodierType, SoldierType::Monster);
    EXPECT_TRUE(unit->mModelTrans && unit->DeathEffect && unit->AttackEffect);
}

TEST_F(ShippedBattleAssetsTest, CellsEffectsMarkersAndTheDiggerHoldWhatTheBattleLooksFor)
{
    for (const char* stamp : {"RegionStampEnemy", "RegionStampNormal", "RegionStampPlayer"})
    {
        const GameObject* region = Load(fmt::format("Prefabs/Region/{}", stamp));
        ASSERT_NE(region, nullptr);
        const FortBase* fort = region->GetComponentInChildren<FortBase>(true);
        ASSERT_NE(fort, nullptr) << stamp;
        EXPECT_EQ(fort->Tag(), "Barrack") << stamp;
        // The child is found by its name, so renaming it in a stamp breaks the lookup even if the
        // object itself is intact.
        EXPECT_NE(fort->GetTransform().Find("ModelTrans"), nullptr) << stamp;
        EXPECT_NE(fort->GetComponent<Collider>(), nullptr) << stamp;
    }
    // The number appears twice in each plate, in the file name and in RandomNumber, and the two
    // must agree: RegionPlateBufferx3 has to hold 3.
    for (const int number : {2, 3, 5})
    {
        const GameObject* region = Load(fmt::format("Prefabs/Region/RegionPlateBufferx{}", number));
        ASSERT_NE(region, nullptr);
        const SetBuffer* plate = region->GetComponentInChildren<SetBuffer>(true);
        ASSERT_NE(plate, nullptr) << number;
        EXPECT_EQ(plate->RandomNumber, number);
        EXPECT_NE(plate->GetComponent<Collider>(), nullptr) << number;
    }
    const GameObject* monsterPlate = Load("Prefabs/Region/RegionPlateMonster_1");
    ASSERT_NE(monsterPlate, nullptr);
    EXPECT_NE(monsterPlate->GetComponentInChildren<SoldierMonster>(true), nullptr);
    for (const char* effect : {"AddEffect", "BarrackEffect", "FX_Change", "SoldierDeath", "MonsterAttack"})
    {
        const GameObject* prefab = Load(fmt::format("Prefabs/Effect/{}", effect));
        ASSERT_NE(prefab, nullptr);
        EXPECT_NE(prefab->GetComponent<AutoDestroy>(), nullptr) << effect << " must remove itself";
    }
    EXPECT_NE(Load("Prefabs/Points/RoadPoint"), nullptr);
    const GameObject* digger = Load("Prefabs/Digger");
    ASSERT_NE(digger, nullptr);
    ASSERT_NE(digger->GetComponent<Digger>(), nullptr);
    EXPECT_TRUE(digger->GetComponent<Digger>()->DiggingFx);
    // Map numbers start at 0, so a total of 3 would ask for Map00, Map01 and Map02.
    for (int map = 0; map < GameConfig::Instance().TotalMap; ++map)
    {
        EXPECT_NE(Load(fmt::format("Prefabs/MapBattle/Map{:02d}", map)), nullptr);
    }
}

TEST_F(ShippedBattleAssetsTest, TheDesignedLevelsAreUsableAndStartGently)
{
    GameConfig& config = GameConfig::Instance();
    config.LoadLevelData();
    ASSERT_TRUE(config.mLevelList);
    const std::vector<std::string>& levels = *config.mLevelList;
    ASSERT_GE(levels.size(), 20u);
    // Collects the ids over all levels together, as a single level need not use each kind of cell.
    std::set<int> ids;
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        SCOPED_TRACE(fmt::format("level {}", i + 1));
        const LevelCells cells = ParseLevelString(levels[i]);
        // A level that does not parse ends the test, since its cell lists mean nothing then.
        // Warnings are reported and the remaining checks still run.
        ASSERT_TRUE(cells.mError.empty()) << cells.mError;
        EXPECT_TRUE(cells.mWarnings.empty()) << cells.mWarnings.front();
        int blue = 0;
        int red = 0;
        // mIds, mAmounts and mCells are read in parallel: index c is the same cell in each.
        for (std::size_t c = 0; c < cells.mIds.size(); ++c)
        {
            ids.insert(cells.mIds[c]);
            // The conditional applies to the whole && expression, so a 103 cell with amount 0 adds
            // nothing and does not count as a usable blue fort.
            blue += cells.mIds[c] == 103 && cells.mAmounts[c] >= 1 ? 1 : 0;
            red += cells.mIds[c] == 101 && cells.mAmounts[c] >= 1 ? 1 : 0;
            // The label is the text before the first comma. Without a comma, find gives npos and
            // substr takes the whole cell, so only an empty cell or one that begins with a comma
            // fails.
            EXPECT_FALSE(cells.mCells[c].substr(0, cells.mCells[c].find(',')).empty())
                << "every cell has a label";
        }
        EXPECT_GE(blue, 1);
        EXPECT_GE(red, 1);
    }
    // Equality works both ways: an id no level uses fails, and so does an id outside this set.
    EXPECT_EQ(ids, (std::set<int>{101, 102, 103, 104, 201, 202, 203, 301})) << "every cell id is used";

    // Level 1 is the first lesson: a blue fort stronger than the neutral and the red fort together,
    // so the player can take the neutral one first and then win two roads against one.
    const LevelCells first = ParseLevelString(levels[0]);
    // Groups the amounts by id, leaving out 104. The size is asserted before operator[] is used,
    // because that operator would itself insert a missing id and raise the count.
    std::map<int, std::vector<int>> forts;
    for (std::size_t c = 0; c < first.mIds.size(); ++c)
    {
        if (first.mIds[c] != 104)
        {
            forts[first.mIds[c]].push_back(first.mAmounts[c]);
        }
    }
    ASSERT_EQ(forts.size(), 3u);
    ASSERT_EQ(forts[103].size(), 1u);
    ASSERT_EQ(forts[102].size(), 1u);
    ASSERT_EQ(forts[101].size(), 1u);
    // The comparison is strict: with 5 neutral and 5 red troops, blue needs at least 11.
    EXPECT_GT(forts[103][0], forts[102][0] + forts[101][0]);
}

TEST_F(ShippedBattleAssetsTest, TheBattleSceneBuildsALevelWithLabelledForts)
{
    GetEngine().RegisterScene(2, "Scenes/Battle");
    for (const int level : {1, 9, 1000})
    {
        SCOPED_TRACE(level);
        // The level is chosen before the scene loads and the board is built, so both steps see the
        // new value.
        PlayerData::Instance().SetLevel(level);
        Logs().Clear();
        ASSERT_TRUE(GetEngine().LoadScene(2));
        // Taken out before the board is built and the frame runs, so no controller is present to
        // act during either step.
        testing_support::RemoveRootObjects("BattleController");
        ASSERT_TRUE(BuildBoard());
        StepFrames(1);
        EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty()) << Logs().Texts(LogLevel::Error)[0];
        const MapManager* map = MapManager::Instance();
        ASSERT_NE(map, nullptr);
        // The same 63 regions are expected for all three levels, so the board's size must not
        // depend on the level.
        EXPECT_EQ(map->regions.size(), 15u + 48u);
        if (level == 1)
        {
            // These match the three forts that the level string test finds in level 1 once the 104
            // cells are left out.
            ASSERT_EQ(map->FortList().size(), 3u);
        }
        for (const Handle<FortBase>& fort : map->FortList())
        {
            EXPECT_TRUE(fort->mHUD) << "every fort has its label";
            EXPECT_TRUE(fort->mModel) << "and its model";
        }
    }
}

TEST_F(ShippedBattleAssetsTest, EveryFortModelBurstsInItsCampsLightColourWhenCaptured)
{
    // Each camp's path segment is paired with its colour in bytes, and both drive the loop below.
    const std::pair<const char*, Color32> light[] = {{"Empty", {0xE0, 0xE0, 0xE0, 0xFF}},
                                                     {"Blue", {0x8A, 0xB8, 0xF7, 0xFF}},
                                                     {"Red", {0xF4, 0xA3, 0xA3, 0xFF}}};
    for (const char* type : kTypes)
    {
        for (const auto& [camp, colour] : light)
        {
            const std::string path = fmt::format("Prefabs/Fort/{}/Skin01/{}", type, camp);
            const GameObject* model = Load(path);
            ASSERT_NE(model, nullptr);
            const FortModel* look = model->GetComponent<FortModel>();
            ASSERT_NE(look, nullptr) << path;
            // mCaptureBurst is itself a resource path, so it passes through the same loader and a
            // stale path shows up as a failed load.
            const GameObject* burst = Load(look->mCaptureBurst);
            ASSERT_NE(burst, nullptr) << path;
            const ParticleSystem* particles = burst->GetComponent<ParticleSystem>();
            ASSERT_NE(particles, nullptr) << look->mCaptureBurst;
            // Particle channels run from 0 to 1 and are scaled to bytes here. Half a step either
            // way absorbs float rounding: for 0x8A, which is 138, anything from 137.5 to 138.5
            // passes.
            EXPECT_NEAR(particles->mColor.r * 255.0f, colour.r, 0.5f) << path;
            EXPECT_NEAR(particles->mColor.g * 255.0f, colour.g, 0.5f) << path;
            EXPECT_NEAR(particles->mColor.b * 255.0f, colour.b, 0.5f) << path;
        }
    }
}

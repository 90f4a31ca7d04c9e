/*
 * Pins down how a battle map is laid out and how it reacts afterwards, by building maps in a test
 * engine and inspecting the scene objects that result. Many tests write a level document, build a
 * map from it and turn object positions back into grid cells, the play area being columns -1 to 1
 * and rows -2 to 2. Others drive a map directly through camp changes, troop totals and moving
 * diggers. Objects and logs are shared by the whole scene, so a test that lays several boards
 * destroys the old objects or restarts the engine in between.
 */
#include "battle/map/MapManager.h"
#include "battle/forts/FortBase.h"
#include "battle/level/ExcelAnalysis.h"
#include "battle/match/MatchServices.h"
#include "battle/plates/SetBuffer.h"
#include "battle/units/SoldierMonster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "game/flow/GameManager.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "terrain/MeshGenerator.h"
#include "terrain/RegionGenerator.h"
#include "tests/battle/BattleFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

using namespace engine;
using namespace game;
using battletest::BattleFixture;

namespace
{

// The builders put the level document in place before the ExcelAnalysis component is added and
// Init runs, so whichever of them reads it finds the test's text. The map reference they return
// must not be used after a Restart or after its object is destroyed.
class MapManagerTest : public BattleFixture
{
protected:
    /// Fifteen cells: pCells for the first ones, plain terrain for the rest.
    static std::string LevelString(const std::vector<std::string>& pCells)
    {
        std::string text;
        // The loop bound is fixed, so cells past the fifteenth are dropped and missing ones are
        // filled in. Two cells given make "a;b;g,104,0;..." with thirteen fillers and no trailing
        // separator.
        for (int i = 0; i < 15; ++i)
        {
            // The filler is wrapped in std::string so that both branches share a type and the
            // separator, a plain character pointer, can be added in front.
            text += (i == 0 ? "" : ";") + (i < static_cast<int>(pCells.size())
                                               ? pCells[static_cast<std::size_t>(i)]
                                               : std::string("g,104,0"));
        }
        return text;
    }
    /// Makes pLevel the document's only level and builds it on a new map.
    MapManager& Build(const std::string& pLevel)
    {
        // The level text goes between JSON quotes without escaping, so it must hold no quote or
        // backslash.
        Files().Add("Resources/LevelData.json", "{\"LevelData\": [\"" + pLevel + "\"]}");
        NewObject("Level")->AddComponent<ExcelAnalysis>();
        MapManager& map = NewMap();
        map.Init(MatchServices::Live());
        return map;
    }
    /// Builds a random level (the document has none) on a new map.
    MapManager& BuildRandom()
    {
        // An empty list is a valid document without a level for the current number, which makes
        // Init fall back to a random layout.
        Files().Add("Resources/LevelData.json", R"({"LevelData": []})");
        NewObject("Level")->AddComponent<ExcelAnalysis>();
        MapManager& map = NewMap();
        map.Init(MatchServices::Live());
        return map;
    }
    // Inverts the cell layout by dividing by the plate spacing and rounding to the nearest whole
    // cell. With a spacing of 4.5, a position of (4.5, 9) is cell (1, 2). Rounding tolerates an
    // offset below half a cell: x = 5.5 gives 1.22 and still lands in column 1.
    static GridCell CellOf(const MapManager& pMap, const Transform& pTransform)
    {
        const Vector3 at = pTransform.Position();
        return {static_cast<int>(std::lround(at.x / pMap.PlatePosOffset.x)),
                static_cast<int>(std::lround(at.y / pMap.PlatePosOffset.y))};
    }
};

} // namespace

// The table agrees with map = ((level - 1) / 5) % total and next = (map + 1) % total. Level 11 of
// three maps gives 10 / 5 = 2, and the next map wraps round to 0; with a single map the next one
// is that map again.
TEST_F(MapManagerTest, FiveLevelsMakeOneMapAndTheMapsCycle)
{
    struct Case
    {
        int mLevel;
        int mTotalMap;
        int mMap;
        int mNext;
    };
    const Case cases[] = {{1, 3, 0, 1},  {5, 3, 0, 1},  {6, 3, 1, 2},  {11, 3, 2, 0},
                          {16, 3, 0, 1}, {16, 4, 3, 0}, {31, 3, 0, 1}, {1, 1, 0, 0}};
    for (const Case& c : cases)
    {
        PlayerData::Instance().SetLevel(c.mLevel);
        GameConfig::Instance().TotalMap = c.mTotalMap;
        EXPECT_EQ(GameManager::Instance().CurrentMapID(), c.mMap) << c.mLevel << " of " << c.mTotalMap;
        EXPECT_EQ(GameManager::Instance().NextMapID(), c.mNext) << c.mLevel << " of " << c.mTotalMap;
    }
    // Names come from the texts; a map past the three themes has none.
    EXPECT_EQ(GameManager::MapName(0), "Forest");
    EXPECT_EQ(GameManager::MapName(1), "IceAge");
    EXPECT_EQ(GameManager::MapName(2), "Desert");
    // Level 16 of four maps is map 3, the first index without a name, so the current name must
    // come back empty instead of failing.
    PlayerData::Instance().SetLevel(16);
    GameConfig::Instance().TotalMap = 4;
    EXPECT_EQ(GameManager::Instance().CurrentMapID(), 3);
    EXPECT_EQ(GameManager::Instance().CurrentMapName(), "");
}

TEST_F(MapManagerTest, TheWinnerHoldsEveryFortThatIsNotEmpty)
{
    struct Case
    {
        const char* mName;
        std::vector<FortCamp> mCamps;
        // No value means that nobody may be announced.
        std::optional<FortCamp> mWinner;
    };
    using enum FortCamp;
    const Case cases[] = {
        {"blue alone among neutrals", {Blue, Empty, Blue, Empty, Empty, Empty, Empty}, Blue},
        {"red alone", {Red, Red}, Red},
        {"both camps", {Blue, Red, Empty}, std::nullopt},
        {"all neutral", {Empty, Empty}, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Each case gets its own map, since a map's winner is worked out from the forts registered
        // with it.
        MapManager& map = NewMap();
        std::vector<FortCamp> announced;
        map.DelWinnerOut = [&announced](FortCamp pCamp) { announced.push_back(pCamp); };
        float x = 0.0f;
        for (const FortCamp camp : c.mCamps)
        {
            // The assignment inside the initialiser moves x on for each fort, so they stand at 10,
            // 20, 30 and so on and never share a place.
            NewFort(camp, 5, {x += 10.0f, 0, 0}, &map);
        }
        EXPECT_TRUE(announced.empty()) << "nothing is announced before a fort changes camp";
        // The switch is signalled by hand; no fort really changes camp, so the verdict depends
        // only on the camps the forts were created with.
        map.OnFortCampSwitch();
        if (c.mWinner)
        {
            EXPECT_THAT(announced, ::testing::ElementsAre(*c.mWinner));
        }
        else
        {
            EXPECT_TRUE(announced.empty());
        }
        // The map and its forts are removed at once, not at the end of a frame, so that the next
        // case starts with none of them in the scene.
        Object::DestroyImmediate(&map.GetGameObject());
        for (FortBase* fort : FindObjectsOfType<FortBase>(true))
        {
            Object::DestroyImmediate(&fort->GetGameObject());
        }
    }
}

TEST_F(MapManagerTest, TroopsAreReportedByCampInOrderOfFirstAppearance)
{
    MapManager& map = NewMap();
    std::vector<std::vector<std::pair<FortCamp, int>>> reports;
    // Each report is copied, because the totals passed in are only a reference for the length of
    // the call.
    map.DelTroopsChanged = [&reports](const CampTotals& pTotals) { reports.push_back(pTotals.mEntries); };
    NewFort(FortCamp::Red, 7, {0, 0, 0}, &map);
    NewFort(FortCamp::Empty, 3, {10, 0, 0}, &map);
    NewFort(FortCamp::Red, 5, {20, 0, 0}, &map);
    NewFort(FortCamp::Blue, 4, {30, 0, 0}, &map);
    // Drops whatever was reported while the forts were being added, so that the single report
    // counted below comes from ActiveAllFort.
    reports.clear();
    map.ActiveAllFort(true);
    ASSERT_EQ(reports.size(), 1u);
    // Red comes first because its fort was added first, and its two forts are summed into one
    // entry: 7 + 5 = 12. Neutral forts are reported as well.
    EXPECT_THAT(reports[0],
                ::testing::ElementsAre(std::pair{FortCamp::Red, 12}, std::pair{FortCamp::Empty, 3},
                                       std::pair{FortCamp::Blue, 4}));
    // Stopping the forts reports nothing.
    map.ActiveAllFort(false);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(MapManagerTest, TheGroundRingSurroundsTheFifteenCells)
{
    // A half-width of 3 gives 7 columns and one of 4 gives 9. Over nine rows, less the 15 play
    // cells, that leaves 63 - 15 = 48 and 81 - 15 = 66 blocks.
    for (const int halfX : {3, 4})
    {
        SCOPED_TRACE(halfX);
        Files().Add("Resources/LevelData.json", R"({"LevelData": []})");
        MapManager& map = NewMap();
        // The width has to be set before DrawMapper, which lays the ring from it.
        map.Plate_Arix_X = halfX;
        map.DrawMapper();
        Transform* ground = map.GetTransform().Find("Terrains/Ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->ChildCount(), halfX == 3 ? 48 : 66);
        std::set<GridCell> cells;
        for (Transform* block : ground->Children())
        {
            const GridCell cell = CellOf(map, *block);
            // A block inside columns -1 to 1 and rows -2 to 2 would overlap the play area.
            EXPECT_FALSE(cell.first >= -1 && cell.first <= 1 && cell.second >= -2 && cell.second <= 2);
            cells.insert(cell);
        }
        // The set merges equal cells, so two blocks on one cell would make it smaller than the
        // child count.
        EXPECT_EQ(cells.size(), static_cast<std::size_t>(ground->ChildCount())) << "one block per cell";
        Object::DestroyImmediate(&map.GetGameObject());
        // Regions still in the scene after the map is gone are removed too, so that the second
        // width starts clean.
        for (RegionGenerator* region : FindObjectsOfType<RegionGenerator>(true))
        {
            Object::DestroyImmediate(&region->GetGameObject());
        }
    }
}

TEST_F(MapManagerTest, GroundBlocksStandAtThePlatesOwnPositionPlusTheirCellsOffset)
{
    // The replacement prefab has to be in place before the map is built. Its position is uneven on
    // purpose in all three axes, so that a lost or swapped component shows up in the checks.
    Files().Add("Resources/Prefabs/Region/RegionPlate.json",
                R"({"transform": {"position": [1, -0.5, 0.25]},
                    "components": [{"type": "RegionGenerator", "scale": 0.5, "width": 10, "height": 10},
                                   {"type": "MeshGenerator"}, {"type": "MeshFilter"}]})");
    MapManager& map = BuildRandom();
    Transform* ground = map.GetTransform().Find("Terrains/Ground");
    ASSERT_NE(ground, nullptr);
    ASSERT_EQ(ground->ChildCount(), 48);
    const Vector3 own(1.0f, -0.5f, 0.25f);
    for (Transform* block : ground->Children())
    {
        const Vector3 at = block->Position();
        // The prefab's own offset of (1, -0.5) is well below half a cell, so CellOf still finds
        // the right cell: a block of column 2 stands at x = 10, and 10 / 4.5 = 2.22 rounds to 2.
        const Vector3 cell = map.CellCenter(CellOf(map, *block));
        // Offsets are added in float, hence the tolerance; the forts below have nothing added and
        // are compared exactly.
        EXPECT_NEAR(at.x, cell.x + own.x, 1e-4f);
        EXPECT_NEAR(at.y, cell.y + own.y, 1e-4f);
        EXPECT_NEAR(at.z, own.z, 1e-4f);
    }
    // The play-area cells stand at their cell centres, whatever the resource's own position.
    for (const Handle<FortBase>& fort : map.FortList())
    {
        const Vector3 at = fort->GetTransform().Position();
        EXPECT_EQ(at, map.CellCenter(CellOf(map, fort->GetTransform()))) << at.x << ", " << at.y;
    }
}

TEST_F(MapManagerTest, ADesignedLevelPlacesEachCellInRowOrder)
{
    // Each cell reads as a label, an id and an amount. Cells run left to right from the top row,
    // so cell 0 is at (-4.5, 9), cell 2 at (4.5, 9) and cell 7 at the origin. Six fillers complete
    // the fifteen.
    MapManager& map = Build(LevelString({"tl,103,12", "x,102,8", "x,101,30", "x,201,0", "x,202,0", "x,203,0",
                                         "x,301,25", "x,104,0", "x,103,0"}));
    const std::vector<Handle<FortBase>>& forts = map.FortList();
    // The monster plate holds a free monster and the last player stamp has no troops: three forts.
    ASSERT_EQ(forts.size(), 3u);
    // The fort list follows cell order, which is what lets the indices be tied to cells 0, 1 and
    // 2.
    EXPECT_EQ(forts[0]->Camp(), FortCamp::Blue);
    EXPECT_EQ(forts[0]->Troops(), 12);
    EXPECT_EQ(forts[0]->GetTransform().Position(), Vector3(-4.5f, 9.0f, 0.0f));
    EXPECT_EQ(forts[1]->Camp(), FortCamp::Empty);
    EXPECT_EQ(forts[2]->Camp(), FortCamp::Red);
    EXPECT_EQ(forts[2]->Troops(), 30);
    EXPECT_EQ(forts[2]->GetTransform().Position(), Vector3(4.5f, 9.0f, 0.0f));

    // 301 with monsters out: a free neutral monster with the cell's hit points.
    const std::vector<SoldierMonster*> monsters = FindObjectsOfType<SoldierMonster>(true);
    ASSERT_EQ(monsters.size(), 1u);
    EXPECT_EQ(monsters[0]->Camp(), FortCamp::Empty);
    EXPECT_EQ(monsters[0]->SoldierHP, 25);
    // Building the level only places the monster; it is not yet active.
    EXPECT_FALSE(monsters[0]->mActive);

    // Cell 7 is the centre; cell 8 (103 with amount 0) is a player stamp without a fort.
    const auto children = [&map](const char* pPath) { return map.GetTransform().Find(pPath)->ChildCount(); };
    EXPECT_EQ(children("Terrains/Player"), 2);
    EXPECT_EQ(children("Terrains/Enemy"), 1);
    // One neutral fort, three plates with ids 201 to 203, one monster cell and seven plain cells
    // (cell 7 and the six fillers) make 12. With two player stamps and one enemy stamp that
    // accounts for all 15 cells.
    EXPECT_EQ(children("Terrains/Plate"), 1 + 3 + 1 + 7);
    std::vector<int> plates;
    for (SetBuffer* plate : FindObjectsOfType<SetBuffer>(true))
    {
        plates.push_back(plate->RandomNumber);
    }
    // Sorted so that the check does not depend on the order in which the scene search finds the
    // plates.
    std::sort(plates.begin(), plates.end());
    EXPECT_THAT(plates, ::testing::ElementsAre(2, 3, 5));
    EXPECT_EQ(map.regions.size(), 15u + 48u);

    // The player stamp without troops holds no fort that soldiers could meet.
    EXPECT_EQ(FindObjectsOfType<FortBase>(false).size(), 3u) << "only the registered forts take part";
}

TEST_F(MapManagerTest, WithoutMonstersOutCell301IsANeutralFortCarryingAMonster)
{
    // The setting has to be in the configuration file before the map is built, since it decides
    // what a 301 cell becomes.
    Files().Add("Resources/GameConfig.json", R"({"MonsterOut": false})");
    MapManager& map = Build(LevelString({"x,301,20", "x,103,5", "x,101,5"}));
    ASSERT_EQ(map.FortList().size(), 3u);
    FortBase& fort = *map.FortList()[0];
    EXPECT_EQ(fort.Camp(), FortCamp::Empty);
    EXPECT_TRUE(fort.mHasMonster);
    // The cell's amount, which is hit points for a free monster, becomes the fort's troops here.
    EXPECT_EQ(fort.Troops(), 20);
    EXPECT_TRUE(fort.GetTransform().IsChildOf(*map.GetTransform().Find("Terrains/Plate")));
    EXPECT_TRUE(FindObjectsOfType<SoldierMonster>(true).empty());
}

TEST_F(MapManagerTest, AnUnusableLevelIsLaidOutAtRandomWithOneErrorLine)
{
    // The first cell is valid, yet the bad id in the second throws away the whole level and not
    // just that cell.
    MapManager& map = Build(LevelString({"x,103,5", "x,abc,5"}));
    EXPECT_EQ(
        Logs().Count("Level 1: cell 1: id \"abc\" is not a whole number; the level is laid out at random."),
        1);
    // Six is the smallest random board: one blue, two red and three neutral forts. The designed
    // text would have given a single fort, so this shows that the fallback really ran.
    EXPECT_GE(map.FortList().size(), 6u);
}

TEST_F(MapManagerTest, ACellWithAnUnknownIdIsPlainGroundWithOneWarning)
{
    // Unlike an id that is not a number, an unknown number costs only its own cell; its amount of
    // 5 is ignored.
    MapManager& map = Build(LevelString({"x,103,5", "x,777,5", "x,101,7"}));
    // Comparing the full list also rules out any other warning.
    EXPECT_EQ(Logs().Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "Level 1: cell 1: id 777 is not a known cell id; the cell is plain ground."});
    EXPECT_EQ(Logs().Count("Level 1"), 1) << "the level stands";
    // The designed level stands: the two forts where the level puts them, plain ground between them.
    ASSERT_EQ(map.FortList().size(), 2u);
    EXPECT_EQ(map.FortList()[0]->Camp(), FortCamp::Blue);
    EXPECT_EQ(map.FortList()[0]->Troops(), 5);
    EXPECT_EQ(map.FortList()[1]->Camp(), FortCamp::Red);
    EXPECT_EQ(map.FortList()[1]->Troops(), 7);
    EXPECT_EQ(map.FortList()[1]->GetTransform().Position(), Vector3(4.5f, 9.0f, 0.0f));
    // Counts the regions standing exactly at the centre of cell 1, so both a missing and a doubled
    // region fail.
    int atCell = 0;
    for (const Handle<RegionGenerator>& region : map.regions)
    {
        if (region->GetTransform().Position() == Vector3(0.0f, 9.0f, 0.0f))
        {
            ++atCell;
            EXPECT_EQ(region->GetGameObject().GetComponentInChildren<FortBase>(true), nullptr);
        }
    }
    EXPECT_EQ(atCell, 1) << "one plain region in cell 1";
    // Fifteen cells less the player stamp and the enemy stamp leave 13.
    EXPECT_EQ(map.GetTransform().Find("Terrains/Plate")->ChildCount(), 13) << "plain ground, sorted as such";
}

TEST_F(MapManagerTest, ADesignedLevelWithoutBothCampsGetsOneWarning)
{
    struct Case
    {
        std::vector<std::string> mCells;
        const char* mWarning;
    };
    // A camp counts as present only through a fort with troops. Neutral forts (102) and monster
    // cells (301) stand for neither camp, and a level made of fillers alone lacks both.
    const Case cases[] = {
        {{"x,103,5", "x,101,7"}, nullptr},
        {{"x,103,5", "x,102,7"}, "Level 1: the designed level has no red fort."},
        // A stamp without troops places no fort.
        {{"x,103,0", "x,101,7"}, "Level 1: the designed level has no blue fort."},
        {{"x,102,5", "x,301,20"}, "Level 1: the designed level has no blue fort and no red fort."},
        {{}, "Level 1: the designed level has no blue fort and no red fort."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWarning != nullptr ? c.mWarning : "both camps");
        // The log keeps lines from earlier work, and the check below compares the complete list of
        // warnings.
        Logs().Clear();
        Build(LevelString(c.mCells));
        // Without an expected warning the list is empty, so a needless warning fails the case too.
        const std::vector<std::string> expected =
            c.mWarning != nullptr ? std::vector<std::string>{c.mWarning} : std::vector<std::string>{};
        EXPECT_EQ(Logs().Texts(LogLevel::Warning), expected);
        // The next case needs an engine without this board; the test assets have to be added again
        // after each restart.
        Restart(Options());
        AddTestAssets();
    }
}

// At the upper limits a board holds 2 + 4 + 5 forts, one plate and two monsters, 14 in all, so
// even the fullest random layout fits the 15 cells.
TEST_F(MapManagerTest, RandomLayoutsKeepTheirCountsAndRows)
{
    std::set<std::vector<int>> layouts;
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
    {
        SCOPED_TRACE(seed);
        // The seed is an option of the engine, so trying another one takes a restart.
        Restart(testing_support::TestEngineOptions{.mSeed = seed});
        AddTestAssets();
        MapManager& map = BuildRandom();
        std::map<FortCamp, int> forts;
        std::set<GridCell> fortCells;
        for (const Handle<FortBase>& fort : map.FortList())
        {
            // A camp seen for the first time starts at zero, and a camp never seen reads as zero
            // in the limits below and fails its minimum.
            ++forts[fort->Camp()];
            fortCells.insert(CellOf(map, fort->GetTransform()));
            EXPECT_GE(fort->Troops(), 5);
            EXPECT_LE(fort->Troops(), 50);
        }
        EXPECT_GE(forts[FortCamp::Blue], 1);
        EXPECT_LE(forts[FortCamp::Blue], 2);
        EXPECT_GE(forts[FortCamp::Red], 2);
        EXPECT_LE(forts[FortCamp::Red], 4);
        EXPECT_GE(forts[FortCamp::Empty], 3);
        EXPECT_LE(forts[FortCamp::Empty], 5);
        EXPECT_EQ(fortCells.size(), map.FortList().size()) << "one fort per cell";
        const std::vector<SetBuffer*> plates = FindObjectsOfType<SetBuffer>(true);
        ASSERT_EQ(plates.size(), 1u);
        EXPECT_LE(std::abs(CellOf(map, plates[0]->GetTransform()).second), 1);
        const std::vector<SoldierMonster*> monsters = FindObjectsOfType<SoldierMonster>(true);
        EXPECT_GE(monsters.size(), 1u);
        EXPECT_LE(monsters.size(), 2u);
        std::vector<int> layout;
        for (SoldierMonster* monster : monsters)
        {
            const GridCell cell = CellOf(map, monster->GetTransform());
            EXPECT_LE(std::abs(cell.second), 1) << "monster plates stay out of the top and bottom rows";
            EXPECT_GE(monster->SoldierHP, 15);
            EXPECT_LE(monster->SoldierHP, 25);
            // Column times ten plus row gives each play cell its own number: the columns cover -12
            // to -8, -2 to 2 and 8 to 12, which do not overlap.
            layout.push_back(cell.first * 10 + cell.second);
        }
        for (const GridCell& cell : fortCells)
        {
            layout.push_back(cell.first * 10 + cell.second);
        }
        // Every play cell holds exactly one region.
        EXPECT_EQ(FindObjectsOfType<RegionGenerator>(true).size(), 15u + 48u);
        layouts.insert(layout);
    }
    // At least five of the eight seeds must differ. A few chance matches are allowed, but a
    // generator that ignores its seed gives one layout and fails.
    EXPECT_GT(layouts.size(), 4u) << "seeds give different layouts";
}

TEST_F(MapManagerTest, ASeedReplaysTheSameRandomLayout)
{
    const auto layout = [this]
    {
        MapManager& map = BuildRandom();
        std::vector<std::pair<Vector3, int>> forts;
        for (const Handle<FortBase>& fort : map.FortList())
        {
            // Troops and camp are packed into one number; the camp takes the last digit, so equal
            // numbers mean equal pairs as long as camp values stay below ten.
            forts.emplace_back(fort->GetTransform().Position(),
                               fort->Troops() * 10 + static_cast<int>(fort->Camp()));
        }
        return forts;
    };
    const auto first = layout();
    // Restarting with the fixture's own options brings back the same seed, and the forts must then
    // match in list order as well.
    Restart(Options());
    AddTestAssets();
    EXPECT_EQ(layout(), first);
}

TEST_F(MapManagerTest, ARandomBoardFollowsTheLevelAndTheRunSeedAlone)
{
    // The board of a random level: every fort's cell, camp and troops, every monster's cell and hit points.
    const auto board = [this](int pLevel)
    {
        // The level is set before building because the random board is derived from it together
        // with the run seed.
        PlayerData::Instance().SetLevel(pLevel);
        MapManager& map = BuildRandom();
        std::vector<int> cells;
        for (const Handle<FortBase>& fort : map.FortList())
        {
            const GridCell cell = CellOf(map, fort->GetTransform());
            // The cell is numbered 0 to 14 and put in the thousands, the camp in the hundreds and
            // the troops, at most 50, below. The centre cell is (0 + 1) * 5 + 0 + 2 = 7, so a fort
            // there gives 7000 plus camp and troops.
            cells.push_back(((cell.first + 1) * 5 + cell.second + 2) * 1000 +
                            static_cast<int>(fort->Camp()) * 100 + fort->Troops());
        }
        for (SoldierMonster* monster : FindObjectsOfType<SoldierMonster>(true))
        {
            const GridCell cell = CellOf(map, monster->GetTransform());
            // Monsters are stored as negative numbers, so one can never be mistaken for a fort on
            // the same cell.
            cells.push_back(-(((cell.first + 1) * 5 + cell.second + 2) * 1000 + monster->SoldierHP));
        }
        // Sorting makes two boards comparable whatever order the objects were found in.
        std::sort(cells.begin(), cells.end());
        return cells;
    };
    int differentNeighbours = 0;
    for (const std::uint64_t seed : {11u, 12u, 13u, 14u})
    {
        SCOPED_TRACE(seed);
        Restart(testing_support::TestEngineOptions{.mSeed = seed});
        AddTestAssets();
        const std::vector<int> first = board(41);
        // The engine restarts with the same seed before the next level is built, so the level
        // number is the only thing that differs between the two boards.
        Restart(testing_support::TestEngineOptions{.mSeed = seed});
        AddTestAssets();
        const std::vector<int> next = board(42);
        differentNeighbours += next != first ? 1 : 0;
        // Whatever the run drew before, the same level of the same run seed is the same board.
        Restart(testing_support::TestEngineOptions{.mSeed = seed});
        AddTestAssets();
        // Seven extra draws move the shared random sequence on. A board taken from that sequence
        // would come out different; one derived from seed and level does not.
        for (int k = 0; k < 7; ++k)
        {
            Random::Range(0, 100);
        }
        EXPECT_EQ(board(41), first);
    }
    EXPECT_EQ(differentNeighbours, 4) << "two random levels of one run seed are different boards";
}

TEST_F(MapManagerTest, DiggersCutTheRegionsWithinFiveMinusTheirRadius)
{
    MapManager& map = BuildRandom();
    GameObject* probe = NewObject("Probe");
    // The limit is 5 - 1 = 4 units. The centre of cell (0, 0) is about 0.71 away, while that of
    // cell (1, 0) at (4.5, 0) is about 4.03 away and just misses.
    probe->GetTransform().SetPosition({0.5f, 0.5f, 0});
    map.ActiveRegionAround(probe->GetTransform(), 1.0f);
    std::set<GridCell> active;
    for (const Handle<RegionGenerator>& region : map.activeRegions)
    {
        active.insert(CellOf(map, region->GetTransform()));
    }
    // Within 4 units of (0.5, 0.5) lies only the centre cell's region; the neighbours are 4.5 away or more.
    EXPECT_THAT(active, ::testing::ElementsAre(GridCell{0, 0}));
    // Halfway between two centres, each is 2.25 away and both are within 4. The next nearest,
    // above and below, are about 5.03 away. The second call replaces the earlier selection instead
    // of adding to it.
    probe->GetTransform().SetPosition({2.25f, 0.0f, 0});
    map.ActiveRegionAround(probe->GetTransform(), 1.0f);
    active.clear();
    for (const Handle<RegionGenerator>& region : map.activeRegions)
    {
        active.insert(CellOf(map, region->GetTransform()));
    }
    // ElementsAre checks order, which works here because the set sorts its cells.
    EXPECT_THAT(active, ::testing::ElementsAre(GridCell{0, 0}, GridCell{1, 0}));
}

TEST_F(MapManagerTest, ADiggerSwitchesOnTheBuildersOfTheRegionUnderItAndOffTheOthers)
{
    MapManager& map = BuildRandom();
    ASSERT_GE(map.regions.size(), 2u);
    RegionGenerator& under = *map.regions[0];
    RegionGenerator& other = *map.regions[1];
    // A builder put on after the region woke is not the one its handle names: the object's own is switched.
    Object::DestroyImmediate(under.GetGameObject().GetComponent<MeshGenerator>());
    auto* replaced = under.GetGameObject().AddComponent<MeshGenerator>();
    GameObject* probe = NewObject("Probe");
    probe->GetTransform().SetPosition(under.GetTransform().Position() + Vector3(0.5f, 0.0f, 0.0f));
    map.ActiveRegionAround(probe->GetTransform(), 1.0f);
    EXPECT_TRUE(under.Enabled());
    EXPECT_TRUE(replaced->Enabled());
    EXPECT_FALSE(other.Enabled());
    EXPECT_FALSE(other.GetGameObject().GetComponent<MeshGenerator>()->Enabled());
    // Moving the probe must undo the first call: the old region and its builder go off while the
    // new ones come on.
    probe->GetTransform().SetPosition(other.GetTransform().Position());
    map.ActiveRegionAround(probe->GetTransform(), 1.0f);
    EXPECT_FALSE(under.Enabled());
    EXPECT_FALSE(replaced->Enabled());
    EXPECT_TRUE(other.Enabled());
    EXPECT_TRUE(other.GetGameObject().GetComponent<MeshGenerator>()->Enabled());
}

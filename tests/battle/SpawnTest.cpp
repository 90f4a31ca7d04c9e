// A prefab that does not load, or a fort model without its component, is asked for again on every spawn
// (soldiers on every send tick, fort models on every camp change): its error line comes once per run and
// path.

#include "battle/resources/Spawn.h"
#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/roads/Road.h"
#include "storage/Const.h"
#include "storage/PlayerData.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;
using namespace game;
using battletest::BattleFixture;

namespace
{

class SpawnTest : public BattleFixture
{
protected:
    // Matches the full wording of the error line, so a reworded message shows up as a count of 0.
    int NoPrefabLines(const std::string& pPath)
    {
        return Logs().Count("No prefab \"" + pPath + "\" to create.");
    }
};

// Breaks a fort model, a soldier and an effect in different ways, asks for each repeatedly and
// expects one line a path in each of two runs.
TEST_F(SpawnTest, ABrokenPrefabIsReportedOnceARunWhateverTheSpawns)
{
    // The paths use the player's current skins, as the spawns do; with another skin the intact
    // prefab would load and nothing would be reported.
    const std::string fortModel =
        "Prefabs/Fort/Infantry/" + Const::Path::FormatSkin(PlayerData::Instance().CurFortSkin()) + "/Red";
    const std::string soldier = "Prefabs/Soldier/Infantry/" +
                                Const::Path::FormatSkin(PlayerData::Instance().CurSoldierSkin()) + "/Blue";
    const std::string emptyModel =
        "Prefabs/Fort/Infantry/" + Const::Path::FormatSkin(PlayerData::Instance().CurFortSkin()) + "/Empty";
    const std::string effect = "Prefabs/Effect/Missing";
    // Replaces the fixture's good prefab with JSON that breaks off inside the children list.
    Files().Add("Resources/" + fortModel + ".json",
                R"({"components": [{"type": "FortModel"}], "children": [)");
    // Valid JSON, but the tag is a number where the other prefabs have text.
    Files().Add("Resources/" + soldier + ".json", R"({"tag": 7})");
    Files().Add("Resources/" + emptyModel + ".json", "{}"); // loads, but is no fort model
    // The second run shows that what was already reported is forgotten with the engine: otherwise
    // its counts would be 0.
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        Rebuild();
        // Drops the first run's lines, which would otherwise make the second count 2.
        Logs().Clear();
        MapManager& map = NewMap();
        FortBase& home = NewFort(FortCamp::Blue, 30, {0, 0, 0}, &map);
        for (int k = 1; k <= 3; ++k)
        {
            FortBase& fort = NewFort(FortCamp::Red, 5, {static_cast<float>(6 * k), 0, 0}, &map);
            // Leaving red and coming back asks for the red model a second time, so three forts
            // make six requests a run, and three for the neutral one.
            fort.ChangeCamp(FortCamp::Empty);
            fort.ChangeCamp(FortCamp::Red);
            std::shared_ptr<Road> road = map.CreateRoad(
                &home, &fort, StraightPath(home.GetTransform().Position(), fort.GetTransform().Position()));
            // Marks the road as dug, so that SendTroops has a finished road to send soldiers
            // along.
            road->IsFinished = true;
            home.AddOutRoad(road);
            home.SendTroops();
            EXPECT_EQ(SpawnResource(effect, Vector3(0.0f)), nullptr);
            // Both spawn functions share the memory of reported paths: six calls a run, one line.
            EXPECT_EQ(SpawnResourceUnder(effect, fort.GetTransform()), nullptr);
        }
        EXPECT_EQ(NoPrefabLines(fortModel), 1);
        EXPECT_EQ(NoPrefabLines(soldier), 1);
        EXPECT_EQ(NoPrefabLines(effect), 1);
        EXPECT_EQ(Logs().Count("Fort model \"" + emptyModel + "\" has no FortModel."), 1);
    }
}

} // namespace

// The player's records on the real database: a fresh data folder gives the first-run state, and a second
// run of the game reads back what the first one saved.

#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "storage/Settings.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace
{

/// Each engine is a run of the game on the shipped assets with the real database in a fresh data folder.
class SqliteRecordsTest : public testing_support::HeadlessFixture
{
protected:
    SqliteRecordsTest()
        : HeadlessFixture(
              testing_support::TestEngineOptions{.mDataFolder = testing_support::DataFolder::Temporary,
                                                 .mStores = testing_support::Stores::Sqlite,
                                                 .mAssetFolder = testing_support::kShippedAssets})
    {
    }
};

TEST_F(SqliteRecordsTest, FreshFolderGivesTheFirstRunStateAndTheNextRunKeepsChanges)
{
    {
        PlayerData& player = PlayerData::Instance();
        const GameConfig& config = GameConfig::Instance();
        EXPECT_EQ(player.CurrentLevel(), 1);
        EXPECT_EQ(player.Coin(), 100);
        EXPECT_EQ(player.CurSoldierSkin, config.AllSoldierSkin.front());
        EXPECT_EQ(player.CurFortSkin, config.AllFortSkin.front());
        EXPECT_EQ(player.CurMonsterSkin, config.AllMonsterSkin.front());
        EXPECT_EQ(player.OwnedSoldierSkins, std::vector<int>{config.AllSoldierSkin.front()});
        EXPECT_EQ(player.OwnedFortSkins, std::vector<int>{config.AllFortSkin.front()});
        EXPECT_EQ(player.OwnedMonsterSkins, std::vector<int>{config.AllMonsterSkin.front()});
        EXPECT_EQ(player.UnlockedMonsterSkins, std::vector<int>{config.AllMonsterSkin.front()});
        EXPECT_TRUE(Settings::Instance().GetBool(SettingKey::Toggle_Sound));
        EXPECT_TRUE(Settings::Instance().GetBool(SettingKey::Toggle_Vibrate));

        player.ChangeCoin(250);
        player.AddLevel(); // saves
        Settings::Instance().SetBool(SettingKey::Toggle_Sound, false);
    }
    Rebuild(); // the next run on the same folder
    {
        EXPECT_EQ(PlayerData::Instance().CurrentLevel(), 2);
        EXPECT_EQ(PlayerData::Instance().Coin(), 350);
        EXPECT_FALSE(Settings::Instance().GetBool(SettingKey::Toggle_Sound));
        EXPECT_EQ(GetEngine().GetPreferences().GetInt("FirstDefault_PlayerData"), 1);
    }
    StopEngine(); // the run ends before its log is checked
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty()) << Logs().Texts(LogLevel::Error).front();
}

} // namespace

// The player's records on the real database: a fresh data folder gives the first-run state, and a second
// run of the game reads back what the first one saved.

#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "storage/Settings.h"
#include "tests/testing/HeadlessFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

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
        EXPECT_EQ(player.CurSoldierSkin(), config.AllSoldierSkin.front());
        EXPECT_EQ(player.CurFortSkin(), config.AllFortSkin.front());
        EXPECT_EQ(player.CurMonsterSkin(), config.AllMonsterSkin.front());
        EXPECT_EQ(player.OwnedSoldierSkins(), std::vector<int>{config.AllSoldierSkin.front()});
        EXPECT_EQ(player.OwnedFortSkins(), std::vector<int>{config.AllFortSkin.front()});
        EXPECT_EQ(player.OwnedMonsterSkins(), std::vector<int>{config.AllMonsterSkin.front()});
        EXPECT_EQ(player.UnlockedMonsterSkins(), std::vector<int>{config.AllMonsterSkin.front()});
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

TEST_F(SqliteRecordsTest, ARecordWithTextAfterANulByteIsKeptWholeAsADamagedCopy)
{
    using namespace std::string_literals;
    const std::string stored = "{\"mCoin\": 5}\0{\"mCoin\": 900, \"mCurLevel\": 12}"s;
    GetEngine().GetPreferences().SetInt("FirstDefault_PlayerData", 1);
    ASSERT_TRUE(GetEngine().GetSaveData().Save("PlayerData", stored));
    Rebuild();

    EXPECT_EQ(PlayerData::Instance().Coin(), 100); // first-run defaults, not the 5 before the NUL byte
    const auto errors = Logs().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("PlayerData: the stored record could not be read (a NUL byte"));
    const std::size_t open = errors[0].find("\"PlayerData.damaged-");
    ASSERT_NE(open, std::string::npos);
    const std::string copyKey = errors[0].substr(open + 1, errors[0].find('"', open + 1) - open - 1);
    EXPECT_EQ(GetEngine().GetSaveData().Load(copyKey), stored);
}

} // namespace

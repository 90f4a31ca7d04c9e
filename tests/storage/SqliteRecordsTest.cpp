// The player's records on the real database: a fresh data folder gives the first-run state, and a second
// run of the game reads back what the first one saved.

#include "engine/backends/SdlFileSystem.h"
#include "engine/backends/SqliteStorage.h"
#include "engine/core/Engine.h"
#include "engine/log/LogCapture.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "storage/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using namespace engine;
using namespace game;

namespace
{

class SqliteRecordsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Debug::SetConsoleEnabled(false);
        mDir = std::filesystem::temp_directory_path() /
               ("fortdig-records-" + std::to_string(std::random_device{}()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mDir);
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }

    /// A run of the game on the data folder with the shipped assets.
    std::unique_ptr<Engine> Run()
    {
        auto services = EngineServices::Headless(std::make_unique<SdlFileSystem>(FORTDIG_ASSET_DIR), 1);
        auto storage = SqliteStorage::Open(mDir.string());
        services.mPreferences = storage->TakePreferences();
        services.mSaveData = storage->TakeSaveData();
        return std::make_unique<Engine>(std::move(services));
    }

    std::filesystem::path mDir;
};

TEST_F(SqliteRecordsTest, FreshFolderGivesTheFirstRunStateAndTheNextRunKeepsChanges)
{
    LogCapture logs;
    {
        auto engine = Run();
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
    {
        auto engine = Run();
        EXPECT_EQ(PlayerData::Instance().CurrentLevel(), 2);
        EXPECT_EQ(PlayerData::Instance().Coin(), 350);
        EXPECT_FALSE(Settings::Instance().GetBool(SettingKey::Toggle_Sound));
        EXPECT_EQ(engine->GetPreferences().GetInt("FirstDefault_PlayerData"), 1);
    }
    EXPECT_TRUE(logs.Texts(LogLevel::Error).empty()) << logs.Texts(LogLevel::Error).front();
}

} // namespace

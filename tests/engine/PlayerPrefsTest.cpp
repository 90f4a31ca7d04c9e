#include "engine/storage/PlayerPrefs.h"
#include "engine/backends/SqliteStorage.h"
#include "engine/core/Engine.h"
#include "engine/log/LogCapture.h"
#include "engine/storage/SaveData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using namespace engine;
namespace fs = std::filesystem;

namespace
{

/// An engine whose stores are the real SQLite ones in a fresh folder, so the facades are seen end to end.
class PlayerPrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Debug::SetConsoleEnabled(false);
        mDir = fs::temp_directory_path() /
               fmt::format("fortdig-PlayerPrefsTest-{}-{:x}",
                           ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                           std::random_device{}());
        fs::create_directories(mDir);
        StartEngine();
    }
    void TearDown() override
    {
        mEngine.reset();
        std::error_code ignored;
        fs::remove_all(mDir, ignored);
    }

    /// Replaces the engine (the old one flushes its preferences) with one on the same folder.
    void StartEngine()
    {
        mEngine.reset();
        auto storage = SqliteStorage::Open(mDir.string());
        ASSERT_TRUE(storage->IsPersistent());
        auto services = EngineServices::Headless(std::make_unique<MemoryFileSystem>());
        services.mPreferences = storage->TakePreferences();
        services.mSaveData = storage->TakeSaveData();
        mEngine = std::make_unique<Engine>(std::move(services));
    }

    fs::path mDir;
    LogCapture mLogs;
    std::unique_ptr<Engine> mEngine;
};

TEST_F(PlayerPrefsTest, MissingOrOtherTypedKeysGiveTheDefault)
{
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold", -5), -5);
    EXPECT_EQ(PlayerPrefs::GetFloat("Music"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "");
    EXPECT_EQ(PlayerPrefs::GetString("Name", "Nobody"), "Nobody");
    EXPECT_FALSE(PlayerPrefs::HasKey("Gold"));

    PlayerPrefs::SetInt("Gold", 30);
    PlayerPrefs::SetFloat("Music", 0.5f);
    PlayerPrefs::SetString("Name", "Ada");
    EXPECT_EQ(PlayerPrefs::GetInt("Gold", -5), 30);
    EXPECT_EQ(PlayerPrefs::GetFloat("Gold", 9.0f), 9.0f);
    EXPECT_EQ(PlayerPrefs::GetString("Gold", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("Music"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ada");
    EXPECT_TRUE(PlayerPrefs::HasKey("Music"));
}

TEST_F(PlayerPrefsTest, SaveStoresAndTheEngineFlushesAtShutdown)
{
    PlayerPrefs::SetInt("Saved", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(SqliteStorage::Open(mDir.string())->Preferences().GetInt("Saved"), 1);

    PlayerPrefs::SetInt("Unsaved", 2);
    PlayerPrefs::DeleteKey("Saved");
    EXPECT_FALSE(PlayerPrefs::HasKey("Saved"));
    EXPECT_FALSE(SqliteStorage::Open(mDir.string())->Preferences().HasKey("Unsaved"));

    StartEngine(); // the old engine's destructor flushes
    EXPECT_EQ(PlayerPrefs::GetInt("Unsaved"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("Saved"));
    EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty());
}

TEST_F(PlayerPrefsTest, SaveDataFacadeReachesTheRecords)
{
    EXPECT_FALSE(SaveData::FileExists());
    EXPECT_FALSE(SaveData::KeyExists("Camp"));
    EXPECT_FALSE(SaveData::Load("Camp").has_value());
    ASSERT_TRUE(SaveData::Save("Camp", R"({"troops":3})"));
    EXPECT_TRUE(SaveData::FileExists());
    EXPECT_TRUE(SaveData::KeyExists("Camp"));

    StartEngine();
    EXPECT_EQ(SaveData::Load("Camp"), R"({"troops":3})");
    EXPECT_TRUE(SaveData::Delete("Camp"));
    EXPECT_FALSE(SaveData::KeyExists("Camp"));
    EXPECT_FALSE(SaveData::FileExists());
}

} // namespace

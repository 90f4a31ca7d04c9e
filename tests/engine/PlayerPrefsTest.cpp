/*
 * Exercises the static preference and save-data facades against real SQLite stores in a temporary
 * folder. Values written through a facade are read back through it, through a second storage
 * opened on the same folder, or after the engine has been rebuilt. Comparing these views separates
 * what is only held in memory from what has reached the disk.
 */
#include "engine/storage/PlayerPrefs.h"
#include "engine/backends/SqliteStorage.h"
#include "engine/storage/SaveData.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

/// An engine whose stores are the real SQLite ones in a fresh folder, so the facades are seen end to end.
class PlayerPrefsTest : public testing_support::HeadlessFixture
{
protected:
    PlayerPrefsTest()
        : HeadlessFixture(
              testing_support::TestEngineOptions{.mDataFolder = testing_support::DataFolder::Temporary,
                                                 .mStores = testing_support::Stores::Sqlite})
    {
    }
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
    // Gold is stored as an integer; reading it as another type gives the caller's default instead
    // of converting 30.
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
    // A second storage on the same folder sees only what was written out, so this proves that Save
    // reached the disk.
    EXPECT_EQ(SqliteStorage::Open(DataDir())->Preferences().GetInt("Saved"), 1);

    PlayerPrefs::SetInt("Unsaved", 2);
    PlayerPrefs::DeleteKey("Saved");
    EXPECT_FALSE(PlayerPrefs::HasKey("Saved"));
    // The facade already knows this key, but without a Save the stored copy does not.
    EXPECT_FALSE(SqliteStorage::Open(DataDir())->Preferences().HasKey("Unsaved"));

    Rebuild(); // the old engine's destructor flushes
    // The rebuilt engine uses the same folder, so both the late write and the deletion must have
    // been flushed.
    EXPECT_EQ(PlayerPrefs::GetInt("Unsaved"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("Saved"));
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

TEST_F(PlayerPrefsTest, SaveDataFacadeReachesTheRecords)
{
    EXPECT_FALSE(SaveData::FileExists());
    EXPECT_FALSE(SaveData::KeyExists("Camp"));
    EXPECT_FALSE(SaveData::Load("Camp").has_value());
    ASSERT_TRUE(SaveData::Save("Camp", R"({"troops":3})"));
    EXPECT_TRUE(SaveData::FileExists());
    EXPECT_TRUE(SaveData::KeyExists("Camp"));

    Rebuild();
    // The record survives the rebuild with its text unchanged.
    EXPECT_EQ(SaveData::Load("Camp"), R"({"troops":3})");
    EXPECT_TRUE(SaveData::Delete("Camp"));
    EXPECT_FALSE(SaveData::KeyExists("Camp"));
    // Camp was the only record, and with none left the save counts as absent.
    EXPECT_FALSE(SaveData::FileExists());
}

} // namespace

/*
 * Checks what loading a player or settings record does when its text is damaged, incomplete or has
 * unknown members. A test plants the text in the save store, triggers the load, and then looks at
 * three places: the values in memory, the records in the store and the log. Damaged text must
 * survive under a copy key that the one error line names, while the game goes on with defaults. If
 * no copy can be kept, the damaged record itself must stay as it is.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/core/Engine.h"
#include "storage/PlayerData.h"
#include "storage/Settings.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using namespace std::string_literals;

namespace
{

// The first entry of each list is the skin a first run equips and owns: 2, 11 and 1.
// ExpectFirstRunPlayer relies on these numbers.
constexpr const char* Config =
    R"({"AllSoldierSkin": [2, 4], "AllFortSkin": [11, 12], "AllMonsterSkin": [1, 3]})";

class DamagedRecordTest : public testing_support::HeadlessFixture
{
protected:
    // The catalogue has to be in place before a test first touches PlayerData, because the default
    // skins and the range check come from it.
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        Files().Add("Resources/GameConfig.json", Config);
    }

    // The casts hold only while the engine runs on the fixture's own stores.
    // RecordWithoutACopyIsNeverOverwritten swaps in a NoCopyStore and therefore must not call
    // Store().
    MemorySaveDataStore& Store() { return static_cast<MemorySaveDataStore&>(GetEngine().GetSaveData()); }
    MemoryPreferenceStore& Prefs()
    {
        return static_cast<MemoryPreferenceStore&>(GetEngine().GetPreferences());
    }

    /// An installation that ran before (markers set) whose record now holds pText.
    void StoreRecord(const std::string& pKey, const std::string& pText)
    {
        Prefs().SetInt("FirstDefault_" + pKey, 1);
        Store().Save(pKey, pText);
    }

    /// The key of the kept copy, read back from the one error line about pRecord.
    std::optional<std::string> CopyKeyFromLog(const std::string& pRecord)
    {
        // Stays empty when no error line about the record names a copy, so callers check it before
        // they use the key.
        std::optional<std::string> key;
        int lines = 0;
        for (const std::string& line : Logs().Texts(LogLevel::Error))
        {
            std::smatch match;
            // Matches the quoted key, for example "PlayerData.damaged-1741064767" or the same with
            // "-2" at the end. The record name goes into the pattern as it is, so it must not
            // contain characters special to a regex.
            const std::regex pattern("\"(" + pRecord + "\\.damaged-[0-9]+(-[0-9]+)?)\"");
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a test for the prefix "PlayerData:".
            if (line.rfind(pRecord + ":", 0) == 0)
            {
                ++lines;
                if (std::regex_search(line, match, pattern))
                {
                    key = match[1].str();
                }
            }
        }
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_EQ(lines, 1) << "one error line per damaged record";
        return key;
    }

    // What a first run gives with Config: level 1, 100 coins, and the first skin of each catalogue
    // list both equipped and owned or unlocked.
    void ExpectFirstRunPlayer()
    {
        const PlayerData& data = PlayerData::Instance();
        EXPECT_EQ(data.CurrentLevel(), 1);
        EXPECT_EQ(data.Coin(), 100);
        EXPECT_EQ(data.CurSoldierSkin(), 2);
        EXPECT_EQ(data.OwnedSoldierSkins(), std::vector<int>{2});
        EXPECT_EQ(data.CurFortSkin(), 11);
        EXPECT_EQ(data.OwnedFortSkins(), std::vector<int>{11});
        EXPECT_EQ(data.CurMonsterSkin(), 1);
        EXPECT_EQ(data.UnlockedMonsterSkins(), std::vector<int>{1});
    }
};

TEST_F(DamagedRecordTest, UnreadableRecordIsKeptAndReplacedByFirstRunDefaults)
{
    struct Case
    {
        std::string mText;
        std::string mReason; // part of the error line
    };
    // Covers text that does not parse, a wrong top-level type, wrong member types and a number too
    // large for 32 bits. The texts with a NUL need the s suffix, as a plain literal would be cut
    // off at the NUL. {"mCoin": 5} is 12 bytes long, so the NUL behind it sits at byte 12.
    const Case cases[] = {
        {"not json at all", "parse error"},
        {"", "parse error"},
        {R"({"mCoin": 5)", "parse error"},
        {"[1, 2, 3]", "PlayerData: expected an object"},
        {R"({"mCoin": "lots"})", "PlayerData.mCoin: expected an integer, got a string"},
        {R"({"mCoin": 99999999999})", "PlayerData.mCoin: integer out of the 32-bit range"},
        {R"({"mCurLevel": 1.5})", "PlayerData.mCurLevel"},
        {R"({"mHasShowComment": 1})", "PlayerData.mHasShowComment: expected a boolean"},
        {R"({"OwnedFortSkins": [11, "x"]})", "PlayerData.OwnedFortSkins[1]"},
        {R"({"UnlockedMonsterSkins": {"a": 1}})", "PlayerData.UnlockedMonsterSkins"},
        {R"({"CurSoldierSkin": null})", "PlayerData.CurSoldierSkin"},
        // The parser stops at a NUL byte; what follows must not be dropped without a copy.
        {"{\"mCoin\": 5}\0{\"mCoin\": 900, \"mCurLevel\": 12}"s, "a NUL byte at byte 12"},
        {"{\"mCoin\": 5}\0"s, "a NUL byte at byte 12"},
        {"\0{\"mCoin\": 5}"s, "a NUL byte at byte 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mText);
        // Cleared for each case, because CopyKeyFromLog expects exactly one error line about the
        // record.
        Logs().Clear();
        StoreRecord("PlayerData", c.mText);
        // Load reads the record again on each pass; Instance() alone would not do so once the data
        // exists.
        PlayerData::Load();

        ExpectFirstRunPlayer();
        const auto copyKey = CopyKeyFromLog("PlayerData");
        ASSERT_TRUE(copyKey.has_value());
        EXPECT_EQ(Store().Load(*copyKey), c.mText);
        EXPECT_TRUE(Logs().Contains(c.mReason));
        // The record itself is a valid first-run record again.
        const auto stored = nlohmann::json::parse(Store().Load("PlayerData").value_or("null"));
        EXPECT_EQ(stored["OwnedSoldierSkins"], nlohmann::json({2}));
    }
}

// Each round damages the record anew after the previous load has repaired it. The copies are read
// back only after the last round, so a later copy that replaced an earlier one would be noticed.
TEST_F(DamagedRecordTest, LaterDamageNeverOverwritesAnEarlierCopy)
{
    std::vector<std::string> keys;
    for (const std::string text : {"{broken", "{also broken", "{broken again"})
    {
        Logs().Clear();
        StoreRecord("PlayerData", text);
        PlayerData::Load();
        const auto key = CopyKeyFromLog("PlayerData");
        ASSERT_TRUE(key.has_value());
        keys.push_back(*key);
    }
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_NE(keys[1], keys[2]);
    EXPECT_NE(keys[0], keys[2]);
    EXPECT_EQ(Store().Load(keys[0]), "{broken");
    EXPECT_EQ(Store().Load(keys[1]), "{also broken");
    EXPECT_EQ(Store().Load(keys[2]), "{broken again");
}

TEST_F(DamagedRecordTest, CopyIsNamedAfterTheDeviceClock)
{
    using namespace std::chrono;
    // 2025-03-04 05:06:07 on the device is 1741064767 seconds after 1970-01-01 00:00 on the same clock.
    Device().SetLocalNow(local_days{year{2025} / 3 / 4} + hours{5} + minutes{6} + seconds{7});
    // That is 20151 days of 86400 seconds plus 18367 seconds for 05:06:07. The clock stands still,
    // so the second copy finds its name taken and gets "-2", even though its text is the same as
    // the first.
    const std::string expected[] = {"PlayerData.damaged-1741064767", "PlayerData.damaged-1741064767-2"};
    for (const std::string& key : expected)
    {
        Logs().Clear();
        StoreRecord("PlayerData", "{broken");
        PlayerData::Load();
        EXPECT_EQ(CopyKeyFromLog("PlayerData"), key);
        EXPECT_EQ(Store().Load(key), "{broken");
    }
}

TEST_F(DamagedRecordTest, DamagedSettingsNameTheFieldAndTurnBothSwitchesOn)
{
    // Stored before the first use of Settings, which is what reads the record; no explicit load
    // follows.
    StoreRecord("Settings", R"({"mBoolDic": {"Toggle_Sound": "yes"}, "mIntDic": {}, "mFloatDic": {}})");
    EXPECT_TRUE(Settings::Instance().GetBool(SettingKey::Toggle_Sound));
    EXPECT_TRUE(Settings::Instance().GetBool(SettingKey::Toggle_Vibrate));
    EXPECT_TRUE(Logs().Contains("Settings.mBoolDic.Toggle_Sound: expected a boolean, got a string"));
    const auto key = CopyKeyFromLog("Settings");
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(Store().Load(*key), R"({"mBoolDic": {"Toggle_Sound": "yes"}, "mIntDic": {}, "mFloatDic": {}})");
}

TEST_F(DamagedRecordTest, MissingMembersKeepDefaultsWithoutAnyError)
{
    // 5 coins differ from the 100 of a first run, which shows that the record was read and not
    // replaced.
    StoreRecord("PlayerData", R"({"mCoin": 5, "OwnedFortSkins": [11, 12]})");
    const PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.Coin(), 5);
    EXPECT_EQ(data.OwnedFortSkins(), (std::vector<int>{11, 12}));
    EXPECT_EQ(data.CurrentLevel(), 1);
    EXPECT_EQ(data.CurUnlockedMSkin(), -1);
    EXPECT_TRUE(data.UnlockedMonsterSkins().empty()); // a stored record gets no first-run defaults
    // An absent equipped skin reads as 0, outside the catalogue: the range check equips the first one.
    EXPECT_EQ(data.CurSoldierSkin(), 2);
    // The skin equipped by the range check is also added to the owned ones, although the record
    // has no such list.
    EXPECT_EQ(data.OwnedSoldierSkins(), std::vector<int>{2});
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

TEST_F(DamagedRecordTest, UnknownMembersAreDroppedWithAWarning)
{
    // The equipped skins are all in the catalogue and owned, so the unknown member is the one
    // thing to report.
    StoreRecord("PlayerData", R"({"mCoin": 250, "mFutureField": [1], "CurSoldierSkin": 2, "CurFortSkin": 11,
        "CurMonsterSkin": 1, "OwnedSoldierSkins": [2], "OwnedFortSkins": [11], "OwnedMonsterSkins": [1]})");
    EXPECT_EQ(PlayerData::Instance().Coin(), 250);
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
    ASSERT_EQ(Logs().Texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(Logs().Contains("mFutureField"));
    // Loading also wrote the record back: the unknown member is gone from the store while the
    // known value is kept.
    const auto stored = nlohmann::json::parse(Store().Load("PlayerData").value_or("null"));
    EXPECT_FALSE(stored.contains("mFutureField"));
    EXPECT_EQ(stored["mCoin"], 250);
}

/// A store that refuses to keep damaged copies.
class NoCopyStore final : public ISaveDataStore
{
public:
    bool FileExists() const override { return mInner.FileExists(); }
    bool KeyExists(std::string_view pKey) const override { return mInner.KeyExists(pKey); }
    std::optional<std::string> Load(std::string_view pKey) const override { return mInner.Load(pKey); }
    bool Save(std::string_view pKey, const std::string& pJson) override
    {
        // Reports failure for a copy key without storing anything. Other keys are saved normally,
        // so a wrong overwrite of "PlayerData" would really land in mInner and be seen.
        return pKey.find(".damaged-") == std::string_view::npos && mInner.Save(pKey, pJson);
    }
    bool Delete(std::string_view pKey) override { return mInner.Delete(pKey); }

    // Open to the test, which plants the damaged record and reads it back here without going
    // through the refusing Save.
    MemorySaveDataStore mInner;
};

TEST_F(DamagedRecordTest, RecordWithoutACopyIsNeverOverwritten)
{
    // Does not own the store; the engine does. The factory below fills it in through a reference,
    // so it has to run while this test's body is still active.
    NoCopyStore* raw = nullptr;
    testing_support::TestEngineOptions options = Options();
    options.mSaveData = [&raw]
    {
        auto store = std::make_unique<NoCopyStore>();
        raw = store.get();
        // Planted before the engine receives the store, so the very first load already meets the
        // damaged record.
        raw->mInner.Save("PlayerData", "{damaged");
        return store;
    };
    Restart(std::move(options));
    ASSERT_NE(raw, nullptr);

    ExpectFirstRunPlayer();
    // Both changes would normally save the player. Here they must take effect in memory only, and
    // the damaged text below must still be untouched.
    PlayerData::Instance().SetLevel(4);
    PlayerData::Instance().GetNewFortSkin(12);
    EXPECT_EQ(PlayerData::Instance().CurrentLevel(), 4);
    EXPECT_EQ(raw->mInner.Load("PlayerData"), "{damaged");
    EXPECT_TRUE(Logs().Contains("no copy of it could be kept"));
    // The load logged the one error; the changes after it add no further error lines.
    EXPECT_EQ(Logs().Texts(LogLevel::Error).size(), 1u);
}

} // namespace

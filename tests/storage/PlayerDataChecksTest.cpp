/*
 * Checks how PlayerData repairs a stored record whose numbers or skin ids are out of range. The
 * test writes a record into stores that outlive the engine, rebuilds the engine and asks for the
 * instance, which loads the record. It then compares the loaded fields, the warnings and the text
 * saved back. A second rebuild loads the repaired record and must log no warning.
 */
#include "tests/testing/HeadlessFixture.h"

#include "storage/PlayerData.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

// The first id of a list is the fallback for an equipped skin outside that list: soldier 9 becomes
// 2, fort 99 becomes 11 and monster 6 becomes 1.
constexpr const char* kConfig =
    R"({"AllSoldierSkin": [2, 4, 6], "AllFortSkin": [11, 12, 13], "AllMonsterSkin": [1, 3, 5, 7]})";

/// A stored record of a player some way into the game, in range everywhere.
nlohmann::json GoodRecord()
{
    // The equipped skins are also owned, and skin 5 is in the catalogue but not yet unlocked, so
    // the record gives no warning until a case patches it.
    return {{"CurSoldierSkin", 4},
            {"CurFortSkin", 11},
            {"CurMonsterSkin", 3},
            {"OwnedSoldierSkins", {2, 4}},
            {"OwnedFortSkins", {11}},
            {"OwnedMonsterSkins", {1, 3}},
            {"UnlockedMonsterSkins", {1, 3}},
            {"mCurLevel", 3},
            {"mCoin", 40},
            {"mHasShowComment", true},
            {"mHasClickedResultAd", false},
            {"mMonsterSkinProgress", 50},
            {"mCurUnlockedMSkin", 5},
            {"mSkinDisplayIndex", 2}};
}

class PlayerDataChecksTest : public testing_support::HeadlessFixture
{
protected:
    /// Records outlive each engine, so a second start shows what the first one saved.
    PlayerDataChecksTest()
        : HeadlessFixture(testing_support::TestEngineOptions{.mStores = testing_support::Stores::KeptMemory})
    {
    }

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        Files().Add("Resources/GameConfig.json", kConfig);
    }

    // A missing record is parsed as JSON null, so the comparison fails cleanly instead of the
    // parser throwing on empty text.
    nlohmann::json Stored()
    {
        return nlohmann::json::parse(KeptSaveData().Load("PlayerData").value_or("null"));
    }
};

TEST_F(PlayerDataChecksTest, OutOfRangeFieldsAreFixedWithOneWarningEachAndSavedOnce)
{
    struct Case
    {
        const char* mName;
        nlohmann::json mStored;   // merged over GoodRecord()
        nlohmann::json mExpected; // merged over GoodRecord(): the record after loading
        // Field names in the order their warnings are logged, because the test compares them by
        // position.
        std::vector<std::string> mWarned;
    };
    // A patch replaces a whole list. In the fort case 99 falls back to 11, which {12} lacks, so 11
    // is appended and two fields warn. In the monster case 8 is dropped and 3 appended, yet the
    // list warns once.
    const Case cases[] = {
        {"in range", nlohmann::json::object(), nlohmann::json::object(), {}},
        {"level 0", {{"mCurLevel", 0}}, {{"mCurLevel", 1}}, {"mCurLevel"}},
        {"negative level", {{"mCurLevel", -7}}, {{"mCurLevel", 1}}, {"mCurLevel"}},
        {"negative coins", {{"mCoin", -5}}, {{"mCoin", 0}}, {"mCoin"}},
        {"progress above 100",
         {{"mMonsterSkinProgress", 140}},
         {{"mMonsterSkinProgress", 100}},
         {"mMonsterSkinProgress"}},
        {"negative progress",
         {{"mMonsterSkinProgress", -1}},
         {{"mMonsterSkinProgress", 0}},
         {"mMonsterSkinProgress"}},
        {"equipped soldier outside", {{"CurSoldierSkin", 9}}, {{"CurSoldierSkin", 2}}, {"CurSoldierSkin"}},
        {"equipped fort outside, first-run skin not owned",
         {{"CurFortSkin", 99}, {"OwnedFortSkins", {12}}},
         {{"CurFortSkin", 11}, {"OwnedFortSkins", {12, 11}}},
         {"CurFortSkin", "OwnedFortSkins"}},
        {"owned outside",
         {{"OwnedFortSkins", {11, 50, 12, -1}}},
         {{"OwnedFortSkins", {11, 12}}},
         {"OwnedFortSkins"}},
        {"equipped not owned",
         {{"OwnedSoldierSkins", {2}}},
         {{"OwnedSoldierSkins", {2, 4}}},
         {"OwnedSoldierSkins"}},
        {"owned outside and equipped not owned",
         {{"OwnedMonsterSkins", {8, 1}}},
         {{"OwnedMonsterSkins", {1, 3}}},
         {"OwnedMonsterSkins"}},
        {"unlocked outside",
         {{"UnlockedMonsterSkins", {1, 3, 8}}},
         {{"UnlockedMonsterSkins", {1, 3}}},
         {"UnlockedMonsterSkins"}},
        {"skin in progress outside",
         {{"mCurUnlockedMSkin", 8}},
         {{"mCurUnlockedMSkin", -1}},
         {"mCurUnlockedMSkin"}},
        {"several fields",
         {{"mCoin", -1}, {"mCurLevel", 0}, {"CurMonsterSkin", 6}},
         {{"mCoin", 0}, {"mCurLevel", 1}, {"CurMonsterSkin", 1}},
         {"mCurLevel", "mCoin", "CurMonsterSkin"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Marks the first-run initialisation as done, so the values come from the record below and
        // not from first-run defaults.
        KeptPreferences().SetInt("FirstDefault_PlayerData", 1);
        nlohmann::json stored = GoodRecord();
        stored.merge_patch(c.mStored);
        KeptSaveData().Save("PlayerData", stored.dump());
        nlohmann::json expected = GoodRecord();
        expected.merge_patch(c.mExpected);
        Rebuild();
        // Cleared after the rebuild and before Instance, so the warnings counted below come from
        // loading this record.
        Logs().Clear();

        EXPECT_EQ(PlayerData::Instance().ToJson(), expected);
        const auto warnings = Logs().Texts(LogLevel::Warning);
        // Stops here on a mismatch, since the loop indexes mWarned with the position of a warning.
        ASSERT_EQ(warnings.size(), c.mWarned.size());
        for (std::size_t i = 0; i < warnings.size(); ++i)
        {
            // Searching backwards from position 0 can match only at the start, so this tests a
            // prefix such as "PlayerData.mCoin: ".
            EXPECT_EQ(warnings[i].rfind("PlayerData." + c.mWarned[i] + ": ", 0), 0u) << warnings[i];
        }
        EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
        EXPECT_EQ(Stored(), expected);

        // Saved back: the next start reads a clean record.
        Rebuild();
        Logs().Clear();
        EXPECT_EQ(PlayerData::Instance().ToJson(), expected);
        EXPECT_TRUE(Logs().Texts(LogLevel::Warning).empty());
    }
}

} // namespace

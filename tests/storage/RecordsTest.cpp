/*
 * Runs the saved records PlayerData and Settings, and a small counting record, against in-memory
 * stores that survive engine restarts. A test usually starts an engine, fetches a record through
 * Instance(), which loads and saves it, changes it, and then compares the record, the stored JSON,
 * the number of saves, the log and the publisher events. Starting again within one test plays the
 * part of the next launch of the game. Several tests seed the record first, and they read the save
 * count only after that, so that the seeding is not counted.
 */
#include "tests/testing/HeadlessFixture.h"
#include "tests/testing/PlayerRecordSeed.h"

#include "engine/core/Engine.h"
#include "storage/PlayerData.h"
#include "storage/PlayerDataEvents.h"
#include "storage/Settings.h"
#include "storage/StorageBase.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using testing_support::SeedPlayerRecord;

namespace
{

/// How often CountingRecord ran its one-time initialisations in this test, over all its engines.
struct InitialisationRuns
{
    int mFirst = 0;
    int mBuild = 0;
};

// The counters live in the test's state and not in the record, because each engine loads a new
// record and a member would start again at zero.
InitialisationRuns& Runs()
{
    return testing_support::HeadlessFixture::TestState<InitialisationRuns>();
}

/// A record that counts its one-time initialisations.
class CountingRecord : public StorageBase<CountingRecord>
{
public:
    // This name is part of the marker keys: the tests below look for FirstDefault_CountingRecord
    // and BuildDefault_CountingRecord followed by the build.
    static constexpr std::string_view TypeName() { return "CountingRecord"; }

    int mValue = 0;

    void InitFirstDefault() override { ++Runs().mFirst; }
    void InitBuildDefault() override { ++Runs().mBuild; }
    // Read and ToJson must use the same key, or a saved value would not come back.
    void Read(StrictJsonReader& pReader) { pReader.Field("mValue", mValue); }
    nlohmann::json ToJson() const { return {{"mValue", mValue}}; }
};

// The expected numbers of the tests rest on these values. The first id of each catalogue (2, 11,
// 1) is what a first run owns and equips, and the progress step of 30 gives 30, 60, 90 and then a
// capped 100.
nlohmann::json TestConfig()
{
    return {{"MonsterOut", false},
            {"GameTime", 60},
            {"MaxTroops", 50},
            {"NormalCoinReward", 40},
            {"AdCoinReward", 120},
            {"SoldierAndFortSkinChance", 100},
            {"MonsterSkinProgressDelta", 30},
            {"InterstitialCD", 30},
            {"TotalMap", 3},
            {"AllSoldierSkin", {2, 4, 6}},
            {"AllFortSkin", {11, 12, 13}},
            {"AllMonsterSkin", {1, 3, 5, 7}}};
}

class RecordsTest : public testing_support::HeadlessFixture
{
protected:
    /// Every engine of the test shares the test's stores, so records outlive each engine.
    RecordsTest()
        : HeadlessFixture(testing_support::TestEngineOptions{.mStores = testing_support::Stores::KeptMemory})
    {
    }

    /// (Re)starts the engine on build pBuild over the test's stores, at the old engine's address.
    Engine& Start(std::string pBuild = "test")
    {
        // The config is written before the restart, so a test that edits mConfig must do so before
        // it calls Start.
        Files().Add("Resources/GameConfig.json", mConfig.dump());
        testing_support::TestEngineOptions options = Options();
        options.mBuild = std::move(pBuild);
        Restart(std::move(options));
        return GetEngine();
    }

    // A key that was never saved gives a JSON null, so a comparison with an expected value fails
    // instead of the parser throwing on absent text.
    nlohmann::json Stored(std::string_view pKey)
    {
        const auto text = KeptSaveData().Load(pKey);
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    // An absent marker reads as 0, the same as one that was never set.
    int Marker(const std::string& pKey) { return KeptPreferences().GetInt(pKey).value_or(0); }
    int Saves() { return KeptSaveData().Saves(); }

    /// Every publisher call, as "umeng:event|key|value", "tenjin:event" or "review".
    void RecordEvents(const std::string& pOnlineLevel = "", bool pNewUser = false)
    {
        // Assigning the hooks again replaces the earlier ones, so a loop may call this once per
        // case. The tests call it after Start, on the hooks current at that time.
        auto& events = PlayerDataEvents::Current();
        events.DelLogEventByUmeng =
            [this](const std::string& pEvent, const std::string& pKey, const std::string& pValue)
        { mEvents.push_back("umeng:" + pEvent + "|" + pKey + "|" + pValue); };
        events.DelLogEventByTenjin = [this](const std::string& pEvent)
        { mEvents.push_back("tenjin:" + pEvent); };
        events.DelOpenSystemReviewPop = [this]() { mEvents.push_back("review"); };
        // The answer is captured by value because the hook is called long after this method has
        // returned; a reference to the parameter would dangle.
        events.DelIsNewUser = [pNewUser]() { return pNewUser; };
        events.DelOnlineParam = [pOnlineLevel](const std::string& pKey)
        { return pKey == "NewUserPassXLevel" ? pOnlineLevel : std::string(); };
    }

    // Each test gets its own copy, so an edit here does not reach another test.
    nlohmann::json mConfig = TestConfig();
    std::vector<std::string> mEvents;
};

using Ids = std::vector<int>;

TEST_F(RecordsTest, FreshStoreYieldsFirstRunRecordAndMarkers)
{
    Start("build-7");
    // The first Instance() call does the work checked below: it finds no stored record, fills in
    // the first-run values, saves them and sets the markers.
    const PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.CurrentLevel(), 1);
    EXPECT_EQ(data.Coin(), 100);
    EXPECT_EQ(data.CurSoldierSkin(), 2);
    EXPECT_EQ(data.CurFortSkin(), 11);
    EXPECT_EQ(data.CurMonsterSkin(), 1);
    EXPECT_EQ(data.OwnedSoldierSkins(), Ids{2});
    EXPECT_EQ(data.OwnedFortSkins(), Ids{11});
    EXPECT_EQ(data.OwnedMonsterSkins(), Ids{1});
    EXPECT_EQ(data.UnlockedMonsterSkins(), Ids{1});
    EXPECT_EQ(data.MSkinProgress(), 0);
    // The value -1 stands for no skin in progress and no catalogue index found yet; 0 would be a
    // valid index.
    EXPECT_EQ(data.CurUnlockedMSkin(), -1);
    EXPECT_EQ(data.SkinDisplayIndex(), -1);

    const Settings& settings = Settings::Instance();
    EXPECT_TRUE(settings.GetBool(SettingKey::Toggle_Sound));
    EXPECT_TRUE(settings.GetBool(SettingKey::Toggle_Vibrate));

    EXPECT_EQ(Marker("FirstDefault_PlayerData"), 1);
    EXPECT_EQ(Marker("FirstDefault_Settings"), 1);
    // The build id is joined to the type name without a separator, so "PlayerData" and "build-7"
    // give "PlayerDatabuild-7".
    EXPECT_EQ(Marker("BuildDefault_PlayerDatabuild-7"), 1);
    EXPECT_EQ(Marker("BuildDefault_Settingsbuild-7"), 1);
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

TEST_F(RecordsTest, StoredRecordsUseTheFieldNames)
{
    Start();
    // Called only for their effect: loading a record for the first time also writes it to the
    // store, which is what the test reads next.
    PlayerData::Instance();
    Settings::Instance();
    const nlohmann::json player = Stored("PlayerData");
    std::set<std::string> names;
    for (const auto& [key, value] : player.items())
    {
        (void)value;
        names.insert(key);
    }
    // The sets are compared whole, so a renamed, added or dropped field fails here. Records
    // already saved depend on these exact names.
    const std::set<std::string> expected = {
        "CurSoldierSkin",       "CurFortSkin",         "CurMonsterSkin",
        "OwnedSoldierSkins",    "OwnedFortSkins",      "OwnedMonsterSkins",
        "UnlockedMonsterSkins", "mCurLevel",           "mCoin",
        "mHasShowComment",      "mHasClickedResultAd", "mMonsterSkinProgress",
        "mCurUnlockedMSkin",    "mSkinDisplayIndex"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(player["mCoin"], 100);
    EXPECT_EQ(player["OwnedFortSkins"], nlohmann::json({11}));
    EXPECT_EQ(Stored("Settings"),
              nlohmann::json::parse(R"({"mBoolDic": {"Toggle_Sound": true, "Toggle_Vibrate": true},
                                        "mIntDic": {}, "mFloatDic": {}})"));
}

TEST_F(RecordsTest, SecondEngineLoadsTheSavedRecordWithoutDefaults)
{
    Start();
    PlayerData& first = PlayerData::Instance();
    // From the first-run values this gives 100 + 20 = 120 coins, and the new skin 4 is both owned
    // and equipped.
    first.ChangeCoin(20);
    first.GetNewSoldierSkin(4);
    first.SetLevel(5);
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, false);

    // The variable "first" belongs to the engine that ends here, so the test does not touch it
    // again and fetches the record anew.
    Start();
    const PlayerData& second = PlayerData::Instance();
    EXPECT_EQ(second.CurrentLevel(), 5);
    EXPECT_EQ(second.Coin(), 120);
    EXPECT_EQ(second.CurSoldierSkin(), 4);
    EXPECT_EQ(second.OwnedSoldierSkins(), (Ids{2, 4}));
    EXPECT_FALSE(Settings::Instance().GetBool(SettingKey::Toggle_Sound));
    EXPECT_TRUE(Settings::Instance().GetBool(SettingKey::Toggle_Vibrate));
}

TEST_F(RecordsTest, InstanceDoesNotOutliveItsEngine)
{
    Start();
    PlayerData::Instance().ChangeCoin(50); // saved, and the store put back below: 150 only in memory
    nlohmann::json edited = Stored("PlayerData");
    // The store now disagrees with the record in memory: 100 coins and level 9 against 150 coins
    // and level 1. Whichever pair is read after the restart shows where the record came from.
    edited["mCoin"] = 100;
    edited["mCurLevel"] = 9;
    KeptSaveData().Save("PlayerData", edited.dump());

    // The new engine sits at the same address as the old one; the record is still loaded anew.
    Engine* before = &GetEngine();
    Start();
    // Equal addresses are what makes the test hard to pass: a cached record matched only by its
    // engine's address would look current here and give 150 coins. The old pointer is compared,
    // never followed.
    ASSERT_EQ(&GetEngine(), before);
    EXPECT_EQ(PlayerData::Instance().CurrentLevel(), 9);
    EXPECT_EQ(PlayerData::Instance().Coin(), 100);
}

TEST_F(RecordsTest, AnUnloadedRecordIsLoadedAgainFromTheStoreWithoutBeingSaved)
{
    Start();
    PlayerData::Instance().ChangeCoin(50); // saved, and the store put back below: 150 only in memory
    nlohmann::json edited = Stored("PlayerData");
    edited["mCoin"] = 100;
    edited["mCurLevel"] = 9;
    KeptSaveData().Save("PlayerData", edited.dump());
    const int saves = Saves();

    // If unloading saved the record, it would write 150 coins and level 1 over the edited text,
    // and both the count and the values below would show it.
    PlayerData::Unload();
    EXPECT_EQ(Saves(), saves);
    EXPECT_EQ(PlayerData::Instance().CurrentLevel(), 9);
    EXPECT_EQ(PlayerData::Instance().Coin(), 100);
}

TEST_F(RecordsTest, MissingRecordAfterFirstRunKeepsPlainValues)
{
    // Setting the markers before the engine starts imitates an install whose first run is over but
    // whose records are gone. The first-run defaults are then skipped.
    KeptPreferences().SetInt("FirstDefault_PlayerData", 1);
    KeptPreferences().SetInt("FirstDefault_Settings", 1);
    Start();
    const PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.CurSoldierSkin(), 0);
    EXPECT_TRUE(data.OwnedSoldierSkins().empty());
    EXPECT_TRUE(data.UnlockedMonsterSkins().empty());
    // The 100 coins are there even without the first-run step, unlike the skins, which stay at 0
    // and empty.
    EXPECT_EQ(data.Coin(), 100);
    EXPECT_FALSE(Settings::Instance().GetBool(SettingKey::Toggle_Sound));
    // One key is read as bool, int and float in turn; a value that was never set reads as false, 0
    // or 0.0.
    EXPECT_EQ(Settings::Instance().GetInt(SettingKey::Toggle_Sound), 0);
    EXPECT_EQ(Settings::Instance().GetFloat(SettingKey::Toggle_Vibrate), 0.0f);
}

TEST_F(RecordsTest, OneTimeInitialisationsRunOncePerInstallAndPerBuild)
{
    struct Step
    {
        std::string mBuild;
        int mFirstRuns;
        int mBuildRuns;
    };
    // The counts add up over the steps. Going back from B to A leaves the build count at 2 because
    // the marker of A is still stored, and only the unseen build C raises it to 3.
    const Step steps[] = {{"A", 1, 1}, {"A", 1, 1}, {"B", 1, 2}, {"B", 1, 2}, {"A", 1, 2}, {"C", 1, 3}};
    for (const Step& step : steps)
    {
        Start(step.mBuild);
        // The initialisations run when the record is loaded, not when the engine starts, so it has
        // to be fetched in each step.
        CountingRecord::Instance();
        EXPECT_EQ(Runs().mFirst, step.mFirstRuns) << "build " << step.mBuild;
        EXPECT_EQ(Runs().mBuild, step.mBuildRuns) << "build " << step.mBuild;
        EXPECT_EQ(Marker("BuildDefault_CountingRecord" + step.mBuild), 1);
    }
    EXPECT_EQ(Marker("FirstDefault_CountingRecord"), 1);
}

TEST_F(RecordsTest, LoadSavesOnceAndInstanceIsCached)
{
    Start();
    const int before = Saves();
    CountingRecord& record = CountingRecord::Instance();
    // Both one-time initialisations run during this load, yet there is one save, not one for each
    // step.
    EXPECT_EQ(Saves(), before + 1);
    EXPECT_EQ(&CountingRecord::Instance(), &record);
    EXPECT_EQ(Saves(), before + 1);
}

TEST_F(RecordsTest, ChangeCoinRefusesASpendBelowZeroAndSavesWhatItChanges)
{
    struct Case
    {
        int mStart;
        int mDelta;
        bool mDone;
        int mExpected;
    };
    // The edges sit around zero and the int range: 300 - 300 = 0 is allowed and 300 - 301 is
    // refused. INT_MAX - 1 plus 10 stops at INT_MAX, and INT_MIN, which has no positive
    // counterpart in an int, is refused like other spends that are too large.
    const Case cases[] = {{300, -1000, false, 300}, {300, -301, false, 300},
                          {300, -300, true, 0},     {300, -299, true, 1},
                          {300, 50, true, 350},     {0, -1, false, 0},
                          {0, INT_MIN, false, 0},   {INT_MAX - 1, 10, true, INT_MAX}};
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mStart) + " + " + std::to_string(c.mDelta));
        PlayerData& data = SeedPlayerRecord({{"mCoin", c.mStart}});
        const int saves = Saves();
        Logs().Clear();
        EXPECT_EQ(data.ChangeCoin(c.mDelta), c.mDone);
        EXPECT_EQ(data.Coin(), c.mExpected);
        EXPECT_EQ(Saves(), saves + (c.mDone ? 1 : 0));
        // On a refusal the store still holds the starting amount, so this holds for both outcomes.
        EXPECT_EQ(Stored("PlayerData")["mCoin"], c.mExpected);
        EXPECT_EQ(Logs().Texts(LogLevel::Warning).size(), c.mDone ? 0u : 1u) << "a refused spend is reported";
    }
}

TEST_F(RecordsTest, BuyingWithTooFewCoinsIsRefusedAndGrantsNothing)
{
    struct Case
    {
        int mCoins;
        int mPrice;
        bool mBought;
        int mExpected;
    };
    // A price equal to the coins is payable and leaves 0; one coin short, 999 for 1000, is not.
    const Case cases[] = {
        {500, 1000, false, 500}, {999, 1000, false, 999}, {1000, 1000, true, 0}, {1200, 1000, true, 200}};
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mCoins) + " for " + std::to_string(c.mPrice));
        PlayerData& data = SeedPlayerRecord({{"mCoin", c.mCoins}});
        const int saves = Saves();
        bool granted = false;
        // The callback hands over the goods and must run inside BuyWith, since the flag is checked
        // right after it returns. On a refusal it is not called at all.
        EXPECT_EQ(data.BuyWith(c.mPrice, [&granted] { granted = true; }), c.mBought);
        EXPECT_EQ(granted, c.mBought);
        EXPECT_EQ(data.Coin(), c.mExpected);
        EXPECT_EQ(Saves(), saves + (c.mBought ? 1 : 0)) << "the spend and what it bought in one save";
        EXPECT_EQ(Stored("PlayerData")["mCoin"], c.mExpected);
    }
}

TEST_F(RecordsTest, SetLevelKeepsLevelsFromOneAndSaves)
{
    Start();
    PlayerData::Instance();
    // Levels count from 1, so 0 and -5 become 1. A save follows even when the level stays the
    // same, as with the pair {1, 1}.
    for (const auto& [given, expected] : std::vector<std::pair<int, int>>{{0, 1}, {-5, 1}, {1, 1}, {7, 7}})
    {
        const int saves = Saves();
        PlayerData::Instance().SetLevel(given);
        EXPECT_EQ(PlayerData::Instance().CurrentLevel(), expected);
        EXPECT_EQ(Saves(), saves + 1);
        EXPECT_EQ(Stored("PlayerData")["mCurLevel"], expected);
    }
}

TEST_F(RecordsTest, GetNewSkinOwnsWithOneEventEquipsAndSaves)
{
    struct Case
    {
        const char* mKind;
        bool (PlayerData::*mGet)(int);
        SkinType mType;
        int mNewId;
        int mOwnedId;
        std::string mEvent;
    };
    // Pointers to members let one loop test the three kinds. The event pads the id to two digits,
    // so 6 gives "Soldier_06" while 12 stays "Fort_12".
    const Case cases[] = {
        {"soldier", &PlayerData::GetNewSoldierSkin, SkinType::Soldier, 6, 2,
         "umeng:unlock_army|army_name|Soldier_06"},
        {"fort", &PlayerData::GetNewFortSkin, SkinType::Fort, 12, 11,
         "umeng:unlock_building|building_name|Fort_12"},
        {"monster", &PlayerData::GetNewMonsterSkin, SkinType::Monster, 7, 1,
         "umeng:unlock_monster|monster_name|Monster_07"},
    };
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mKind);
        // The record is carried from case to case, which works because each kind has its own list
        // and equipped id; only the events have to be cleared.
        mEvents.clear();
        RecordEvents();
        PlayerData& data = PlayerData::Instance();

        int saves = Saves();
        (data.*c.mGet)(c.mNewId);
        EXPECT_EQ(mEvents, std::vector<std::string>{c.mEvent});
        EXPECT_EQ(data.EquippedSkin(c.mType), c.mNewId);
        // A new id goes to the end of the list, after the one owned from the first run.
        EXPECT_EQ(data.OwnedSkins(c.mType), (Ids{c.mOwnedId, c.mNewId}));
        EXPECT_EQ(Saves(), saves + 1);

        // Already owned: no event, equipped again, saved.
        mEvents.clear();
        saves = Saves();
        (data.*c.mGet)(c.mOwnedId);
        EXPECT_TRUE(mEvents.empty());
        EXPECT_EQ(data.EquippedSkin(c.mType), c.mOwnedId);
        EXPECT_EQ(data.OwnedSkins(c.mType), (Ids{c.mOwnedId, c.mNewId}));
        EXPECT_EQ(Saves(), saves + 1);
    }
}

TEST_F(RecordsTest, SkinsOutsideTheirCatalogueAreRefused)
{
    struct Case
    {
        const char* mName;
        bool (PlayerData::*mOperation)(int);
        int mSkinID;
    };
    // Ids are checked against the catalogue of their own kind: 11 exists as a fort and 2 as a
    // soldier, but not the other way round. Monster 4 falls between the listed ids 3 and 5.
    const Case cases[] = {
        {"a soldier skin nobody made", &PlayerData::GetNewSoldierSkin, 99},
        {"a fort id as a soldier skin", &PlayerData::GetNewSoldierSkin, 11},
        {"a soldier id as a fort skin", &PlayerData::GetNewFortSkin, 2},
        {"a monster skin nobody made", &PlayerData::GetNewMonsterSkin, 99},
        {"no skin at all", &PlayerData::GetNewMonsterSkin, -1},
        {"unlocking a monster skin nobody made", &PlayerData::UnlockNewMonsterSkin, 4},
    };
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // A progress other than 0 is needed here, because unlocking a monster skin resets it; with
        // 0 a wrong reset by a refused unlock would go unseen.
        PlayerData& data = SeedPlayerRecord({{"mMonsterSkinProgress", 40}});
        mEvents.clear();
        RecordEvents();
        Logs().Clear();
        // The whole record is kept as JSON, so a change to any stored field shows, not just to the
        // skins.
        const nlohmann::json before = data.ToJson();
        const int saves = Saves();
        EXPECT_FALSE((data.*c.mOperation)(c.mSkinID));
        EXPECT_EQ(data.ToJson(), before) << "nothing owned, equipped, unlocked or reset";
        EXPECT_EQ(Saves(), saves);
        EXPECT_TRUE(mEvents.empty());
        EXPECT_EQ(Logs().Texts(LogLevel::Warning).size(), 1u) << "a refusal is reported";
    }
}

TEST_F(RecordsTest, EquipTakesOnlyAnOwnedSkinOfTheKindsCatalogue)
{
    struct Case
    {
        const char* mName;
        SkinType mType;
        int mSkinID;
        bool mTaken;
        const char* mKey;
    };
    // Unlocking is not owning: monster 3 is in the unlocked list only and is refused. Fort 13 is
    // owned, yet refused as a soldier skin. Equipping the skin already worn counts as taken and is
    // saved again.
    const Case cases[] = {
        {"an owned soldier skin", SkinType::Soldier, 4, true, "CurSoldierSkin"},
        {"an owned fort skin", SkinType::Fort, 13, true, "CurFortSkin"},
        {"an owned monster skin", SkinType::Monster, 5, true, "CurMonsterSkin"},
        {"the equipped soldier skin again", SkinType::Soldier, 2, true, "CurSoldierSkin"},
        {"a soldier skin not owned", SkinType::Soldier, 6, false, "CurSoldierSkin"},
        {"a fort skin not owned", SkinType::Fort, 12, false, "CurFortSkin"},
        {"a monster skin only unlocked", SkinType::Monster, 3, false, "CurMonsterSkin"},
        {"a soldier skin nobody made", SkinType::Soldier, 99, false, "CurSoldierSkin"},
        {"an owned fort id as a soldier skin", SkinType::Soldier, 13, false, "CurSoldierSkin"},
        {"no skin at all", SkinType::Monster, -1, false, "CurMonsterSkin"},
    };
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        PlayerData& data = SeedPlayerRecord({{"CurSoldierSkin", 2},
                                             {"OwnedSoldierSkins", {2, 4}},
                                             {"CurFortSkin", 11},
                                             {"OwnedFortSkins", {11, 13}},
                                             {"CurMonsterSkin", 1},
                                             {"OwnedMonsterSkins", {1, 5}},
                                             {"UnlockedMonsterSkins", {1, 3, 5}}});
        Logs().Clear();
        const nlohmann::json before = data.ToJson();
        const int saves = Saves();
        EXPECT_EQ(data.Equip(c.mType, c.mSkinID), c.mTaken);
        if (c.mTaken)
        {
            // The expected record is the old one with a single key replaced, so equipping must
            // leave the other kinds and the owned lists as they were.
            nlohmann::json expected = before;
            expected[c.mKey] = c.mSkinID;
            EXPECT_EQ(data.EquippedSkin(c.mType), c.mSkinID);
            EXPECT_EQ(data.ToJson(), expected) << "only the equipped skin changes";
            EXPECT_EQ(Stored("PlayerData"), expected);
            EXPECT_EQ(Saves(), saves + 1);
            EXPECT_TRUE(Logs().Texts(LogLevel::Warning).empty());
        }
        else
        {
            EXPECT_EQ(data.ToJson(), before) << "nothing equipped";
            EXPECT_EQ(Stored("PlayerData"), before);
            EXPECT_EQ(Saves(), saves);
            EXPECT_EQ(Logs().Texts(LogLevel::Warning).size(), 1u) << "a refusal is reported once";
        }
    }
}

TEST_F(RecordsTest, MonsterSkinSearchWalksTheCatalogueAndWraps)
{
    Start();
    PlayerData& data = PlayerData::Instance();
    struct Step
    {
        int mSkin;
        int mIndex;
    };
    // A fresh record has skin 1, at index 0, unlocked, so the search over {1, 3, 5, 7} finds 3 at
    // index 1, then 5 and 7.
    for (const Step step : {Step{3, 1}, Step{5, 2}, Step{7, 3}})
    {
        const int saves = Saves();
        EXPECT_EQ(data.NextMonsterSkin(), step.mSkin);
        EXPECT_EQ(data.SkinDisplayIndex(), step.mIndex);
        EXPECT_EQ(Saves(), saves + 1);
        EXPECT_EQ(Stored("PlayerData")["mCurUnlockedMSkin"], step.mSkin);
        // Unlocking takes the found skin out of the search, so the next step moves on to another
        // one.
        data.UnlockNewMonsterSkin(step.mSkin);
        EXPECT_EQ(data.MSkinProgress(), 0);
    }
    const int saves = Saves();
    // With the four skins unlocked there is nothing to find. The result is -1, and that too is
    // stored and saved, replacing the 7 of the last step.
    EXPECT_EQ(data.NextMonsterSkin(), -1);
    EXPECT_EQ(data.CurUnlockedMSkin(), -1);
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_EQ(Stored("PlayerData")["mCurUnlockedMSkin"], -1);
    EXPECT_EQ(data.UnlockedMonsterSkins(), (Ids{1, 3, 5, 7}));
}

TEST_F(RecordsTest, MonsterSkinSearchStartsAtTheLastFoundIndex)
{
    Start();
    // At 7, already unlocked: wraps to 3.
    PlayerData& seeded = SeedPlayerRecord({{"UnlockedMonsterSkins", {1, 7}}, {"mSkinDisplayIndex", 3}});
    EXPECT_EQ(seeded.NextMonsterSkin(), 3);
    EXPECT_EQ(seeded.SkinDisplayIndex(), 1);
}

TEST_F(RecordsTest, MonsterSkinInProgressIsKeptBetweenOneAndNinetyNine)
{
    struct Case
    {
        int mProgress;
        bool mSearches;
    };
    // Progress from 1 to 99 means the skin has been started and is kept. At 0 it has not been
    // started and at 100 it is complete, so both search anew.
    const Case cases[] = {{0, true}, {1, false}, {50, false}, {99, false}, {100, true}};
    Start();
    for (const Case& c : cases)
    {
        // 5 in progress, still locked.
        PlayerData& data = SeedPlayerRecord(
            {{"mCurUnlockedMSkin", 5}, {"mSkinDisplayIndex", 0}, {"mMonsterSkinProgress", c.mProgress}});
        const int saves = Saves();
        const int found = data.NextMonsterSkin();
        EXPECT_EQ(found, c.mSearches ? 3 : 5) << "progress " << c.mProgress;
        // Keeping the skin changes nothing and so does not save.
        EXPECT_EQ(Saves(), saves + (c.mSearches ? 1 : 0)) << "progress " << c.mProgress;
    }
}

TEST_F(RecordsTest, MonsterProgressAddsTheDeltaUpToOneHundred)
{
    Start();
    PlayerData& data = PlayerData::Instance();
    // The fourth step would give 120 and is cut to 100; the fifth stays there but still saves.
    for (const int expected : {30, 60, 90, 100, 100})
    {
        const int saves = Saves();
        data.AddMSkinProgress();
        EXPECT_EQ(data.MSkinProgress(), expected);
        EXPECT_EQ(Saves(), saves + 1);
    }
}

TEST_F(RecordsTest, MonsterProgressStaysWithinZeroAndOneHundredWhateverTheStep)
{
    struct Case
    {
        int mStart;
        int mDelta;
        int mExpected;
    };
    // The two int limits check that the sum cannot wrap: 50 + INT_MAX does not fit in an int, yet
    // it must give 100, and INT_MIN must give 0.
    const Case cases[] = {{90, 30, 100},    {100, 30, 100},     {30, -50, 0}, {30, -30, 0},
                          {50, INT_MIN, 0}, {50, INT_MAX, 100}, {0, 0, 0},    {99, 1, 100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mStart) + " + " + std::to_string(c.mDelta));
        mConfig["MonsterSkinProgressDelta"] = c.mDelta;
        // A restart is needed for each case because the step comes from the config file, which
        // Start writes.
        Start();
        PlayerData& data = SeedPlayerRecord({{"mMonsterSkinProgress", c.mStart}});
        data.AddMSkinProgress();
        EXPECT_EQ(data.MSkinProgress(), c.mExpected);
        EXPECT_EQ(Stored("PlayerData")["mMonsterSkinProgress"], c.mExpected);
    }
}

TEST_F(RecordsTest, NextSoldierAndFortSkinDrawOnlyUnownedIds)
{
    Start();
    // A pointer is used because the record is seeded a second time below, and a reference could
    // not be bound again.
    PlayerData* data = &SeedPlayerRecord({{"CurSoldierSkin", 2},
                                          {"OwnedSoldierSkins", {2, 6}},
                                          {"CurFortSkin", 12},
                                          {"OwnedFortSkins", {12}}});
    std::set<int> soldiers;
    std::set<int> forts;
    // One draw could show only one of the two free forts, so many are collected in sets. Drawing
    // does not make a skin owned, or the single free soldier skin 4 would run out after the first
    // round.
    for (int i = 0; i < 64; ++i)
    {
        soldiers.insert(data->NextSoldierSkin());
        forts.insert(data->NextFortSkin());
    }
    EXPECT_EQ(soldiers, std::set<int>{4});
    EXPECT_EQ(forts, (std::set<int>{11, 13}));

    // The soldier ids are listed backwards on purpose of the comparison: owning the whole
    // catalogue gives -1 whatever their order.
    data = &SeedPlayerRecord({{"OwnedSoldierSkins", {6, 4, 2}}, {"OwnedFortSkins", {11, 12, 13}}});
    EXPECT_EQ(data->NextSoldierSkin(), -1);
    EXPECT_EQ(data->NextFortSkin(), -1);
}

TEST_F(RecordsTest, BonusOfferFollowsAdsOwnershipAndChance)
{
    struct Case
    {
        const char* mName;
        float mChance;
        bool mPaidAd;
        bool mAllSoldiers;
        bool mAllForts;
        bool mExpected;
    };
    // An offer needs at least one soldier or fort skin still unowned, no paid result ad, and a
    // successful draw. Chances of 100 and 0 take the luck out of the result.
    const Case cases[] = {
        {"sure offer", 100.0f, false, false, false, true},
        {"after a paid result ad", 100.0f, true, false, false, false},
        {"only forts left", 100.0f, false, true, false, true},
        {"only soldiers left", 100.0f, false, false, true, true},
        {"everything owned", 100.0f, false, true, true, false},
        {"no chance", 0.0f, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        mConfig["SoldierAndFortSkinChance"] = c.mChance;
        Start();
        // Set either way: the stores outlive each Start, and a paid ad is saved.
        PlayerData& data = SeedPlayerRecord({{"mHasClickedResultAd", c.mPaidAd},
                                             {"OwnedSoldierSkins", c.mAllSoldiers ? Ids{2, 4, 6} : Ids{2}},
                                             {"OwnedFortSkins", c.mAllForts ? Ids{11, 12, 13} : Ids{11}}});
        // The answer depends on a chance, so it is asked repeatedly: 100 must never miss and 0
        // must never hit.
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_EQ(data.NeedShowBonus(), c.mExpected) << c.mName;
        }
    }
}

TEST_F(RecordsTest, AddLevelClearsTheAdFlagAndSendsTheNewUserEventOnlyForThatLevel)
{
    struct Case
    {
        const char* mOnlineParam;
        bool mNewUser;
        int mLevel;
        bool mEvent;
    };
    // The parameter is read as a whole number, so " 3 " and "+3" match level 3, while "3x" and an
    // empty text match none. It is compared with the level just finished: "4" sends nothing
    // although the player moves on to 4.
    const Case cases[] = {{"3", true, 3, true},   {" 3 ", true, 3, true}, {"+3", true, 3, true},
                          {"3", false, 3, false}, {"4", true, 3, false},  {"", true, 3, false},
                          {"3x", true, 3, false}, {"abc", true, 3, false}};
    Start();
    for (const Case& c : cases)
    {
        mEvents.clear();
        RecordEvents(c.mOnlineParam, c.mNewUser);
        PlayerData& data = SeedPlayerRecord({{"mCurLevel", c.mLevel}});
        // The flag is set first so that its clearing can be seen, and before the count is taken,
        // so that a save made here is not mistaken for one by AddLevel.
        data.MarkResultAd();
        const int saves = Saves();
        data.AddLevel();
        EXPECT_EQ(mEvents, c.mEvent ? std::vector<std::string>{"tenjin:new_user_pass_level"}
                                    : std::vector<std::string>{})
            << "param \"" << c.mOnlineParam << "\"";
        EXPECT_EQ(data.CurrentLevel(), c.mLevel + 1);
        EXPECT_FALSE(data.HasClickedResultAd());
        // The new level and the cleared flag go out together in one save.
        EXPECT_EQ(Saves(), saves + 1);
        EXPECT_EQ(Stored("PlayerData")["mCurLevel"], c.mLevel + 1);
    }
}

TEST_F(RecordsTest, AddLevelWithoutPublisherHooksSendsNothing)
{
    Start();
    // RecordEvents is not called here, so AddLevel has to manage without these hooks and still
    // move from level 1 to 2.
    PlayerData::Instance().AddLevel();
    EXPECT_EQ(PlayerData::Instance().CurrentLevel(), 2);
}

TEST_F(RecordsTest, CheckCommentOpensTheReviewPromptOnceAndSavesThatItDid)
{
    Start();
    RecordEvents();
    PlayerData& data = PlayerData::Instance();
    const int saves = Saves();
    data.CheckComment();
    // The second call finds the flag set, so it neither opens the prompt nor saves; the count
    // below rises by one in total.
    data.CheckComment();
    EXPECT_EQ(mEvents, std::vector<std::string>{"review"});
    EXPECT_TRUE(data.HasShowComment());
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_EQ(Stored("PlayerData")["mHasShowComment"], true);
}

TEST_F(RecordsTest, EverySettingsSetterSavesAndValuesComeBack)
{
    Start();
    Settings& settings = Settings::Instance();
    int saves = Saves();
    settings.SetBool(SettingKey::Toggle_Vibrate, false);
    // The expected count is raised along with each check, so each setter must save exactly once by
    // itself.
    EXPECT_EQ(Saves(), ++saves);
    settings.SetInt(SettingKey::Toggle_Sound, 42);
    EXPECT_EQ(Saves(), ++saves);
    settings.SetFloat(SettingKey::Toggle_Vibrate, 0.25f);
    EXPECT_EQ(Saves(), ++saves);
    EXPECT_EQ(Stored("Settings")["mIntDic"]["Toggle_Sound"], 42);

    Start();
    const Settings& reloaded = Settings::Instance();
    EXPECT_TRUE(reloaded.GetBool(SettingKey::Toggle_Sound));
    EXPECT_FALSE(reloaded.GetBool(SettingKey::Toggle_Vibrate));
    // Each value type has its own dictionary, so the int 42 and the bool true live under the same
    // key without disturbing each other.
    EXPECT_EQ(reloaded.GetInt(SettingKey::Toggle_Sound), 42);
    EXPECT_EQ(reloaded.GetInt(SettingKey::Toggle_Vibrate), 0);
    // The value 0.25 has an exact binary form, so it can be compared for equality after its trip
    // through JSON text.
    EXPECT_EQ(reloaded.GetFloat(SettingKey::Toggle_Vibrate), 0.25f);
    EXPECT_EQ(reloaded.GetFloat(SettingKey::Toggle_Sound), 0.0f);
}

TEST(SettingKeyNames, AreTheStoredKeys)
{
    // The names are the keys inside the stored dictionaries; with another spelling, settings saved
    // earlier would no longer be found.
    EXPECT_EQ(SettingKeyName(SettingKey::Toggle_Sound), "Toggle_Sound");
    EXPECT_EQ(SettingKeyName(SettingKey::Toggle_Vibrate), "Toggle_Vibrate");
    EXPECT_EQ(static_cast<int>(SettingKey::Toggle_Sound), 0);
    EXPECT_EQ(static_cast<int>(SettingKey::Toggle_Vibrate), 1);
}

} // namespace

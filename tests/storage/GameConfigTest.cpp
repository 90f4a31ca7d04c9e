/*
 * Checks how the game's configuration is read from Resources/GameConfig.json. Members are judged
 * one by one: a bad or absent one keeps its built-in value while the others are taken, whereas a
 * file that is missing, unparsable or not an object gives built-in values throughout. Instance()
 * reads on first use and keeps the result, so a test puts the asset in place first and calls
 * Rebuild() before it reads another.
 */
#include "tests/testing/HeadlessFixture.h"

#include "storage/GameConfig.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

class GameConfigTest : public testing_support::HeadlessFixture
{
};

/// Every field by its asset name.
nlohmann::json AsJson(const GameConfig& pConfig)
{
    // Lets whole configurations be compared at once. A field left out here would escape the
    // comparison, and the names must match the asset's, because expected values are looked up by
    // them.
    return {{"MonsterOut", pConfig.MonsterOut},
            {"GameTime", pConfig.GameTime},
            {"MaxTroops", pConfig.MaxTroops},
            {"NormalCoinReward", pConfig.NormalCoinReward},
            {"AdCoinReward", pConfig.AdCoinReward},
            {"SoldierAndFortSkinChance", pConfig.SoldierAndFortSkinChance},
            {"MonsterSkinProgressDelta", pConfig.MonsterSkinProgressDelta},
            {"InterstitialCD", pConfig.InterstitialCD},
            {"TotalMap", pConfig.TotalMap},
            {"AllSoldierSkin", pConfig.AllSoldierSkin},
            {"AllFortSkin", pConfig.AllFortSkin},
            {"AllMonsterSkin", pConfig.AllMonsterSkin}};
}

/// An asset with every member set, each away from its built-in value.
nlohmann::json FullAsset()
{
    // 12.5 has an exact float form, so it still compares equal after passing through the float
    // field; 0.1 would not.
    return {{"MonsterOut", false},
            {"GameTime", 75},
            {"MaxTroops", 40},
            {"NormalCoinReward", 20},
            {"AdCoinReward", 60},
            {"SoldierAndFortSkinChance", 12.5},
            {"MonsterSkinProgressDelta", 10},
            {"InterstitialCD", 33},
            {"TotalMap", 4},
            {"AllSoldierSkin", {9, 8}},
            {"AllFortSkin", {7}},
            {"AllMonsterSkin", {3, 2, 1}}};
}

TEST_F(GameConfigTest, ReadsEveryFieldFromTheAsset)
{
    Files().Add("Resources/GameConfig.json", R"({
        "MonsterOut": false, "GameTime": 75, "MaxTroops": 40, "NormalCoinReward": 20, "AdCoinReward": 60,
        "SoldierAndFortSkinChance": 12.5, "MonsterSkinProgressDelta": 10, "InterstitialCD": 33, "TotalMap": 4,
        "AllSoldierSkin": [9, 8], "AllFortSkin": [7], "AllMonsterSkin": [3, 2, 1]})");
    const GameConfig& config = GameConfig::Instance();
    EXPECT_FALSE(config.MonsterOut);
    EXPECT_EQ(config.GameTime, 75);
    EXPECT_EQ(config.MaxTroops, 40);
    EXPECT_EQ(config.NormalCoinReward, 20);
    EXPECT_EQ(config.AdCoinReward, 60);
    EXPECT_FLOAT_EQ(config.SoldierAndFortSkinChance, 12.5f);
    EXPECT_EQ(config.MonsterSkinProgressDelta, 10);
    EXPECT_EQ(config.InterstitialCD, 33);
    EXPECT_EQ(config.TotalMap, 4);
    // Ids keep the order of the file; they are not sorted.
    EXPECT_EQ(config.AllSoldierSkin, (std::vector<int>{9, 8}));
    EXPECT_EQ(config.AllFortSkin, (std::vector<int>{7}));
    EXPECT_EQ(config.AllMonsterSkin, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
    EXPECT_EQ(&GameConfig::Instance(), &config);
}

TEST_F(GameConfigTest, MissingMembersKeepBuiltInValues)
{
    Files().Add("Resources/GameConfig.json", R"({"GameTime": 30})");
    // Built without reading a file, so it holds the built-in values to compare with.
    const GameConfig defaults;
    const GameConfig& config = GameConfig::Instance();
    EXPECT_EQ(config.GameTime, 30);
    EXPECT_EQ(config.MaxTroops, defaults.MaxTroops);
    EXPECT_EQ(config.AllFortSkin, defaults.AllFortSkin);
}

TEST_F(GameConfigTest, UnusableAssetLogsOneLineAndUsesBuiltInDefaults)
{
    struct Case
    {
        std::string mText;
        std::string mReason;
    };
    // The first text is invalid at its second comma; the second is valid JSON of the wrong kind.
    // Both give up the file as a whole.
    const Case cases[] = {
        {"{\"GameTime\": 90,,}", "parse error"},
        {"[]", "GameConfig: expected an object, got an array"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mText);
        Logs().Clear();
        Files().Add("Resources/GameConfig.json", c.mText);
        // The configuration of the round before is still held; a new engine is needed to read the
        // new asset.
        Rebuild();

        EXPECT_EQ(AsJson(GameConfig::Instance()), AsJson(GameConfig()));
        const auto errors = Logs().Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Resources/GameConfig.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mReason), std::string::npos) << errors[0];
    }
}

TEST_F(GameConfigTest, BadMemberKeepsItsBuiltInValueAloneWithOneErrorLine)
{
    struct Case
    {
        nlohmann::json mBad; // members merged over FullAsset()
        std::vector<std::string> mErrors;
    };
    // A value of the right type can still be refused: TotalMap 0 and MaxTroops -3 are below 1, and
    // a skin list may not be empty. Nothing is converted either: "90", 90.5 and false are all
    // rejected for GameTime.
    const Case cases[] = {
        {{{"GameTime", "90"}}, {"GameConfig.GameTime: expected an integer, got a string"}},
        {{{"GameTime", 90.5}}, {"GameConfig.GameTime"}},
        {{{"MonsterOut", 1}}, {"GameConfig.MonsterOut: expected a boolean"}},
        {{{"AllFortSkin", {1, "2"}}}, {"GameConfig.AllFortSkin[1]"}},
        {{{"AllMonsterSkin", nlohmann::json::array()}},
         {"GameConfig.AllMonsterSkin: needs at least one skin id"}},
        {{{"TotalMap", 0}}, {"GameConfig.TotalMap: must be at least 1"}},
        {{{"MaxTroops", -3}}, {"GameConfig.MaxTroops: must be at least 1"}},
        {{{"SoldierAndFortSkinChance", "high"}}, {"GameConfig.SoldierAndFortSkinChance"}},
        {{{"GameTime", false}, {"AllSoldierSkin", "1,2"}},
         {"GameConfig.GameTime", "GameConfig.AllSoldierSkin: expected an array of integers"}},
    };
    const nlohmann::json defaults = AsJson(GameConfig());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mBad.dump());
        nlohmann::json asset = FullAsset();
        // Replaces only the members named in the case, arrays as a whole: GameTime 75 becomes "90"
        // while the rest of FullAsset() stays.
        asset.merge_patch(c.mBad);
        nlohmann::json expected = FullAsset();
        for (const auto& [name, value] : c.mBad.items())
        {
            (void)value;
            // Bad members are expected at their built-in value, the others as in the asset.
            // defaults is const, and operator[] on a const nlohmann object needs an existing key,
            // so a case may only name members that AsJson() lists.
            expected[name] = defaults[name];
        }
        Logs().Clear();
        Files().Add("Resources/GameConfig.json", asset.dump());
        Rebuild();

        EXPECT_EQ(AsJson(GameConfig::Instance()), expected);
        const auto errors = Logs().Texts(LogLevel::Error);
        // Equal sizes are required before the loop indexes both lists.
        ASSERT_EQ(errors.size(), c.mErrors.size());
        for (std::size_t i = 0; i < errors.size(); ++i)
        {
            EXPECT_NE(errors[i].find("Resources/GameConfig.json"), std::string::npos) << errors[i];
            // Order counts: GameTime is reported before AllSoldierSkin although nlohmann sorts the
            // asset's keys by name, so errors do not follow the order in the file.
            EXPECT_NE(errors[i].find(c.mErrors[i]), std::string::npos) << errors[i];
        }
        EXPECT_TRUE(Logs().Texts(LogLevel::Warning).empty());
    }
}

TEST_F(GameConfigTest, UnknownMemberIsIgnoredWithOneWarning)
{
    nlohmann::json asset = FullAsset();
    // Close to GameTime but a different name, so it is unknown and GameTime still reads 75.
    asset["GameTme"] = 90;
    asset["Notes"] = {{"by", "design"}};
    Files().Add("Resources/GameConfig.json", asset.dump());

    EXPECT_EQ(AsJson(GameConfig::Instance()), FullAsset());
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
    const auto warnings = Logs().Texts(LogLevel::Warning);
    // One warning for each unknown member, in the name order that dump() writes. Notes is reported
    // once, without a line for the member inside it.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("GameConfig.GameTme"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("GameConfig.Notes"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[0].find("Resources/GameConfig.json"), std::string::npos) << warnings[0];
}

TEST_F(GameConfigTest, MissingAssetLogsOneLineAndUsesDefaults)
{
    // No asset was added; the error appears with this first read.
    const GameConfig& config = GameConfig::Instance();
    EXPECT_FALSE(config.AllSoldierSkin.empty());
    EXPECT_GE(config.TotalMap, 1);
    ASSERT_EQ(Logs().Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(Logs().Contains("Resources/GameConfig.json is missing"));
}

} // namespace

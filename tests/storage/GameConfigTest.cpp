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
    EXPECT_EQ(config.AllSoldierSkin, (std::vector<int>{9, 8}));
    EXPECT_EQ(config.AllFortSkin, (std::vector<int>{7}));
    EXPECT_EQ(config.AllMonsterSkin, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
    EXPECT_EQ(&GameConfig::Instance(), &config);
}

TEST_F(GameConfigTest, MissingMembersKeepBuiltInValues)
{
    Files().Add("Resources/GameConfig.json", R"({"GameTime": 30})");
    const GameConfig defaults;
    const GameConfig& config = GameConfig::Instance();
    EXPECT_EQ(config.GameTime, 30);
    EXPECT_EQ(config.MaxTroops, defaults.MaxTroops);
    EXPECT_EQ(config.AllFortSkin, defaults.AllFortSkin);
}

TEST_F(GameConfigTest, UnusableAssetLogsOneLineNamingTheFieldAndUsesBuiltInDefaults)
{
    struct Case
    {
        std::string mText;
        std::string mField;
    };
    const Case cases[] = {
        {"{\"GameTime\": 90,,}", "parse error"},
        {"[]", "GameConfig: expected an object, got an array"},
        {R"({"GameTime": "90"})", "GameConfig.GameTime"},
        {R"({"GameTime": 90.5})", "GameConfig.GameTime"},
        {R"({"MonsterOut": 1})", "GameConfig.MonsterOut"},
        {R"({"GameTme": 90})", "GameConfig.GameTme: unknown field"},
        {R"({"AllFortSkin": [1, "2"]})", "GameConfig.AllFortSkin[1]"},
        {R"({"AllMonsterSkin": []})", "GameConfig.AllMonsterSkin: needs at least one skin id"},
        {R"({"TotalMap": 0})", "GameConfig.TotalMap: must be at least 1"},
        {R"({"SoldierAndFortSkinChance": "high"})", "GameConfig.SoldierAndFortSkinChance"},
    };
    const GameConfig defaults;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mText);
        Logs().Clear();
        Files().Add("Resources/GameConfig.json", c.mText);
        Rebuild();

        const GameConfig& config = GameConfig::Instance();
        EXPECT_EQ(config.GameTime, defaults.GameTime);
        EXPECT_EQ(config.TotalMap, defaults.TotalMap);
        EXPECT_EQ(config.AllSoldierSkin, defaults.AllSoldierSkin);
        EXPECT_EQ(config.AllMonsterSkin, defaults.AllMonsterSkin);
        const auto errors = Logs().Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Resources/GameConfig.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mField), std::string::npos) << errors[0];
    }
}

TEST_F(GameConfigTest, MissingAssetLogsOneLineAndUsesDefaults)
{
    const GameConfig& config = GameConfig::Instance();
    EXPECT_FALSE(config.AllSoldierSkin.empty());
    EXPECT_GE(config.TotalMap, 1);
    ASSERT_EQ(Logs().Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(Logs().Contains("Resources/GameConfig.json is missing"));
}

} // namespace

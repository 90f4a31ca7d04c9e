#include "tests/testing/HeadlessFixture.h"

#include "engine/core/Engine.h"
#include "storage/LanguageConfig.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

using namespace engine;
using namespace game;

namespace
{

using Lang = LanguageConfig::LanguageType;

nlohmann::json Item(const std::string& pKey, const std::string& pZh, const std::string& pEn,
                    const std::string& pJa)
{
    return {{"Key", pKey},
            {"LangStrs",
             {{{"LangType", "Chinese"}, {"LString", pZh}},
              {{"LangType", "English"}, {"LString", pEn}},
              {{"LangType", "Japanese"}, {"LString", pJa}}}}};
}

nlohmann::json TestLanguages()
{
    return {{"IsDebug", false},
            {"DebugLang", "English"},
            {"DefaultLang", "English"},
            {"Items",
             {Item("Play", "开始游戏", "Play", "プレイ"),
              // Only an English text: other languages show the key.
              {{"Key", "OnlyEnglish"}, {"LangStrs", {{{"LangType", 1}, {"LString", "English only"}}}}},
              // A second item of the same key never wins.
              Item("Play", "second", "second", "second")}}};
}

class LanguageConfigTest : public testing_support::HeadlessFixture
{
protected:
    /// A new current engine on a device with language pTag and pAsset as LanguageConfig (none when null).
    FixedDevice& Start(std::string pTag, const nlohmann::json& pAsset = TestLanguages())
    {
        Files() = MemoryFileSystem();
        if (!pAsset.is_null())
        {
            Files().Add("Resources/LanguageConfig.json", pAsset.dump());
        }
        testing_support::TestEngineOptions options = Options();
        options.mLanguage = std::move(pTag);
        Restart(std::move(options));
        return Device();
    }
};

TEST_F(LanguageConfigTest, DeviceLanguageChoosesChineseJapaneseOrTheDefault)
{
    struct Case
    {
        const char* mTag;
        Lang mExpected;
    };
    const Case cases[] = {
        {"zh", Lang::Chinese},         {"zh-TW", Lang::Chinese},       {"zh-Hans", Lang::Chinese},
        {"zh-Hant-HK", Lang::Chinese}, {"zh_CN.UTF-8", Lang::Chinese}, {"ZH-cn", Lang::Chinese},
        {"ja", Lang::Japanese},        {"ja-JP", Lang::Japanese},      {"ja_JP.UTF-8", Lang::Japanese},
        {"fr-FR", Lang::Japanese},     {"en-US", Lang::Japanese},      {"", Lang::Japanese},
        {"zhx", Lang::Japanese},       {"C.UTF-8", Lang::Japanese},
    };
    nlohmann::json asset = TestLanguages();
    asset["DefaultLang"] = "Japanese"; // tells the default apart from English
    for (const Case& c : cases)
    {
        Start(c.mTag, asset);
        EXPECT_EQ(LanguageConfig::Instance().LangType(), c.mExpected) << "tag \"" << c.mTag << "\"";
    }
    asset["DefaultLang"] = "Chinese";
    Start("fr-FR", asset);
    EXPECT_EQ(LanguageConfig::Instance().LangType(), Lang::Chinese);
}

TEST_F(LanguageConfigTest, LanguageIsDecidedOnEveryCall)
{
    FixedDevice& device = Start("en");
    const LanguageConfig& config = LanguageConfig::Instance();
    EXPECT_EQ(config.GetText("Play"), "Play");
    device.SetLanguage("zh-Hans");
    EXPECT_EQ(config.GetText("Play"), "开始游戏");
    device.SetLanguage("ja-JP");
    EXPECT_EQ(config.GetText("Play"), "プレイ");
}

TEST_F(LanguageConfigTest, OrderIsDebugThenOverrideThenDevice)
{
    struct Case
    {
        const char* mName;
        bool mIsDebug;
        std::optional<Lang> mOverride;
        const char* mDevice;
        Lang mExpected;
    };
    const Case cases[] = {
        {"device", false, std::nullopt, "ja", Lang::Japanese},
        {"override beats device", false, Lang::English, "ja", Lang::English},
        {"override beats default", false, Lang::Chinese, "fr", Lang::Chinese},
        {"debug beats override", true, Lang::Chinese, "ja", Lang::Japanese},
        {"debug beats device", true, std::nullopt, "zh", Lang::Japanese},
    };
    for (const Case& c : cases)
    {
        nlohmann::json asset = TestLanguages();
        asset["IsDebug"] = c.mIsDebug;
        asset["DebugLang"] = "Japanese";
        Start(c.mDevice, asset);
        LanguageConfig::SetLanguageOverride(c.mOverride);
        EXPECT_EQ(LanguageConfig::Instance().LangType(), c.mExpected) << c.mName;
        EXPECT_EQ(LanguageConfig::LanguageOverride(), c.mOverride) << c.mName;
    }
}

TEST_F(LanguageConfigTest, GetTextFallsBackToTheKey)
{
    struct Case
    {
        const char* mDevice;
        const char* mKey;
        const char* mExpected;
    };
    const Case cases[] = {
        {"en", "Level", "Level"},              // no item
        {"en", "play", "play"},                // keys are case-sensitive
        {"zh", "OnlyEnglish", "OnlyEnglish"},  // item without this language
        {"en", "OnlyEnglish", "English only"}, // enum by index
        {"zh", "Play", "开始游戏"},            // first item of a key wins
    };
    for (const Case& c : cases)
    {
        Start(c.mDevice);
        EXPECT_EQ(LanguageConfig::Instance().GetText(c.mKey), c.mExpected) << c.mKey << " on " << c.mDevice;
    }
}

TEST_F(LanguageConfigTest, GetStringReturnsTheFirstMatchOrTheKey)
{
    LanguageConfig::LanguageItem item;
    item.Key = "Win";
    item.LangStrs = {{Lang::English, "Victory!"}, {Lang::Japanese, "勝利！"}, {Lang::English, "later"}};
    EXPECT_EQ(item.GetString(Lang::English), "Victory!");
    EXPECT_EQ(item.GetString(Lang::Japanese), "勝利！");
    EXPECT_EQ(item.GetString(Lang::Chinese), "Win");
}

TEST_F(LanguageConfigTest, LanguageTagsAndNames)
{
    EXPECT_EQ(LanguageConfig::FromLanguageTag("en-GB"), Lang::English);
    EXPECT_EQ(LanguageConfig::FromLanguageTag("zh"), Lang::Chinese);
    EXPECT_EQ(LanguageConfig::FromLanguageTag("ja@calendar=japanese"), Lang::Japanese);
    EXPECT_EQ(LanguageConfig::FromLanguageTag("de"), std::nullopt);
    EXPECT_EQ(LanguageConfig::LanguageName(Lang::Chinese), "Chinese");
    EXPECT_EQ(LanguageConfig::LanguageName(Lang::English), "English");
    EXPECT_EQ(LanguageConfig::LanguageName(Lang::Japanese), "Japanese");
}

TEST_F(LanguageConfigTest, UnusableAssetLogsOneLineAndUsesBuiltInDefaults)
{
    struct Case
    {
        std::string mText;
        std::string mField; // part of the error line
    };
    const Case cases[] = {
        {"{\"Items\": [", "parse error"},
        {"[]", "LanguageConfig: expected an object, got an array"},
        {R"({"IsDebug": "yes"})", "LanguageConfig.IsDebug: expected a boolean, got a string"},
        {R"({"DefaultLang": "French"})",
         "LanguageConfig.DefaultLang: expected one of Chinese, English, Japanese"},
        {R"({"DebugLang": 3})", "LanguageConfig.DebugLang"},
        {R"({"Itemz": []})", "LanguageConfig.Itemz: unknown field"},
        {R"({"Items": {}})", "LanguageConfig.Items: expected an array, got an object"},
        {R"({"Items": [{"LangStrs": []}]})", "LanguageConfig.Items[0].Key: needs a non-empty key"},
        {R"({"Items": [{"Key": "A", "LangStrs": [{"LangType": "English", "LString": 5}]}]})",
         "LanguageConfig.Items[0].LangStrs[0].LString: expected a string, got an integer"},
        {R"({"Items": [{"Key": "A", "LangStrs": [{"LangType": "English", "LString": "a", "Extra": 1}]}]})",
         "LanguageConfig.Items[0].LangStrs[0].Extra: unknown field"},
        {R"({"Items": [{"Key": "A", "Note": ""}]})", "LanguageConfig.Items[0].Note: unknown field"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mText);
        Logs().Clear();
        Files() = MemoryFileSystem();
        Files().Add("Resources/LanguageConfig.json", c.mText);
        Rebuild();

        const LanguageConfig& config = LanguageConfig::Instance();
        EXPECT_TRUE(config.Items.empty());
        EXPECT_FALSE(config.IsDebug);
        EXPECT_EQ(config.DefaultLang, Lang::English);
        EXPECT_EQ(config.GetText("Play"), "Play");
        const auto errors = Logs().Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Resources/LanguageConfig.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mField), std::string::npos) << errors[0];
    }
}

TEST_F(LanguageConfigTest, MissingAssetLogsOneLine)
{
    Start("en", nullptr);
    EXPECT_EQ(LanguageConfig::Instance().GetText("Play"), "Play");
    EXPECT_EQ(LanguageConfig::Instance().GetText("Win"), "Win");
    ASSERT_EQ(Logs().Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(Logs().Contains("Resources/LanguageConfig.json is missing"));
}

TEST_F(LanguageConfigTest, EachEngineLoadsItsOwnAsset)
{
    Start("en");
    EXPECT_EQ(LanguageConfig::Instance().GetText("Play"), "Play");
    nlohmann::json other = TestLanguages();
    other["Items"] = {Item("Play", "玩", "Go!", "行く")};
    Start("en", other);
    EXPECT_EQ(LanguageConfig::Instance().GetText("Play"), "Go!");
}

} // namespace

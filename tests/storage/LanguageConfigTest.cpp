/*
 * Checks how LanguageConfig reads its JSON asset, which language it picks and which text it
 * returns for a key. The fixture's Start puts an asset in place and restarts the engine with a
 * given device language; the asset is then read at the first Instance() call, so each case sees
 * its own. Summary turns a configuration into JSON, which lets the tests on broken assets compare
 * everything that was read at once. A fault in the asset should cost as little as possible and be
 * logged in one line that names the file.
 */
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

// One item with its texts in the order Chinese, English, Japanese. The patches in
// BadMemberFallsBackAloneWithOneErrorLine count on it: LangStrs/1 is the English text and
// LangStrs/2 the Japanese one.
nlohmann::json Item(const std::string& pKey, const std::string& pZh, const std::string& pEn,
                    const std::string& pJa)
{
    return {{"Key", pKey},
            {"LangStrs",
             {{{"LangType", "Chinese"}, {"LString", pZh}},
              {{"LangType", "English"}, {"LString", pEn}},
              {{"LangType", "Japanese"}, {"LString", pJa}}}}};
}

// The asset most tests start from. Patches and pointers below address its items by position, 0 for
// "Play" and 1 for "OnlyEnglish", so a new item belongs at the end. "OnlyEnglish" gives its
// language as the number 1, which covers reading the enum by index.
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

/// Everything the asset decides: the flags and, per item, its key and texts in order.
nlohmann::json Summary(const LanguageConfig& pConfig)
{
    // Made as an array explicitly, so that a configuration without items gives [] and not null.
    nlohmann::json items = nlohmann::json::array();
    for (const LanguageConfig::LanguageItem& item : pConfig.Items)
    {
        nlohmann::json texts = nlohmann::json::array();
        for (const LanguageConfig::LangString& text : item.LangStrs)
        {
            // Becomes a two-element array such as ["English", "Play"], which keeps texts of the
            // same language apart and their order visible.
            texts.push_back({LanguageConfig::LanguageName(text.LangType), text.LString});
        }
        items.push_back({item.Key, texts});
    }
    return {{"IsDebug", pConfig.IsDebug},
            {"DebugLang", LanguageConfig::LanguageName(pConfig.DebugLang)},
            {"DefaultLang", LanguageConfig::LanguageName(pConfig.DefaultLang)},
            {"Items", items}};
}

class LanguageConfigTest : public testing_support::HeadlessFixture
{
protected:
    /// A new current engine on a device with language pTag and pAsset as LanguageConfig (none when null).
    FixedDevice& Start(std::string pTag, const nlohmann::json& pAsset = TestLanguages())
    {
        // Starts from an empty file system, so that the asset of an earlier case cannot remain
        // when pAsset is null.
        Files() = MemoryFileSystem();
        if (!pAsset.is_null())
        {
            Files().Add("Resources/LanguageConfig.json", pAsset.dump());
        }
        testing_support::TestEngineOptions options = Options();
        options.mLanguage = std::move(pTag);
        // Comes after the files, which the new engine takes over. The restart is also what makes
        // the next Instance() read the asset afresh.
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
    // The part before the first '-', '_' or '.' decides, in upper or lower case, and it must match
    // as a whole: "zhx" is not Chinese. "en-US" also ends at the default, here Japanese, because
    // the device can choose only Chinese or Japanese directly.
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
    // A second default shows that "fr-FR" follows the asset and not a fixed language.
    asset["DefaultLang"] = "Chinese";
    Start("fr-FR", asset);
    EXPECT_EQ(LanguageConfig::Instance().LangType(), Lang::Chinese);
}

TEST_F(LanguageConfigTest, LanguageIsDecidedOnEveryCall)
{
    FixedDevice& device = Start("en");
    // The same reference serves all three checks: the device language is asked for at each GetText
    // and not remembered from loading.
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
    // DebugLang is Japanese in all cases but counts only while IsDebug is set. In "debug beats
    // override" the override says Chinese and the device Japanese, and in "debug beats device" the
    // device says Chinese.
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
        // Set in each case, with nullopt too, so that no case depends on the override of the one
        // before.
        LanguageConfig::SetLanguageOverride(c.mOverride);
        EXPECT_EQ(LanguageConfig::Instance().LangType(), c.mExpected) << c.mName;
        // The override can still be read back unchanged when the debug language wins over it.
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
    // English appears twice: the first entry wins here, unlike the sprite list of LangImage, where
    // the last one does. A language without an entry gives the key, "Win".
    item.LangStrs = {{Lang::English, "Victory!"}, {Lang::Japanese, "勝利！"}, {Lang::English, "later"}};
    EXPECT_EQ(item.GetString(Lang::English), "Victory!");
    EXPECT_EQ(item.GetString(Lang::Japanese), "勝利！");
    EXPECT_EQ(item.GetString(Lang::Chinese), "Win");
}

TEST_F(LanguageConfigTest, LanguageTagsAndNames)
{
    // The tag itself is recognised as English, although a device set to English still gets the
    // asset's default. An '@' ends the language part as well, and an unknown language gives
    // nullopt.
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
        std::string mReason; // part of the error line
    };
    // One text is not JSON at all, the other is valid JSON of the wrong type. Both make the whole
    // asset unusable.
    const Case cases[] = {
        {"{\"Items\": [", "parse error"},
        {"[]", "LanguageConfig: expected an object, got an array"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mText);
        Logs().Clear();
        Files() = MemoryFileSystem();
        Files().Add("Resources/LanguageConfig.json", c.mText);
        // Makes the next Instance() read the asset just added instead of keeping the configuration
        // of the previous case.
        Rebuild();

        const LanguageConfig& config = LanguageConfig::Instance();
        // A default-constructed configuration is the yardstick, so the test holds when the
        // built-in defaults change.
        EXPECT_EQ(Summary(config), Summary(LanguageConfig()));
        EXPECT_EQ(config.GetText("Play"), "Play");
        const auto errors = Logs().Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Resources/LanguageConfig.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mReason), std::string::npos) << errors[0];
    }
}

TEST_F(LanguageConfigTest, BadMemberFallsBackAloneWithOneErrorLine)
{
    struct Case
    {
        nlohmann::json mBreak;      // JSON patch onto TestLanguages()
        nlohmann::json mEquivalent; // JSON patch onto TestLanguages(): a clean asset read the same way
        std::string mError;         // part of the one error line
    };
    using nlohmann::json;
    // Each pair shows how far a fault reaches. A wrong flag falls back to its default, a bad text
    // costs that text, an item without a usable key is dropped whole, and a wrong Items loses all
    // items. For example, the number 5 as LangStrs/1/LString must read like an asset without that
    // English entry, while the Chinese and Japanese texts stay.
    const Case cases[] = {
        {json::parse(R"([{"op": "replace", "path": "/IsDebug", "value": "yes"}])"),
         json::parse(R"([{"op": "remove", "path": "/IsDebug"}])"),
         "LanguageConfig.IsDebug: expected a boolean, got a string"},
        {json::parse(R"([{"op": "replace", "path": "/DefaultLang", "value": "French"}])"),
         json::parse(R"([{"op": "remove", "path": "/DefaultLang"}])"),
         "LanguageConfig.DefaultLang: expected one of Chinese, English, Japanese"},
        {json::parse(R"([{"op": "replace", "path": "/DebugLang", "value": 3}])"),
         json::parse(R"([{"op": "remove", "path": "/DebugLang"}])"), "LanguageConfig.DebugLang"},
        {json::parse(R"([{"op": "replace", "path": "/Items", "value": {}}])"),
         json::parse(R"([{"op": "remove", "path": "/Items"}])"),
         "LanguageConfig.Items: expected an array, got an object"},
        {json::parse(R"([{"op": "remove", "path": "/Items/0/Key"}])"),
         json::parse(R"([{"op": "remove", "path": "/Items/0"}])"),
         "LanguageConfig.Items[0].Key: needs a non-empty key"},
        {json::parse(R"([{"op": "replace", "path": "/Items/1/Key", "value": 7}])"),
         json::parse(R"([{"op": "remove", "path": "/Items/1"}])"),
         "LanguageConfig.Items[1].Key: expected a string, got an integer"},
        {json::parse(R"([{"op": "replace", "path": "/Items/0", "value": "Play"}])"),
         json::parse(R"([{"op": "remove", "path": "/Items/0"}])"),
         "LanguageConfig.Items[0]: expected an object, got a string"},
        {json::parse(R"([{"op": "replace", "path": "/Items/0/LangStrs/1/LString", "value": 5}])"),
         json::parse(R"([{"op": "remove", "path": "/Items/0/LangStrs/1"}])"),
         "LanguageConfig.Items[0].LangStrs[1].LString: expected a string, got an integer"},
        {json::parse(R"([{"op": "replace", "path": "/Items/0/LangStrs/2/LangType", "value": "Klingon"}])"),
         json::parse(R"([{"op": "remove", "path": "/Items/0/LangStrs/2"}])"),
         "LanguageConfig.Items[0].LangStrs[2].LangType"},
        {json::parse(R"([{"op": "replace", "path": "/Items/0/LangStrs", "value": "Play"}])"),
         json::parse(R"([{"op": "remove", "path": "/Items/0/LangStrs"}])"),
         "LanguageConfig.Items[0].LangStrs: expected an array, got a string"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mBreak.dump());
        Logs().Clear();
        // The clean asset is read first to get the expected result. patch returns a changed copy,
        // so both patches apply to the same starting point.
        Start("en", TestLanguages().patch(c.mEquivalent));
        const nlohmann::json expected = Summary(LanguageConfig::Instance());
        // The equivalent must itself load without errors; otherwise the comparison would prove
        // nothing.
        ASSERT_TRUE(Logs().Texts(LogLevel::Error).empty());

        Start("en", TestLanguages().patch(c.mBreak));
        // Cleared after the restart but before Instance(), which reads the asset, so the error
        // counted below comes from the reading alone.
        Logs().Clear();
        EXPECT_EQ(Summary(LanguageConfig::Instance()), expected);
        const auto errors = Logs().Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Resources/LanguageConfig.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mError), std::string::npos) << errors[0];
        EXPECT_TRUE(Logs().Texts(LogLevel::Warning).empty());
    }
}

TEST_F(LanguageConfigTest, UnknownMemberKeepsEveryTextWithOneWarning)
{
    struct Case
    {
        const char* mPath; // JSON pointer of the stray member
        const char* mNamed;
    };
    const Case cases[] = {
        {"/Itemz", "LanguageConfig.Itemz"},
        {"/Items/0/Note", "LanguageConfig.Items[0].Note"},
        {"/Items/1/LangStrs/0/Extra", "LanguageConfig.Items[1].LangStrs[0].Extra"},
    };
    Start("en");
    // Taken from the asset without stray members. The device language does not enter the summary,
    // so "en" here and "zh" below can be compared.
    const nlohmann::json expected = Summary(LanguageConfig::Instance());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mPath);
        nlohmann::json asset = TestLanguages();
        // Assigning through a JSON pointer creates the missing last member and leaves the rest of
        // the asset as it was.
        asset[nlohmann::json::json_pointer(c.mPath)] = 1;
        Start("zh", asset);
        // As above, the asset is read only by the next Instance(), so its one warning is not lost
        // here.
        Logs().Clear();

        EXPECT_EQ(Summary(LanguageConfig::Instance()), expected);
        EXPECT_EQ(LanguageConfig::Instance().GetText("Play"), "开始游戏");
        EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
        const auto warnings = Logs().Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.mNamed), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("Resources/LanguageConfig.json"), std::string::npos) << warnings[0];
    }
}

TEST_F(LanguageConfigTest, MissingAssetLogsOneLine)
{
    // A null asset means that no file is added at all.
    Start("en", nullptr);
    EXPECT_EQ(LanguageConfig::Instance().GetText("Play"), "Play");
    EXPECT_EQ(LanguageConfig::Instance().GetText("Win"), "Win");
    // Several texts were asked for, yet there is one line: the missing file is reported once and
    // not per lookup.
    ASSERT_EQ(Logs().Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(Logs().Contains("Resources/LanguageConfig.json is missing"));
}

TEST_F(LanguageConfigTest, EachEngineLoadsItsOwnAsset)
{
    Start("en");
    EXPECT_EQ(LanguageConfig::Instance().GetText("Play"), "Play");
    nlohmann::json other = TestLanguages();
    // Spelled out: a braced list of one value is an array for gcc but a copy of the value for clang.
    other["Items"] = nlohmann::json::array({Item("Play", "玩", "Go!", "行く")});
    // The second engine must read the new asset; a configuration kept from the first one would
    // still answer "Play".
    Start("en", other);
    EXPECT_EQ(LanguageConfig::Instance().GetText("Play"), "Go!");
}

} // namespace

/*
 * Checks where the publisher keys get their values: built-in ones serve until a readable
 * publisher.json in the data folder overrides them. The file is read at the first key access after
 * an engine starts, and the result is kept until the next engine. A test therefore writes the
 * file, calls StartOnDataFolder() and then asks. A malformed file ends in a single warning that
 * does not quote its values.
 */
#include "publisher/PublisherSettings.h"
#include "publisher/StaticStringsKey.h"
#include "tests/publisher/UtilsTestEngine.h"

using namespace game;
using publisher_testing::PublisherEngineTest;

namespace
{

class SettingsTest : public PublisherEngineTest
{
};

bool IsHex(const std::string& pText)
{
    // An empty text passes as well, so the length check is what catches an empty value.
    return pText.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

TEST_F(SettingsTest, PlaceholdersHaveTheFormOfTheRealValues)
{
    struct Case
    {
        std::string mName;
        std::size_t mLength;
        bool mHex;
    };
    const Case cases[] = {
        {"TOPON_APPID", 14, true},        {"RAVLO_SDK_APPKEY", 32, true}, {"RAVLO_SDK_INTERID", 16, true},
        {"RewardVideoUnitId", 16, true},  {"NativeUnitId", 14, true},     {"RAVLO_SDK_SPLASHID", 14, true},
        {"NativeBannerUnitId", 14, true}, {"GADValue", 38, false},        {"APPLE_APP_ID", 10, true},
        {"UMENG_APPKEY", 24, true},       {"GA_gameKey", 32, true},       {"GA_secretKey", 40, true},
        {"TENJIN_KEY", 32, true},
    };
    for (const Case& c : cases)
    {
        const std::string value = StaticStringsKey::Get(c.mName);
        EXPECT_EQ(value.size(), c.mLength) << c.mName;
        if (c.mHex)
        {
            EXPECT_TRUE(IsHex(value)) << c.mName;
        }
    }
    EXPECT_EQ(StaticStringsKey::UMENG_CHANNELID(), "AppStore");
    EXPECT_FALSE(StaticStringsKey::REVIEW_URL().empty());
    EXPECT_FALSE(StaticStringsKey::MEDIATION_SDK_KEY().empty());
    // A name outside the known settings gives an empty text rather than an error.
    EXPECT_EQ(StaticStringsKey::Get("NOT_A_SETTING"), "");
}

TEST_F(SettingsTest, FileValuesReplacePlaceholdersAndServeTheirAlias)
{
    WriteDataFile(
        "publisher.json",
        R"({"RAVLO_SDK_INTERID": "abcdef0123456789", "TENJIN_KEY": "QWERTYQWERTYQWERTYQWERTYQWERTY12",
                                    "RewardVideoUnitId": "1111222233334444", "Other": "x"})");
    StartOnDataFolder();
    EXPECT_EQ(StaticStringsKey::RAVLO_SDK_INTERID(), "abcdef0123456789");
    // Two names share one entry: IntersUnitId answers from RAVLO_SDK_INTERID, and
    // RAVLO_SDK_REWARDID from RewardVideoUnitId, so the file sets each id once.
    EXPECT_EQ(StaticStringsKey::IntersUnitId(), "abcdef0123456789");
    EXPECT_EQ(StaticStringsKey::RewardVideoUnitId(), "1111222233334444");
    EXPECT_EQ(StaticStringsKey::RAVLO_SDK_REWARDID(), "1111222233334444");
    // Q is no hex digit: a value from the file is taken without a hex check.
    EXPECT_EQ(StaticStringsKey::TENJIN_KEY(), "QWERTYQWERTYQWERTYQWERTYQWERTY12");
    EXPECT_EQ(StaticStringsKey::UMENG_APPKEY(), PublisherSettings::Load("").Value("UMENG_APPKEY"));
    // An unknown member is dropped without a log line.
    EXPECT_EQ(StaticStringsKey::Get("Other"), "");
    EXPECT_TRUE(Logs().Lines().empty());
}

TEST_F(SettingsTest, ABadFileGivesPlaceholdersAndOneWarningWithoutItsContent)
{
    const PublisherSettings placeholders = PublisherSettings::Load("");
    struct Case
    {
        std::string mText;
        std::string mWarningFragment;
    };
    // The first text lacks its closing brace, since the parenthesis ends the raw literal; the
    // second is valid JSON but an array; in the third only the member's type is wrong.
    const Case cases[] = {
        {R"({"UMENG_APPKEY": "SECRETSECRET0000000000000" )", "not one JSON object"},
        {R"(["SECRETSECRET0000000000000"])", "not one JSON object"},
        {R"({"UMENG_APPKEY": 12345678})", "UMENG_APPKEY is not a string"},
    };
    for (const Case& c : cases)
    {
        WriteDataFile("publisher.json", c.mText);
        StartOnDataFolder();
        // Cleared after the start because reading waits for the first key access: the one warning
        // must come from there, and asking for the second key must add none.
        Logs().Clear();
        EXPECT_EQ(StaticStringsKey::UMENG_APPKEY(), placeholders.Value("UMENG_APPKEY")) << c.mText;
        EXPECT_EQ(StaticStringsKey::TENJIN_KEY(), placeholders.Value("TENJIN_KEY"));
        const auto warnings = Logs().Texts(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.mText;
        EXPECT_NE(warnings[0].find(c.mWarningFragment), std::string::npos) << warnings[0];
        EXPECT_EQ(warnings[0].find("SECRET"), std::string::npos);
        EXPECT_EQ(warnings[0].find("12345678"), std::string::npos);
    }
}

TEST_F(SettingsTest, TheFileIsReadOncePerEngine)
{
    WriteDataFile("publisher.json", R"({"APPLE_APP_ID": "1234567890"})");
    StartOnDataFolder();
    EXPECT_EQ(StaticStringsKey::APPLE_APP_ID(), "1234567890");
    WriteDataFile("publisher.json", R"({"APPLE_APP_ID": "5555555555"})");
    // Still the first value: the rewritten file is not looked at until a new engine starts.
    EXPECT_EQ(StaticStringsKey::APPLE_APP_ID(), "1234567890");
    StartOnDataFolder();
    EXPECT_EQ(StaticStringsKey::APPLE_APP_ID(), "5555555555");
}

} // namespace

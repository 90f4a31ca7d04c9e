/*
 * Checks the helpers shared by the publisher code: preference access under a common key prefix,
 * once-only checks, stored dates, tolerant number comparison, language and link opening. Their
 * effects are read back from the fixture's device, log, event store and preferences.
 * FlushTrackingPreferences empties its pending set on a flush, which is how an unflushed write
 * shows up.
 */
#include "publisher/RavloUtils.h"
#include "tests/publisher/UtilsTestEngine.h"

using namespace game;
using publisher_testing::At;
using publisher_testing::PublisherEngineTest;

namespace
{

class UtilsTest : public PublisherEngineTest
{
};

TEST_F(UtilsTest, EveryKeyIsStoredWithThePrefixAndFlushedAtOnce)
{
    RavloUtils::SavePrefsIntByKeyValue("IV1ReachTimes", 4);
    // Asked right after the single write, as a later flush would clear this key too.
    EXPECT_TRUE(Preferences().Pending().empty());
    RavloUtils::SavePrefsStringByKeyValue("FirstLoginTime", "x");
    EXPECT_TRUE(Preferences().Pending().empty());
    RavloUtils::IfFirstCheckPrefs("HasFirstShowIV1");
    RavloUtils::SaveCurrTime2Prefs("Stamp");
    EXPECT_TRUE(Preferences().Pending().empty());
    EXPECT_EQ(Preferences().Keys(), (std::set<std::string>{"Ravlo_IV1ReachTimes", "Ravlo_FirstLoginTime",
                                                           "Ravlo_HasFirstShowIV1", "Ravlo_Stamp"}));
    EXPECT_EQ(GetEngine().GetPreferences().GetInt("Ravlo_IV1ReachTimes"), 4);
    EXPECT_EQ(RavloUtils::GetPrefsIntByKey("IV1ReachTimes", 0), 4);
    EXPECT_EQ(RavloUtils::GetPrefsStringByKey("FirstLoginTime", ""), "x");
    EXPECT_EQ(RavloUtils::GetPrefsIntByKey("Missing", -3), -3);
    EXPECT_EQ(RavloUtils::GetPrefsStringByKey("Missing", "d"), "d");
    // Written past the helpers without the prefix, so a lookup through them must miss it and
    // return the fallback.
    GetEngine().GetPreferences().SetInt("Unprefixed", 9);
    EXPECT_EQ(RavloUtils::GetPrefsIntByKey("Unprefixed", 0), 0);
}

TEST_F(UtilsTest, FirstChecksAnswerTrueOnce)
{
    EXPECT_TRUE(RavloUtils::IfFirstCheckPrefs("k"));
    EXPECT_FALSE(RavloUtils::IfFirstCheckPrefs("k"));
    // A key that already holds 1 counts as checked, whichever helper stored it.
    RavloUtils::SavePrefsIntByKeyValue("j", 1);
    EXPECT_FALSE(RavloUtils::IfFirstCheckPrefs("j"));

    RavloUtils::LogFirstEvent(RavloLogType::Tenjin, "first_open");
    RavloUtils::LogFirstEvent(RavloLogType::Tenjin, "first_open");
    const auto sent = Events();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mService, "Tenjin");
    EXPECT_EQ(sent[0].mName, "first_open");
}

TEST_F(UtilsTest, StoredDatesReadBack)
{
    // A key never stored reads as 1990-01-01 00:00:00, while stored text that is no date gives
    // nullopt.
    EXPECT_EQ(RavloUtils::GetDateTimeFromPrefs("Never"), At(1990, 1, 1));
    Device().SetLocalNow(At(2031, 2, 28, 23, 59, 58));
    RavloUtils::SaveCurrTime2Prefs("When");
    EXPECT_EQ(RavloUtils::GetDateTimeFromPrefs("When"), At(2031, 2, 28, 23, 59, 58));
    RavloUtils::SaveCurrTime2PrefsWithStringDate("Bad", "yesterday");
    EXPECT_EQ(RavloUtils::GetDateTimeFromPrefs("Bad"), std::nullopt);

    // The T form and the one with "+026" have the right 19 characters, so length alone cannot
    // decide; a number parser that accepts a sign would read +026 as the year 26.
    for (const char* bad : {"2026-13-01 00:00:00", "2026-01-01 24:00:00", "2026-01-01T00:00:00",
                            "2026-01-01 00:00:00 ", "2026-1-01 00:00:00", "+026-01-01 00:00:00"})
    {
        EXPECT_EQ(RavloUtils::ParseDateTime(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(RavloUtils::ParseDateTime("2024-02-29 07:08:09"), At(2024, 2, 29, 7, 8, 9));
}

TEST_F(UtilsTest, ComparisonsUseAStrictMillionth)
{
    struct Case
    {
        double mA, mB;
        bool mEqual;
    };
    // The limit lies between 0.0000005 and 0.000002. The pair -2 and 2 guards the absolute value:
    // a signed difference of -4 would be below any positive limit.
    const Case cases[] = {
        {1.0, 1.0, true}, {1.0, 1.0000005, true}, {1.0, 1.000002, false}, {-2.0, 2.0, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(RavloUtils::equalDouble(c.mA, c.mB), c.mEqual) << c.mA << " " << c.mB;
        EXPECT_EQ(RavloUtils::equalDouble(c.mB, c.mA), c.mEqual);
    }
    EXPECT_TRUE(RavloUtils::FloatEqual(0.5f, 0.5f));
    EXPECT_FALSE(RavloUtils::FloatEqual(0.5f, 0.50001f));
}

TEST_F(UtilsTest, ChineseIsAnyChineseLanguage)
{
    // Letter case and region play no part, and an empty language is not Chinese.
    const std::pair<std::string, bool> cases[] = {{"zh-Hans", true}, {"zh-TW", true},  {"ZH", true},
                                                  {"en", false},     {"ja-JP", false}, {"", false}};
    for (const auto& [language, chinese] : cases)
    {
        Device().SetLanguage(language);
        EXPECT_EQ(RavloUtils::IsCN(), chinese) << language;
    }
}

TEST_F(UtilsTest, OpenersUseTheDeviceAndTheReviewPopOnlyLogs)
{
    RavloUtils::OpenUrl("https://example.org/a b");
    RavloUtils::OpenMoreGames();
    RavloUtils::OpenSystemReviewPop();
    // The blank goes through unencoded, and the other two calls open no link.
    EXPECT_EQ(Device().OpenedUrls(), (std::vector<std::string>{"https://example.org/a b"}));
    EXPECT_EQ(Logs().Count("游戏内跳出评价"), 1);
}

} // namespace

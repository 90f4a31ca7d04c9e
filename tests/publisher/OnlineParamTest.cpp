/*
 * Checks where an online parameter takes its value from: an acceptable remote value first, then
 * the copy cached in preferences, then the built-in one. Tests rewrite a JSON file that plays the
 * remote side, and reading a parameter is enough to fetch, check, cache and report what is there.
 * Cached copies count once StartUp() has loaded them. Refused values leave the previous value in
 * place and are seen through warnings, so the tests depend on when the log is cleared and on
 * Rebuild() giving empty preferences.
 */
#include "tests/publisher/FacadeTestEngine.h"

#include "publisher/RavloOnlineParam.h"
#include "publisher/StaticOnlineParams.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

class OnlineParamTest : public facade_testing::FacadeTestEngine
{
protected:
    // Keeps the list's own order, so comparing the result checks the order as well as the
    // membership.
    static std::vector<std::string> ListKeys()
    {
        std::vector<std::string> keys;
        for (RavloOnlineParam* param : StaticOnlineParams::Instance().onlineParamsList)
        {
            keys.push_back(param->Key);
        }
        return keys;
    }
    // InitData() has to come first: it adds the last three parameters to the list, and
    // InitAllGameParams() then loads the cached values of all ten.
    static void StartUp()
    {
        StaticOnlineParams::Instance().InitData();
        StaticOnlineParams::Instance().InitAllGameParams();
    }
    /// The warning lines of the online parameters since the last Clear().
    std::vector<std::string> ParamWarnings()
    {
        // Filters by tag because warnings from other parts of the engine land in the same log.
        std::vector<std::string> warnings;
        for (const std::string& line : Logs().Texts(LogLevel::Warning))
        {
            if (line.find("[StaticOnlineParams]") != std::string::npos)
            {
                warnings.push_back(line);
            }
        }
        return warnings;
    }
};

TEST_F(OnlineParamTest, TheTenParametersHaveTheirBuiltInValues)
{
    struct Case
    {
        RavloOnlineParam& mParam;
        const char* mKey;
        const char* mValue;
    };
    const std::vector<Case> cases = {
        {StaticOnlineParams::NewUserAdsCountOnlineParams(), "NewUserAdsCount", "10"},
        {StaticOnlineParams::IV1_PreTimesN_OnlineParam(), "IV1_PreTimesN", "1"},
        {StaticOnlineParams::IV1_PerM_OnlineParam(), "IV1_PerM", "1"},
        {StaticOnlineParams::IV1_MinTimeL_OnlineParam(), "IV1_MinTimeL", "15"},
        {StaticOnlineParams::IV2_PreTimesN_OnlineParam(), "IV2_PreTimesN", "1"},
        {StaticOnlineParams::IV2_PerM_OnlineParam(), "IV2_PerM", "2"},
        {StaticOnlineParams::IV2_MinTimeL_OnlineParam(), "IV2_MinTimeL", "15"},
        {StaticOnlineParams::NewUserRVCountOnlineParams(), "NewUserRVCount", "6"},
        {StaticOnlineParams::NewUserPassXLevelOnlineParams(), "NewUserPassXLevel", "8"},
        {StaticOnlineParams::LevelDataOnlineParams(), "LevelData", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.mParam.Key, c.mKey);
        EXPECT_TRUE(c.mParam.needUploadDirectly) << c.mKey;
        EXPECT_EQ(c.mParam.DefaultValue(), c.mValue) << c.mKey;
        // Compares addresses: the lookup must return the shared parameter itself, since a copy
        // would not see later changes.
        EXPECT_EQ(StaticOnlineParams::FindByKey(c.mKey), &c.mParam);
    }
    EXPECT_EQ(StaticOnlineParams::FindByKey("Unknown"), nullptr);
}

TEST_F(OnlineParamTest, TheListHoldsSevenThenAllTenInOrder)
{
    EXPECT_EQ(ListKeys(),
              (std::vector<std::string>{"NewUserAdsCount", "IV1_PerM", "IV1_MinTimeL", "IV1_PreTimesN",
                                        "IV2_PerM", "IV2_MinTimeL", "IV2_PreTimesN"}));
    StaticOnlineParams::Instance().InitData();
    EXPECT_EQ(ListKeys(),
              (std::vector<std::string>{"NewUserAdsCount", "IV1_PerM", "IV1_MinTimeL", "IV1_PreTimesN",
                                        "IV2_PerM", "IV2_MinTimeL", "IV2_PreTimesN", "NewUserRVCount",
                                        "NewUserPassXLevel", "LevelData"}));
}

TEST_F(OnlineParamTest, RemoteWinsOverCachedOverBuiltIn)
{
    struct Case
    {
        const char* mName;
        // An absent entry is std::nullopt, while an empty string is an entry that is present but
        // blank. The last two cases need the difference, as a blank remote value must behave like
        // none.
        std::optional<std::string> mCached;
        std::optional<std::string> mRemote;
        std::string mExpected;
    };
    const std::vector<Case> cases = {
        {"nothing", std::nullopt, std::nullopt, "15"},
        {"cached only", "30", std::nullopt, "30"},
        {"remote only", std::nullopt, "20", "20"},
        {"remote over cached", "30", "20", "20"},
        {"empty remote keeps cached", "30", "", "30"},
        {"empty remote keeps built-in", std::nullopt, "", "15"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The remote file lies in the test's data folder and outlives Rebuild(), so the previous
        // case's value would otherwise still be found.
        RemoveRemote();
        Rebuild();
        if (c.mCached)
        {
            GetEngine().GetPreferences().SetString("Ravlo_IV1_MinTimeL", *c.mCached);
        }
        if (c.mRemote)
        {
            WriteRemote({{"IV1_MinTimeL", *c.mRemote}});
        }
        Logs().Clear();
        StartUp();
        RavloOnlineParam& param = StaticOnlineParams::IV1_MinTimeL_OnlineParam();
        EXPECT_EQ(param.DefaultValue(), c.mExpected);
        EXPECT_FLOAT_EQ(param.FloatValue(), std::stof(c.mExpected));
        // A remote \"20\" over a cached \"30\" gives 20, reports IV1_MinTimeL_20 and overwrites
        // the cache. A blank remote value over \"30\" gives 30 and reports nothing.
        const bool tookRemote = c.mRemote.has_value() && !c.mRemote->empty();
        EXPECT_EQ(Logs().Contains("Ravlo LogEventByUmeng _eventSort : IV1_MinTimeL_" + c.mExpected),
                  tookRemote);
        if (tookRemote)
        {
            EXPECT_EQ(PrefString("IV1_MinTimeL"), c.mExpected);
        }
        else
        {
            // With nothing cached this compares against std::nullopt, so it also proves that
            // falling back to the built-in value writes no preference.
            EXPECT_EQ(PrefString("IV1_MinTimeL"), c.mCached);
        }
    }
}

TEST_F(OnlineParamTest, ARemoteValueIsCachedAndOutlivesTheRemoteSide)
{
    StartUp();
    // Written after start-up on purpose: the read on the next line has to find the new value
    // without another StartUp().
    WriteRemote({{"IV2_PerM", "4"}});
    EXPECT_EQ(StaticOnlineParams::IV2_PerM_OnlineParam().DefaultValue(), "4");
    RemoveRemote();
    EXPECT_EQ(StaticOnlineParams::IV2_PerM_OnlineParam().DefaultValue(), "4");

    // The next start with the same stored preferences and no remote value keeps the cached copy.
    const std::optional<std::string> cached = PrefString("IV2_PerM");
    // Rebuild() drops the preferences, which is why the cached text was copied out before and is
    // put back by hand under its full stored key.
    Rebuild();
    ASSERT_TRUE(cached.has_value());
    GetEngine().GetPreferences().SetString("Ravlo_IV2_PerM", *cached);
    EXPECT_EQ(StaticOnlineParams::IV2_PerM_OnlineParam().DefaultValue(), "2"); // before start-up: built-in
    StartUp();
    EXPECT_EQ(StaticOnlineParams::IV2_PerM_OnlineParam().DefaultValue(), "4");
}

TEST_F(OnlineParamTest, EveryReadOfARemoteValueReportsAndCachesItAgain)
{
    WriteRemote({{"NewUserAdsCount", "3"}});
    RavloOnlineParam& param = StaticOnlineParams::NewUserAdsCountOnlineParams();
    Logs().Clear();
    EXPECT_EQ(param.DefaultValue(), "3");
    EXPECT_EQ(param.DefaultValue(), "3");
    // IntValue() goes through the same fetch as DefaultValue(), so the three reads make three
    // events and three cache messages.
    EXPECT_EQ(param.IntValue(), 3);
    EXPECT_EQ(Logs().Count("Ravlo LogEventByUmeng _eventSort : NewUserAdsCount_3"), 3);
    EXPECT_EQ(Logs().Count("value ----- tempOnlineValue : 3"), 3);
}

TEST_F(OnlineParamTest, AParameterNotUploadingDirectlySendsNoEvent)
{
    // The last argument is needUploadDirectly. The parameter is not in the shared list, yet it
    // still finds its remote value by key and caches it; the flag holds back just the event.
    RavloOnlineParam param("QuietKey", "1", false);
    WriteRemote({{"QuietKey", "9"}});
    Logs().Clear();
    EXPECT_EQ(param.DefaultValue(), "9");
    EXPECT_FALSE(Logs().Contains("QuietKey_9"));
    EXPECT_EQ(PrefString("QuietKey"), "9");
}

TEST_F(OnlineParamTest, ARemoteValueThatIsNotANumberKeepsTheBuiltInValueWithOneWarning)
{
    struct Case
    {
        const char* mKey;
        const char* mRemote;
        bool mInteger;
        float mExpected;
        int mWarnings;
    };
    // Whole-number parameters refuse \"2.5\", which IV2_MinTimeL accepts as a fraction.
    // Surrounding blanks and a plus sign are allowed, a negative number is not, and an empty value
    // counts as absent and so brings no warning.
    const std::vector<Case> cases = {
        {"IV1_PerM", "abc", true, 1.0f, 1},
        {"IV1_PerM", "2.5", true, 1.0f, 1},
        {"IV1_PreTimesN", "99999999999", true, 1.0f, 1},
        {"NewUserAdsCount", "", true, 10.0f, 0},
        {"NewUserAdsCount", " 7 ", true, 7.0f, 0},
        {"IV1_PerM", "+3", true, 3.0f, 0},
        {"IV1_PerM", "-2", true, 1.0f, 1},
        {"IV2_MinTimeL", "soon", false, 15.0f, 1},
        {"IV2_MinTimeL", "2.5", false, 2.5f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mKey) + " = '" + c.mRemote + "'");
        Rebuild();
        // Replaces the whole file, so the key of the previous case is gone without a
        // RemoveRemote().
        WriteRemote({{c.mKey, c.mRemote}});
        RavloOnlineParam& param = *StaticOnlineParams::FindByKey(c.mKey);
        Logs().Clear();
        const float value = c.mInteger ? static_cast<float>(param.IntValue()) : param.FloatValue();
        EXPECT_FLOAT_EQ(value, c.mExpected);
        int warnings = 0;
        for (const std::string& line : Logs().Texts(LogLevel::Warning))
        {
            warnings += line.find("[StaticOnlineParams]") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(warnings, c.mWarnings);
    }
}

TEST_F(OnlineParamTest, BulkTakeOverTakesOnlyNonEmptyRemoteValuesInListOrder)
{
    // Without this the list would hold seven entries and LevelData would not be among those taken
    // over.
    StaticOnlineParams::Instance().InitData();
    // The JSON library sorts object keys, which would put IV2_PreTimesN before NewUserAdsCount.
    // The expected result has them the other way round, so the order must come from the parameter
    // list.
    WriteRemote({{"IV2_PreTimesN", "5"},
                 {"NewUserAdsCount", "12"},
                 {"IV1_PerM", ""},
                 {"IV1_MinTimeL", "soon"},
                 {"LevelData", R"({"LevelData":[]})"}});
    Logs().Clear();
    StaticOnlineParams::Instance().parseGameOnlineConfig();
    const std::vector<std::string> lines = Logs().Texts(LogLevel::Debug);
    std::vector<std::string> taken;
    for (const std::string& line : lines)
    {
        const std::string prefix = "[StaticOnlineParams] 拿到的Umeng在线参数， key ：";
        // A match at position 0 means the line starts with the prefix; the rest of the line is
        // then the key and value.
        if (line.rfind(prefix, 0) == 0)
        {
            taken.push_back(line.substr(prefix.size()));
        }
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"NewUserAdsCount , value : 12", "IV2_PreTimesN , value : 5",
                                               R"(LevelData , value : {"LevelData":[]})"}));
    EXPECT_EQ(lines.front(), "[StaticOnlineParams] 开始解析Umeng回来的在线参数 ----------");
    // Reads the field instead of calling DefaultValue(), which would fetch the remote value itself
    // and hide a bulk take-over that did nothing.
    EXPECT_EQ(StaticOnlineParams::IV2_PreTimesN_OnlineParam().defaultValue, "5");
    EXPECT_EQ(StaticOnlineParams::IV1_PerM_OnlineParam().defaultValue, "1");
    EXPECT_TRUE(Logs().Contains(R"(Ravlo LogEventByUmeng _eventSort : LevelData_{"LevelData":[]})"));
    EXPECT_FALSE(Logs().Contains("IV1_MinTimeL_soon"));
    EXPECT_EQ(StaticOnlineParams::IV1_MinTimeL_OnlineParam().defaultValue, "15");
    EXPECT_EQ(Logs().Count("[StaticOnlineParams] remote value of IV1_MinTimeL refused"), 1);
}

TEST_F(OnlineParamTest, StartUpLogsEachCachedValueInListOrder)
{
    GetEngine().GetPreferences().SetString("Ravlo_NewUserRVCount", "9");
    StartUp();
    EXPECT_TRUE(Logs().Contains(
        "[StaticOnlineParams] 初始化Umeng在线参数，本地缓存值key ：NewUserRVCount , value : 9"));
    EXPECT_TRUE(
        Logs().Contains("[StaticOnlineParams] 初始化Umeng在线参数，本地缓存值key ：IV2_PerM , value : 2"));
    // One line for each of the ten listed parameters, including those with no cached value, which
    // log their built-in one, such as 2 for IV2_PerM.
    EXPECT_EQ(Logs().Count("[StaticOnlineParams] 初始化Umeng在线参数"), 10);
}

TEST_F(OnlineParamTest, ARemoteValueIsCheckedOnArrivalAgainstItsParameter)
{
    struct Case
    {
        const char* mKey;
        std::string mRemote;
        bool mFits;
        const char* mReason;
    };
    const std::string twentyDigits = "12345678901234567890";
    // Counts must be whole numbers from 0 to 10000 and the MinTimeL pair numbers from 0 to 86400,
    // both ends included: 10000 and 86400 fit, 10001 and 86400.5 do not. The 300 nines are refused
    // for their length, before their size as a number matters.
    const std::vector<Case> cases = {
        {"IV1_PerM", "abc", false, "not a whole number from 0 to 10000"},
        {"IV1_PerM", "NaN", false, "not a whole number"},
        {"NewUserAdsCount", "2.5", false, "not a whole number"},
        {"IV2_PerM", "-1", false, "not a whole number"},
        {"IV1_PreTimesN", twentyDigits, false, "not a whole number"},
        {"NewUserPassXLevel", "10001", false, "not a whole number"},
        {"NewUserRVCount", "0x10", false, "not a whole number"},
        {"IV1_MinTimeL", "1e308", false, "not a number from 0 to 86400"},
        {"IV1_MinTimeL", "inf", false, "not a number"},
        {"IV2_MinTimeL", "-3", false, "not a number"},
        {"IV2_MinTimeL", "86400.5", false, "not a number"},
        {"IV2_MinTimeL", std::string(300, '9'), false, "longer than 256 bytes"},
        {"NewUserAdsCount", "10000", true, ""},
        {"IV1_PerM", "0", true, ""},
        {"IV2_MinTimeL", "86400", true, ""},
        {"IV1_MinTimeL", "0.5", true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mKey) + " = '" + c.mRemote.substr(0, 24) + "'");
        RemoveRemote();
        Rebuild();
        // 7 is valid for both kinds of parameter and differs from the built-in values of those
        // tested, so seeing it afterwards proves that the cached value was kept.
        GetEngine().GetPreferences().SetString(std::string("Ravlo_") + c.mKey, "7");
        StartUp();
        WriteRemote({{c.mKey, c.mRemote}});
        Logs().Clear();
        RavloOnlineParam& param = *StaticOnlineParams::FindByKey(c.mKey);
        const std::string kept = c.mFits ? c.mRemote : "7";
        EXPECT_EQ(param.DefaultValue(), kept);
        EXPECT_EQ(param.DefaultValue(), kept);
        EXPECT_FLOAT_EQ(param.FloatValue(), std::stof(kept));
        EXPECT_EQ(PrefString(c.mKey), kept);
        // The search stops at the underscore, so a refused value must not have been reported in
        // any form, shortened or not.
        EXPECT_EQ(Logs().Contains(std::string("LogEventByUmeng _eventSort : ") + c.mKey + "_"), c.mFits);
        const std::vector<std::string> warnings = ParamWarnings();
        if (c.mFits)
        {
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << "one warning for the value, however often it is read";
        EXPECT_NE(warnings[0].find(std::string("remote value of ") + c.mKey + " refused"), std::string::npos)
            << warnings[0];
        EXPECT_NE(warnings[0].find(c.mReason), std::string::npos) << warnings[0];
        // Looks for the opening quote and the first 20 characters at most, because the warning
        // shortens long values.
        EXPECT_NE(warnings[0].find(fmt::format("\"{}", c.mRemote.substr(0, 20))), std::string::npos)
            << warnings[0];
        EXPECT_LT(warnings[0].size(), 200u) << "the value is shortened";
    }
}

TEST_F(OnlineParamTest, ARefusedRemoteValueWarnsAgainOnlyWhenItChanges)
{
    RavloOnlineParam& param = StaticOnlineParams::IV1_PerM_OnlineParam();
    // The numbers are running totals. Writing \"abc\" again adds no warning, \"-4\" adds one, and
    // \"3\" is accepted. The \"abc\" after it warns anew, so an accepted value in between makes
    // the same refused text count as a change.
    const std::vector<std::pair<std::string, std::size_t>> steps = {
        {"abc", 1}, {"abc", 1}, {"-4", 2}, {"3", 2}, {"abc", 3},
    };
    for (const auto& [remote, warnings] : steps)
    {
        WriteRemote({{"IV1_PerM", remote}});
        (void)param.IntValue();
        EXPECT_EQ(ParamWarnings().size(), warnings) << remote;
    }
    // The file holds \"abc\" again by now; 3 is the last value that was accepted.
    EXPECT_EQ(param.IntValue(), 3);
}

TEST_F(OnlineParamTest, ARemoteValueMayBeAsLongAsItsBound)
{
    struct Case
    {
        const char* mKey;
        std::size_t mBound;
        const char* mValue;
    };
    // Padding around a count or a document still reads as it, so the bound alone decides.
    for (const Case& c : {Case{"NewUserAdsCount", 256, "5"},
                          Case{"LevelData", std::size_t{256} * 1024, R"({"LevelData": ["a"]})"}})
    {
        for (const std::size_t length : {c.mBound, c.mBound + 1})
        {
            SCOPED_TRACE(std::string(c.mKey) + " " + std::to_string(length));
            Rebuild();
            std::string value = c.mValue;
            // Pads with blanks to the exact length: \"5\" and 255 blanks make 256 bytes and fit,
            // one more blank is refused.
            value.resize(length, ' ');
            WriteRemote({{c.mKey, value}});
            Logs().Clear();
            RavloOnlineParam& param = *StaticOnlineParams::FindByKey(c.mKey);
            const bool fits = length <= c.mBound;
            // An accepted value is kept with its padding, not trimmed; a refused one leaves the
            // built-in value, since nothing was cached after Rebuild().
            EXPECT_EQ(param.DefaultValue(), fits ? value : param.BuiltInValue());
            EXPECT_EQ(PrefString(c.mKey).has_value(), fits);
            const std::vector<std::string> warnings = ParamWarnings();
            ASSERT_EQ(warnings.size(), fits ? 0u : 1u);
            if (!fits)
            {
                // fmt rather than string + keeps GCC 12's optimiser from a false -Wrestrict alarm.
                EXPECT_NE(warnings[0].find(fmt::format("longer than {} bytes", c.mBound)), std::string::npos);
                EXPECT_NE(warnings[0].find(fmt::format("({} bytes)", length)), std::string::npos);
            }
        }
    }
    RavloOnlineParam text("Motto", "hi");
    for (const std::size_t length : {std::size_t{256}, std::size_t{257}})
    {
        WriteRemote({{"Motto", std::string(length, 'a')}});
        // Both rounds expect 256: the first value fits and replaces \"hi\", the second is one byte
        // too long and leaves the first in place.
        EXPECT_EQ(text.DefaultValue().size(), 256u) << length;
    }
}

TEST_F(OnlineParamTest, ACachedValueThatDoesNotFitIsLeftAtStartUpWithOneWarning)
{
    GetEngine().GetPreferences().SetString("Ravlo_IV1_PerM", "abc");
    GetEngine().GetPreferences().SetString("Ravlo_IV2_PerM", "4");
    StartUp();
    RavloOnlineParam& param = StaticOnlineParams::IV1_PerM_OnlineParam();
    EXPECT_EQ(param.DefaultValue(), "1");
    EXPECT_EQ(param.IntValue(), 1);
    EXPECT_EQ(param.IntValue(), 1);
    // A refused neighbour must not stop the loading of the other cached values.
    EXPECT_EQ(StaticOnlineParams::IV2_PerM_OnlineParam().IntValue(), 4);
    const std::vector<std::string> warnings = ParamWarnings();
    // The one warning comes from start-up. The three reads of the parameter add none, because the
    // refused text never became its value.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cached value of IV1_PerM refused"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("\"abc\""), std::string::npos) << warnings[0];
}

TEST_F(OnlineParamTest, AValueSetInCodeThatDoesNotFitIsWarnedAboutOnceARunWhateverTheReads)
{
    RavloOnlineParam& param = StaticOnlineParams::IV1_PerM_OnlineParam();
    for (const char* value : {"abc", "abc", "-4", "abc"})
    {
        // InitValue() takes the text unchecked, so the refusal happens on reading, where
        // IntValue() falls back to the built-in 1.
        param.InitValue(value);
        for (int read = 0; read < 3; ++read)
        {
            EXPECT_EQ(param.IntValue(), 1) << value;
        }
    }
    // Twelve reads give two warnings. The second \"abc\" after \"-4\" stays silent, unlike a
    // refused remote value that returns after an accepted one, because here each distinct text is
    // remembered for the run.
    EXPECT_EQ(Logs().Count("online param IV1_PerM refused on read"), 2) << "one for \"abc\", one for \"-4\"";
    Rebuild();
    StaticOnlineParams::IV1_PerM_OnlineParam().InitValue("abc");
    EXPECT_EQ(StaticOnlineParams::IV1_PerM_OnlineParam().IntValue(), 1);
    // The log still holds the two earlier lines, and Rebuild() has forgotten which texts were
    // warned about, so the total becomes 3.
    EXPECT_EQ(Logs().Count("online param IV1_PerM refused on read"), 3) << "the next run warns again";
}

TEST_F(OnlineParamTest, ALoggedValueIsCutOnACharacterBoundaryWithControlCharactersMasked)
{
    EXPECT_EQ(ShortenedForLog("a\nb\tc"), "a?b?c");
    // 39 ASCII bytes then a two-byte character across the 40-byte cut.
    const std::string value = std::string(39, 'x') + "\xC3\xA9" + "tail";
    // The value has 39 + 2 + 4 = 45 bytes. Cutting at 40 would split the two-byte character, so
    // the cut moves back to 39 and the suffix gives the full length.
    EXPECT_EQ(ShortenedForLog(value), std::string(39, 'x') + "... (45 bytes)");
    // Exactly 40 bytes is still within the limit, so the text comes back whole and without a
    // suffix.
    EXPECT_EQ(ShortenedForLog(std::string(40, 'y')), std::string(40, 'y'));
}

} // namespace

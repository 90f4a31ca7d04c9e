#include "tests/publisher/FacadeTestEngine.h"

#include "publisher/RavloOnlineParam.h"
#include "publisher/StaticOnlineParams.h"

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
    static std::vector<std::string> ListKeys()
    {
        std::vector<std::string> keys;
        for (RavloOnlineParam* param : StaticOnlineParams::Instance().onlineParamsList)
        {
            keys.push_back(param->Key);
        }
        return keys;
    }
    static void StartUp()
    {
        StaticOnlineParams::Instance().InitData();
        StaticOnlineParams::Instance().InitAllGameParams();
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
        const bool tookRemote = c.mRemote.has_value() && !c.mRemote->empty();
        EXPECT_EQ(Logs().Contains("Ravlo LogEventByUmeng _eventSort : IV1_MinTimeL_" + c.mExpected),
                  tookRemote);
        if (tookRemote)
        {
            EXPECT_EQ(PrefString("IV1_MinTimeL"), c.mExpected);
        }
        else
        {
            EXPECT_EQ(PrefString("IV1_MinTimeL"), c.mCached);
        }
    }
}

TEST_F(OnlineParamTest, ARemoteValueIsCachedAndOutlivesTheRemoteSide)
{
    StartUp();
    WriteRemote({{"IV2_PerM", "4"}});
    EXPECT_EQ(StaticOnlineParams::IV2_PerM_OnlineParam().DefaultValue(), "4");
    RemoveRemote();
    EXPECT_EQ(StaticOnlineParams::IV2_PerM_OnlineParam().DefaultValue(), "4");

    // The next start with the same stored preferences and no remote value keeps the cached copy.
    const std::optional<std::string> cached = PrefString("IV2_PerM");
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
    EXPECT_EQ(param.IntValue(), 3);
    EXPECT_EQ(Logs().Count("Ravlo LogEventByUmeng _eventSort : NewUserAdsCount_3"), 3);
    EXPECT_EQ(Logs().Count("value ----- tempOnlineValue : 3"), 3);
}

TEST_F(OnlineParamTest, AParameterNotUploadingDirectlySendsNoEvent)
{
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
    const std::vector<Case> cases = {
        {"IV1_PerM", "abc", true, 1.0f, 1},
        {"IV1_PerM", "2.5", true, 1.0f, 1},
        {"IV1_PreTimesN", "99999999999", true, 1.0f, 1},
        {"NewUserAdsCount", "", true, 10.0f, 0},
        {"NewUserAdsCount", " 7 ", true, 7.0f, 0},
        {"IV1_PerM", "+3", true, 3.0f, 0},
        {"IV1_PerM", "-2", true, -2.0f, 0},
        {"IV2_MinTimeL", "soon", false, 15.0f, 1},
        {"IV2_MinTimeL", "2.5", false, 2.5f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mKey) + " = '" + c.mRemote + "'");
        Rebuild();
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
    StaticOnlineParams::Instance().InitData();
    WriteRemote({{"IV2_PreTimesN", "5"}, {"NewUserAdsCount", "12"}, {"IV1_PerM", ""}, {"LevelData", "{}"}});
    Logs().Clear();
    StaticOnlineParams::Instance().parseGameOnlineConfig();
    const std::vector<std::string> lines = Logs().Texts(LogLevel::Debug);
    std::vector<std::string> taken;
    for (const std::string& line : lines)
    {
        const std::string prefix = "[StaticOnlineParams] 拿到的Umeng在线参数， key ：";
        if (line.rfind(prefix, 0) == 0)
        {
            taken.push_back(line.substr(prefix.size()));
        }
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"NewUserAdsCount , value : 12", "IV2_PreTimesN , value : 5",
                                               "LevelData , value : {}"}));
    EXPECT_EQ(lines.front(), "[StaticOnlineParams] 开始解析Umeng回来的在线参数 ----------");
    EXPECT_EQ(StaticOnlineParams::IV2_PreTimesN_OnlineParam().defaultValue, "5");
    EXPECT_EQ(StaticOnlineParams::IV1_PerM_OnlineParam().defaultValue, "1");
    EXPECT_TRUE(Logs().Contains("Ravlo LogEventByUmeng _eventSort : LevelData_{}"));
}

TEST_F(OnlineParamTest, StartUpLogsEachCachedValueInListOrder)
{
    GetEngine().GetPreferences().SetString("Ravlo_NewUserRVCount", "9");
    StartUp();
    EXPECT_TRUE(Logs().Contains(
        "[StaticOnlineParams] 初始化Umeng在线参数，本地缓存值key ：NewUserRVCount , value : 9"));
    EXPECT_TRUE(
        Logs().Contains("[StaticOnlineParams] 初始化Umeng在线参数，本地缓存值key ：IV2_PerM , value : 2"));
    EXPECT_EQ(Logs().Count("[StaticOnlineParams] 初始化Umeng在线参数"), 10);
}

} // namespace

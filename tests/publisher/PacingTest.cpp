/*
 * Drives the pacing rules of interstitials through CanShow on a stepped clock and checks the
 * answers, counters, stored preferences and log lines. For IV1 and IV2 a call counts as one reach
 * and meets up to three rules in turn: N earlier reaches, then every M-th reach, then more than L
 * seconds since StartTimer last ran. The first reach to get past the N rule skips the M rule.
 * CanShow changes state, so the number and order of calls in a test are part of its setup.
 */
#include "tests/publisher/FacadeTestEngine.h"

#include "publisher/RavloInterstitialTimer.h"
#include "publisher/RavloSDKManager.h"

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

using IVType = RavloSDKManager::IVType;

class PacingTest : public facade_testing::FacadeTestEngine
{
protected:
    static RavloInterstitialTimer& Timer() { return RavloInterstitialTimer::Instance(); }
    // Returns the live counter of the M rule. Whatever is not IV1 maps to IV2Times, so pass only
    // IV1 or IV2.
    static int& Counter(IVType pType) { return pType == IVType::IV1 ? Timer().IV1Times : Timer().IV2Times; }
};

TEST_F(PacingTest, FreshInstallRefusesTheFirstReachThenWaitsForTheMinimumTime)
{
    // The N rule compares the count from before this reach: 0 against 1 now, 1 against 1 on the
    // next call.
    EXPECT_FALSE(Timer().CanShow(IVType::IV1));
    EXPECT_EQ(PrefInt("IV1ReachTimes"), 1);
    EXPECT_FALSE(PrefInt("HasFirstShowIV1").has_value());
    EXPECT_TRUE(Logs().Contains("[RavloInterstitialTimer]插屏，iv1, 触达次数不够。当前已触达插屏点次数：0"));
    EXPECT_TRUE(Logs().Contains(
        "[RavloInterstitialTimer]Check 「前N次不展示插屏」 条件是否满足 : False，直接返回。不播插屏。"));

    // Second reach: Rule 1 passes, Rule 2 is skipped on this first pass, 15 s have not passed yet.
    StepSeconds(15.0f);
    Logs().Clear();
    EXPECT_FALSE(Timer().CanShow(IVType::IV1)); // elapsed is exactly 15: not strictly greater
    // The flag is set although time refuses this reach, so the one skip of the M rule is already
    // spent.
    EXPECT_EQ(PrefInt("HasFirstShowIV1"), 1);
    EXPECT_EQ(PrefInt("IV1ReachTimes"), 2);
    EXPECT_TRUE(
        Logs().Contains("[RavloInterstitialTimer]插屏 IV1 触达次数够了, reachTimes01 : 1 ，需要达到次数:1"));
    EXPECT_FALSE(Logs().Contains("2次插屏间隔次数"));
    EXPECT_TRUE(
        Logs().Contains("[RavloInterstitialTimer] Check 「2次插屏最小间隔时间」 条件是否满足：False"));

    StepFrames(1);
    EXPECT_TRUE(Timer().CanShow(IVType::IV1));
    EXPECT_TRUE(Timer().CanShow(IVType::IV1)); // M = 1: every later reach asks again

    Timer().StartTimer();
    EXPECT_FLOAT_EQ(Timer().startedTime, 15.25f);
    EXPECT_TRUE(Logs().Contains("[RavloInterstitialTimer] 开始播插屏/激励视频，开始播广告计时:15.25"));
    // Counted from the start at 15.25, the clock now reads 30.25, exactly 15 s later and still
    // refused; one more frame of 0.25 s makes it 15.25 s and passes.
    StepSeconds(15.0f);
    EXPECT_FALSE(Timer().CanShow(IVType::IV1));
    StepFrames(1);
    EXPECT_TRUE(Timer().CanShow(IVType::IV1));
}

TEST_F(PacingTest, TheGameClockStandsStillAtTimeScaleZero)
{
    EXPECT_FALSE(Timer().CanShow(IVType::IV1));
    Time::SetTimeScale(0.0f);
    // If these 30 s counted, the next reach would be allowed, as it is past N and skips the M
    // rule.
    StepSeconds(30.0f);
    EXPECT_FALSE(Timer().CanShow(IVType::IV1));
    Time::SetTimeScale(1.0f);
    StepSeconds(16.0f);
    EXPECT_TRUE(Timer().CanShow(IVType::IV1));
}

// The counter returns to 0 once the M-th reach passes the M rule, whatever the time rule then
// says. After a refusal by time a full M reaches are needed again: with M = 3 that is two refusals
// by count before time is asked once more.
TEST_F(PacingTest, EveryMthReachAttemptsAndARefusalByTimeStillResetsTheCounter)
{
    struct Case
    {
        IVType mType;
        const char* mKey;
        int mPerM;
    };
    const std::vector<Case> cases = {
        {IVType::IV2, "IV2_PerM", 2}, {IVType::IV1, "IV1_PerM", 2}, {IVType::IV2, "IV2_PerM", 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mKey) + " = " + std::to_string(c.mPerM));
        Rebuild();
        WriteRemote({{c.mKey, std::to_string(c.mPerM)}});
        Logs().Clear();
        EXPECT_FALSE(Timer().CanShow(c.mType)); // Rule 1
        EXPECT_FALSE(Timer().CanShow(c.mType)); // first pass: Rule 3, clock at 0
        // Moves the clock past L first, so the refusals that follow can only come from the M rule.
        StepSeconds(16.0f);

        // More than L seconds: the M-th reach shows.
        for (int reach = 1; reach < c.mPerM; ++reach)
        {
            EXPECT_FALSE(Timer().CanShow(c.mType));
            EXPECT_EQ(Counter(c.mType), reach);
        }
        EXPECT_TRUE(Timer().CanShow(c.mType));
        EXPECT_EQ(Counter(c.mType), 0);
        EXPECT_TRUE(
            Logs().Contains("[RavloInterstitialTimer]达到间隔次数，可进行最小时间间隔检测。当前次数：" +
                            std::to_string(c.mPerM) + ", 需要达到次数：" + std::to_string(c.mPerM)));

        // Just after a close: the M-th reach is refused by time and the count starts over.
        Timer().StartTimer();
        for (int round = 0; round < 2; ++round)
        {
            for (int reach = 1; reach < c.mPerM; ++reach)
            {
                EXPECT_FALSE(Timer().CanShow(c.mType));
            }
            EXPECT_FALSE(Timer().CanShow(c.mType));
            EXPECT_EQ(Counter(c.mType), 0);
        }
        StepSeconds(16.0f);
        for (int reach = 1; reach < c.mPerM; ++reach)
        {
            EXPECT_FALSE(Timer().CanShow(c.mType));
        }
        EXPECT_TRUE(Timer().CanShow(c.mType));
        EXPECT_TRUE(Logs().Contains(
            "[RavloInterstitialTimer] Check 「2次插屏间隔次数」 条件是否满足：False，直接返回。不播插屏。"
            "当前次数：1, 需要达到次数：" +
            std::to_string(c.mPerM)));
        // The event belongs to remote values, so it shows that M was read from the remote side
        // even in the first row, where 2 is also the built-in value.
        EXPECT_TRUE(Logs().Contains(std::string(c.mKey) + "_" + std::to_string(c.mPerM)));
    }
}

TEST_F(PacingTest, TheTwoKindsArePacedApartButShareTheCloseTime)
{
    EXPECT_FALSE(Timer().CanShow(IVType::IV1));
    EXPECT_FALSE(Timer().CanShow(IVType::IV2));
    EXPECT_EQ(PrefInt("IV1ReachTimes"), 1);
    EXPECT_EQ(PrefInt("IV2ReachTimes"), 1);
    StepSeconds(16.0f);
    EXPECT_TRUE(Timer().CanShow(IVType::IV1));
    EXPECT_TRUE(Timer().CanShow(IVType::IV2)); // first pass of IV2 skips its M rule
    EXPECT_TRUE(Logs().Contains("[RavloInterstitialTimer]插屏 IV2 触达次数够了, reachTimes02 : 1"));
    // One start time serves both kinds, so an ad of either kind holds back the other for its L
    // seconds as well.
    Timer().StartTimer();
    EXPECT_FALSE(Timer().CanShow(IVType::IV1));
    EXPECT_FALSE(Timer().CanShow(IVType::IV2)); // count 1 of M = 2
    EXPECT_FALSE(Timer().CanShow(IVType::IV2)); // count 2, refused by the shared close time
}

TEST_F(PacingTest, MaxIsAlwaysRefusedAndStoresNothing)
{
    // With 20 s gone the time rule would be met, so the refusals cannot be put down to the clock.
    StepSeconds(20.0f);
    for (int reach = 0; reach < 3; ++reach)
    {
        EXPECT_FALSE(Timer().CanShow(IVType::MAX));
    }
    for (const char* key : {"IV1ReachTimes", "IV2ReachTimes", "HasFirstShowIV1", "HasFirstShowIV2"})
    {
        EXPECT_FALSE(GetEngine().GetPreferences().HasKey(std::string("Ravlo_") + key)) << key;
    }
    EXPECT_FALSE(Logs().Contains("value ----- tempOnlineValue"));
    EXPECT_EQ(Logs().Count("[RavloInterstitialTimer]Check 前N次不弹出插屏广告，是否到达N次了 ：False"), 3);
}

TEST_F(PacingTest, ARemoteNThatIsNotANumberKeepsTheBuiltInN)
{
    WriteRemote({{"IV1_PreTimesN", "many"}, {"IV1_MinTimeL", "later"}});
    EXPECT_FALSE(Timer().CanShow(IVType::IV1)); // N = 1: the first reach is refused
    StepSeconds(16.0f);
    EXPECT_TRUE(Timer().CanShow(IVType::IV1)); // L = 15 s
}

} // namespace

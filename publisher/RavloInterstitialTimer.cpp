/*
 * Decides whether a reached ad point may show an interstitial. CanShow applies three tests in
 * turn: enough reaches since installation, enough reaches since the last pass, and enough time
 * since StartTimer last ran. Reach totals and first-show flags live in the preferences and survive
 * a restart, while the every-M counters and startedTime live in memory. Each ad type has its own
 * counters, but both share startedTime.
 */
#include "publisher/RavloInterstitialTimer.h"

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "publisher/RavloUtils.h"
#include "publisher/StaticOnlineParams.h"
#include "publisher/StaticStringsPrefs.h"

#include <fmt/format.h>

#include <string>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer.

namespace
{

const char* TrueFalse(bool pValue)
{
    return pValue ? "True" : "False";
}

// Narrowed to float like startedTime, so both ends of the elapsed-time subtraction have the same
// precision.
float GameClockNow()
{
    return static_cast<float>(engine::Time::TimeSinceStart());
}

} // namespace

// Compares the total from before this reach, then stores it plus one whether or not the test
// passed. With N = 3, the stored totals 0, 1 and 2 are refused and the fourth reach passes. A type
// other than IV1 or IV2 stores nothing and gets false.
bool RavloInterstitialTimer::CheckIfReachFirstNTimes(RavloSDKManager::IVType _ivType)
{
    bool reached = false;
    if (_ivType == RavloSDKManager::IVType::IV1)
    {
        const int reachTimes01 = RavloUtils::GetPrefsIntByKey(StaticStringsPrefs::IV1ReachTimes, 0);
        const int needTimes = StaticOnlineParams::IV1_PreTimesN_OnlineParam().IntValue();
        if (reachTimes01 < needTimes)
        {
            engine::Debug::Log(fmt::format(
                "[RavloInterstitialTimer]插屏，iv1, 触达次数不够。当前已触达插屏点次数：{}", reachTimes01));
        }
        else
        {
            engine::Debug::Log(fmt::format(
                "[RavloInterstitialTimer]插屏 IV1 触达次数够了, reachTimes01 : {} ，需要达到次数:{}",
                reachTimes01, needTimes));
            reached = true;
        }
        RavloUtils::SavePrefsIntByKeyValue(StaticStringsPrefs::IV1ReachTimes, reachTimes01 + 1);
    }
    else if (_ivType == RavloSDKManager::IVType::IV2)
    {
        const int reachTimes02 = RavloUtils::GetPrefsIntByKey(StaticStringsPrefs::IV2ReachTimes, 0);
        const int needTimes = StaticOnlineParams::IV2_PreTimesN_OnlineParam().IntValue();
        if (reachTimes02 < needTimes)
        {
            engine::Debug::Log(fmt::format(
                "[RavloInterstitialTimer]插屏，IV2, 触达次数不够。当前已触达插屏点次数：{}", reachTimes02));
        }
        else
        {
            engine::Debug::Log(fmt::format("[RavloInterstitialTimer]插屏 IV2 触达次数够了, reachTimes02 : {}",
                                           reachTimes02));
            reached = true;
        }
        RavloUtils::SavePrefsIntByKeyValue(StaticStringsPrefs::IV2ReachTimes, reachTimes02 + 1);
    }
    engine::Debug::Log(std::string("[RavloInterstitialTimer]Check 前N次不弹出插屏广告，是否到达N次了 ：") +
                       TrueFalse(reached));
    return reached;
}

bool RavloInterstitialTimer::CanShow(RavloSDKManager::IVType _ivType)
{
    if (!CheckIfReachFirstNTimes(_ivType))
    {
        engine::Debug::Log(
            "[RavloInterstitialTimer]Check 「前N次不展示插屏」 条件是否满足 : False，直接返回。不播插屏。");
        return false;
    }

    // Only IV1 and IV2 get past the first test, so "not IV1" means IV2 from here on.
    const bool isIV1 = _ivType == RavloSDKManager::IVType::IV1;
    int& times = isIV1 ? IV1Times : IV2Times;
    const char* firstShowKey =
        isIV1 ? StaticStringsPrefs::HasFirstShowIV1 : StaticStringsPrefs::HasFirstShowIV2;

    // The first reach to get this far skips the every-M test. The flag is stored before the time
    // test, so that exemption is used up even if the time test then refuses the ad.
    const int hasFirstShow = RavloUtils::GetPrefsIntByKey(firstShowKey, 0);
    RavloUtils::SavePrefsIntByKeyValue(firstShowKey, 1);
    if (hasFirstShow != 0)
    {
        // With M = 3, counts 1 and 2 are refused and count 3 goes on to the time test. Since times
        // is a reference, the member itself changes.
        const int count = times + 1;
        times = count;
        RavloOnlineParam& perM =
            isIV1 ? StaticOnlineParams::IV1_PerM_OnlineParam() : StaticOnlineParams::IV2_PerM_OnlineParam();
        const int needTimes = perM.IntValue();
        if (count < needTimes)
        {
            engine::Debug::Log(
                fmt::format("[RavloInterstitialTimer] Check 「2次插屏间隔次数」 "
                            "条件是否满足：False，直接返回。不播插屏。当前次数：{}, 需要达到次数：{}",
                            count, needTimes));
            return false;
        }
        // Reset before the time test, so a reach refused for time must again be followed by M
        // reaches.
        times = 0;
        engine::Debug::Log(fmt::format(
            "[RavloInterstitialTimer]达到间隔次数，可进行最小时间间隔检测。当前次数：{}, 需要达到次数：{}",
            count, needTimes));
    }

    RavloOnlineParam& minTimeL = isIV1 ? StaticOnlineParams::IV1_MinTimeL_OnlineParam()
                                       : StaticOnlineParams::IV2_MinTimeL_OnlineParam();
    const float needSeconds = minTimeL.FloatValue();
    const float now = GameClockNow();
    // Until StartTimer first runs, startedTime is 0 and the whole game clock counts as elapsed.
    // The comparison is strict: with a limit of 30 seconds, exactly 30 is still refused.
    const float elapsed = now - startedTime;
    const bool ok = elapsed > needSeconds;
    engine::Debug::Log(std::string("[RavloInterstitialTimer] Check 「2次插屏最小间隔时间」 条件是否满足：") +
                       TrueFalse(ok));
    engine::Debug::Log(
        fmt::format("[RavloInterstitialTimer] 判断插屏间隔时间 : {} , 当前时间：{} , 上次开始时间 "
                    "：{} ，所需要的间隔时间: {}",
                    elapsed, now, startedTime, needSeconds));
    if (ok)
    {
        times = 0;
    }
    return ok;
}

// Moves the shared start time, so one call delays both IV1 and IV2.
void RavloInterstitialTimer::StartTimer()
{
    startedTime = GameClockNow();
    engine::Debug::Log(
        fmt::format("[RavloInterstitialTimer] 开始播插屏/激励视频，开始播广告计时:{}", startedTime));
}

// NOLINTEND(readability-identifier-naming)

} // namespace game

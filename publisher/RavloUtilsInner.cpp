/*
 * Counts launch days up to two and records the time of the first launch. Check2DaysLogin keeps a
 * running count plus one marker per day number in the integer preferences, while
 * SaveFirstLoginTime guards its timestamp with a separate flag. Stored state outlasts the process;
 * isFirstDayLogin is worked out afresh by Check2DaysLogin.
 */
#include "publisher/RavloUtilsInner.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "publisher/RavloAnalyticsManager.h"
#include "publisher/RavloUtils.h"
#include "publisher/StaticStringsEvent.h"
#include "publisher/StaticStringsPrefs.h"

#include <chrono>

namespace game
{

namespace
{

// Numbers days from 1: on 1 February, 31 days have passed since 1 January, giving 32.
int DayOfYear(engine::LocalTime pNow)
{
    const auto today = std::chrono::floor<std::chrono::days>(pNow);
    const std::chrono::year_month_day date{today};
    return static_cast<int>((today - std::chrono::local_days{date.year() / 1 / 1}).count()) + 1;
}

} // namespace

void RavloUtilsInner::Check2DaysLogin()
{
    const int count = RavloUtils::GetPrefsIntByKey(StaticStringsPrefs::RavloLoginCount, 0);
    // Once two days are counted, isFirstDayLogin keeps its initial false.
    if (count == 2)
    {
        engine::Debug::Log("已经符合条件上报过了，不进行后续判断");
        return;
    }
    isFirstDayLogin = true;
    const int dayOfYear = DayOfYear(engine::Engine::Get().GetDevice().LocalNow());
    const std::string today = std::to_string(dayOfYear);
    engine::Debug::Log("todayKey : " + today);
    // A later launch on the same day finds the marker set, so the count rises once per day.
    if (RavloUtils::GetPrefsIntByKey(today, 0) == 0)
    {
        engine::Debug::Log("今天为首次登陆");
        RavloUtils::SavePrefsIntByKeyValue(today, 1);
        const std::string yesterday = std::to_string(dayOfYear - 1);
        engine::Debug::Log("lastDay : " + yesterday);
        // With count 1 on day 33, the event needs marker "32"; after a gap the count still becomes
        // 2, without an event.
        if (count == 1 && RavloUtils::GetPrefsIntByKey(yesterday, 0) == 1)
        {
            engine::Debug::Log("次日启动：之前没有上报过，符合条件。可以上报");
            isFirstDayLogin = false;
            RavloAnalyticsManager::Instance().LogEvent(RavloLogType::Tenjin,
                                                       StaticStringsEvent::next_day_login);
        }
        engine::Debug::Log("本地保存登陆天数+1");
        RavloUtils::SavePrefsIntByKeyValue(StaticStringsPrefs::RavloLoginCount, count + 1);
    }
    engine::Debug::Log(isFirstDayLogin ? "是第一天登录" : "不 是第一天登录");
}

void RavloUtilsInner::SaveFirstLoginTime()
{
    // Must be read before the next line overwrites it, or the first launch would look like a later
    // one.
    const int flag = RavloUtils::GetPrefsIntByKey(StaticStringsPrefs::FirstLoginFlag, 0);
    RavloUtils::SavePrefsIntByKeyValue(StaticStringsPrefs::FirstLoginFlag, 1);
    if (flag == 0)
    {
        RavloUtils::SaveCurrTime2Prefs(StaticStringsPrefs::FirstLoginTime);
    }
}

} // namespace game

/*
 * Keeps the reminders in step with the application's focus. Each focus change first wipes what was
 * scheduled, and a loss of focus then plans seven reminders from the device's local time. Each
 * text is one random alternative from StaticOtherConfig in Chinese or English.
 * AddLocalNotification passes a reminder to RLTools and records it in mPlanned, so that list must
 * be cleared together with the native side.
 */
#include "publisher/LocalNotificationManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "publisher/RLTools.h"
#include "publisher/RavloUtils.h"
#include "publisher/StaticOtherConfig.h"
#include "publisher/backends/LocalTimeText.h"

#include <chrono>

namespace game
{

namespace
{

// Cuts the text at each "|||": "a|||b" gives "a" and "b", with the second search starting at index
// 4. Text without a separator comes back as one piece, so the result is never empty.
std::vector<std::string> SplitAlternatives(const std::string& pText)
{
    std::vector<std::string> pieces;
    const std::string separator = "|||";
    std::size_t start = 0;
    for (std::size_t at = pText.find(separator); at != std::string::npos; at = pText.find(separator, start))
    {
        pieces.push_back(pText.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.push_back(pText.substr(start));
    return pieces;
}

// Rounds down to midnight before adding the clock time, so the result may lie earlier than pNow;
// callers add whole days to move it into the future.
engine::LocalTime TodayAt(engine::LocalTime pNow, int pHour, int pMinute)
{
    return std::chrono::floor<std::chrono::days>(pNow) + std::chrono::hours{pHour} +
           std::chrono::minutes{pMinute};
}

} // namespace

void LocalNotificationManager::Awake()
{
    RegisterLocalNotification();
}

void LocalNotificationManager::OnApplicationFocus(bool pFocus)
{
    // Clearing must come before planning, or each further loss of focus would add another seven
    // reminders to the earlier ones.
    ClearAllLocalNotifications();
    if (!pFocus)
    {
        LocalAddCommonLocalNotifications();
    }
}

void LocalNotificationManager::Init() {}

void LocalNotificationManager::RegisterLocalNotification()
{
    engine::Debug::Log("register apns first");
    RLTools::RegisterAPNS();
}

void LocalNotificationManager::ClearAllLocalNotifications()
{
    engine::Debug::Log("Clear all local notifications");
    RLTools::RemoveAllNotification();
    mPlanned.clear();
}

void LocalNotificationManager::LocalAddCommonLocalNotifications()
{
    using std::chrono::days;
    const engine::LocalTime now = engine::Engine::Get().GetDevice().LocalNow();
    const auto hour = std::chrono::floor<std::chrono::hours>(now - std::chrono::floor<days>(now)).count();
    // Tomorrow's reminder normally keeps the current clock time: leaving at 14:20 plans 14:20.
    // When the hour is 23 or 0 to 5, the configured morning time replaces it, so that no reminder
    // falls in the night. 22:59 still has hour 22 and is kept.
    const engine::LocalTime tomorrow =
        hour < 6 || hour > 22
            ? TodayAt(now, StaticOtherConfig::MorrowHourNum, StaticOtherConfig::MorrowMinuteNum) + days{1}
            : now + days{1};
    AddLocalNotification(getRandomString(0), tomorrow);
    // Today counts as day 1, so offsets 2, 4 and 6 are days 3, 5 and 7.
    for (int d = 2; d <= 6; d += 2)
    {
        AddLocalNotification(
            getRandomString(1),
            TodayAt(now, StaticOtherConfig::Day357HourNum, StaticOtherConfig::Day357MinuteNum) + days{d});
    }
    // Offsets 3, 5 and 7 are days 4, 6 and 8, which interleave with the loop above.
    for (int d = 3; d <= 7; d += 2)
    {
        AddLocalNotification(
            getRandomString(2),
            TodayAt(now, StaticOtherConfig::Day468HourNum, StaticOtherConfig::Day468MinuteNum) + days{d});
    }
}

std::string LocalNotificationManager::getRandomString(int _indexFlg)
{
    const bool chinese = isChinese();
    std::string text;
    switch (_indexFlg)
    {
    case 0:
        text = chinese ? StaticOtherConfig::MorrowMsgCN : StaticOtherConfig::MorrowMsgEN;
        break;
    case 1:
        text = chinese ? StaticOtherConfig::Day357MsgCN : StaticOtherConfig::Day357MsgEN;
        break;
    case 2:
        text = chinese ? StaticOtherConfig::Day468MsgCN : StaticOtherConfig::Day468MsgEN;
        break;
    default:
        break;
    }
    const std::vector<std::string> pieces = SplitAlternatives(text);
    return pieces[static_cast<std::size_t>(engine::ServiceRandom::Range(0, static_cast<int>(pieces.size())))];
}

bool LocalNotificationManager::isChinese()
{
    const std::string name = RavloUtils::SystemLanguageName();
    return name == "Chinese" || name == "ChineseSimplified" || name == "ChineseTraditional";
}

void LocalNotificationManager::AddLocalNotification(const std::string& _pushInfo, engine::LocalTime _time)
{
    const std::string fireDate = FormatLocalTime(_time);
    RLTools::RegisterNotification("", _pushInfo, fireDate);
    mPlanned.push_back(PlannedNotification{_pushInfo, _time, fireDate});
}

} // namespace game

#pragma once
/// LocalNotificationManager: plans the local reminders for the next eight days when the application loses
/// focus, with localised texts. The native scheduler does nothing; the planned requests are kept for reading.

#include "engine/core/Component.h"
#include "engine/device/Device.h"
#include "publisher/RavloSingleton.h"

#include <string>
#include <vector>

namespace game
{

/// One reminder handed to the native scheduler.
struct PlannedNotification
{
    std::string mText;
    engine::LocalTime mTime;
    std::string mFireDate; ///< mTime as "yyyy-MM-dd HH:mm:ss"
};

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
class LocalNotificationManager : public RavloSingletonComponent<LocalNotificationManager>
{
    ENGINE_COMPONENT(LocalNotificationManager)
public:
    /// Called when the component is created; registers for notifications.
    void Awake() override;
    /// Called when the application gains or loses focus; clears the reminders and, on losing focus, plans
    /// seven new ones.
    void OnApplicationFocus(bool pFocus) override;

    /// Empty.
    void Init();
    /// Called when the component is created; logs "register apns first".
    void RegisterLocalNotification();
    /// Called on every focus change; drops every planned reminder.
    void ClearAllLocalNotifications();
    /// Called on losing focus; plans tomorrow's reminder, then days 3, 5, 7 at 19:10 and 4, 6, 8 at 20:05.
    void LocalAddCommonLocalNotifications();
    /// Called for reminder texts; a random alternative of text 0 (tomorrow), 1 (days 3, 5, 7) or 2 (days 4,
    /// 6, 8) in the device's language, "" for any other index.
    std::string getRandomString(int _indexFlg);
    /// Called for the texts' language; true when the system language is any Chinese.
    bool isChinese();
    /// Called for each reminder; formats the time for the native scheduler and hands the request over.
    void AddLocalNotification(const std::string& _pushInfo, engine::LocalTime _time);

    /// Called by tests; the reminders handed over since the last clearing, in order.
    const std::vector<PlannedNotification>& PlannedNotifications() const { return mPlanned; }

private:
    std::vector<PlannedNotification> mPlanned;
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

#pragma once
/// RavloAnalyticsManager: starts the three analytics services and the online parameters, decides the
/// first-day status, and sends Umeng, GameAnalytics and Tenjin events.

#include "engine/core/Component.h"
#include "publisher/RavloLogType.h"
#include "publisher/RavloSingleton.h"

#include <string>
#include <utility>
#include <vector>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
class RavloAnalyticsManager : public RavloSingletonComponent<RavloAnalyticsManager>
{
    ENGINE_COMPONENT(RavloAnalyticsManager)
public:
    /// Called once by the facade's analytics start-up; services, online parameters, two-day test, first
    /// launch time, in that order.
    void Init();
    /// Called by Init; starts Umeng with the app key and channel and switches its own log off.
    void InitUmeng();
    /// Called by Init; makes sure one GameAnalytics object exists and initialises it with the keys.
    void InitGA();
    /// The same as InitTenjinInner().
    void InitTenjin();
    /// Called by Init and at every battle start; connects the Tenjin instance of the API key.
    void InitTenjinInner();
    /// Not called by the game; parses the online configuration.
    void GetRemoteConfigOnline();

    /// Called for GameAnalytics and/or Tenjin events; an empty name sends nothing after the first log line.
    void LogEvent(RavloLogType _logType, const std::string& _eventName, const std::string& _label = "");

    /// Called for name-only Umeng events; counts the event even when the name is empty.
    void LogEventByUmeng(const std::string& _eventSort);
    /// Called for one-attribute Umeng events; any empty argument drops the event.
    void LogEventByUmeng(const std::string& _eventSort, const std::string& _key, const std::string& _value);
    /// Called for two-attribute Umeng events; any empty argument drops the event.
    void LogEventByUmeng(const std::string& _eventSort, const std::string& _key01,
                         const std::string& _value01, const std::string& _key02, const std::string& _value02);
    /// Called for Umeng events with attributes in order; an empty name logs an error and sends nothing.
    void LogEventByUmeng(const std::string& _eventSort,
                         const std::vector<std::pair<std::string, std::string>>& _eventDic);
    /// Called when a rewarded-ad button is shown; sends "ad_button_show" unless _adShow is empty.
    void LogEventByUmengAdShow(const std::string& _adShow);
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

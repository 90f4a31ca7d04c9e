#pragma once
/// UmengBackend: local stand-in of the Umeng counting service, with the operations the publisher uses.
/// Every counted event goes to the analytics event store as service "Umeng".

#include "publisher/backends/AnalyticsEventStore.h"

#include <string>

namespace game
{

class UmengBackend
{
public:
    /// The service name events are stored under.
    static constexpr const char* kService = "Umeng";

    /// Called by the analytics start-up; starts the service with the app key and channel (kept, not shown).
    static void Start(const std::string& pAppKey, const std::string& pChannel);
    /// Called by the analytics start-up; switches the service's own log on or off.
    static void SetLogEnabled(bool pEnabled);
    /// Called to count an event by name.
    static void Event(const std::string& pName);
    /// Called to count an event by name with string attributes, in order.
    static void Event(const std::string& pName, const AnalyticsAttributes& pAttributes);

    /// Whether Start ran with this engine.
    static bool IsStarted();
    /// Whether the service's own log is on (on until switched off).
    static bool IsLogEnabled();
};

} // namespace game

#pragma once
/// AnalyticsEventStore: where the local analytics stand-ins put every event they receive: the engine's event
/// log on analytics.db in the user data folder, or memory when the run keeps nothing on disk. Names and
/// values are cut to the bounds outside analytics services keep, so no remote value can grow the file. The
/// log on a file queues events and the engine writes them at the end of a frame (engine::FrameEventLog).

#include "engine/storage/EventLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// Attributes of an event, in the order they were given.
using AnalyticsAttributes = engine::EventAttributes;

/// One received event.
using AnalyticsEvent = engine::LoggedEvent;

class AnalyticsEventStore
{
public:
    /// Longest stored event name, attribute name or service name, in bytes of UTF-8.
    static constexpr std::size_t kMaxNameBytes = 64;
    /// Longest stored attribute value, in bytes of UTF-8.
    static constexpr std::size_t kMaxValueBytes = 1024;

    /// Called with pDataDir empty for a store in memory, else one on pDataDir/analytics.db (a damaged file is
    /// moved aside and a new one started; memory after one error line when no file can be used).
    explicit AnalyticsEventStore(const std::string& pDataDir);
    ~AnalyticsEventStore();
    AnalyticsEventStore(const AnalyticsEventStore&) = delete;
    AnalyticsEventStore& operator=(const AnalyticsEventStore&) = delete;

    /// Called by the stand-ins; the store of the current engine, made on first use in its data folder, and
    /// written at the end of each of its frames.
    static AnalyticsEventStore& Current();

    /// Called for every event a stand-in receives; stamps it with the device's local time now and cuts each
    /// name and value over its bound at a character boundary (one warning line the first time an event of
    /// that service and cut name is cut in this engine's run).
    void Record(std::string_view pService, std::string_view pName, const AnalyticsAttributes& pAttributes);
    /// Called by tests; every event in the order received, those still queued included.
    std::vector<AnalyticsEvent> Events() const;
    /// Called by tests; the events of one service in the order received.
    std::vector<AnalyticsEvent> EventsOf(std::string_view pService) const;
    /// Whether the events go to a file.
    bool OnDisk() const { return mLog->OnDisk(); }
    /// Called before the file is read by other means; writes the queued events now (false while another
    /// program holds the file locked).
    bool Flush() { return mLog->Flush(); }
    /// Called by tests; how many transactions have written events to the file.
    std::uint64_t Writes() const { return mLog->Writes(); }

private:
    // Shared with nobody: the engine's FrameEventLog only watches it.
    std::shared_ptr<engine::IEventLog> mLog;
};

/// Called by the program's --events option; writes the events of pDataDir/analytics.db to pOut, one per
/// line (time, service, name, attributes, tab-separated), after writing the current engine's queued ones.
/// Answers 0, or 1 after a message on stderr when the file cannot be read.
int PrintEvents(const std::string& pDataDir, std::FILE* pOut);

} // namespace game

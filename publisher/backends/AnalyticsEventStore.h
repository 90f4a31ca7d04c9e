#pragma once
/// AnalyticsEventStore: where the local analytics stand-ins put every event they receive: the events table
/// of analytics.db in the user data folder, or memory when the run keeps nothing on disk.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace game
{

/// Attributes of an event, in the order they were given.
using AnalyticsAttributes = std::vector<std::pair<std::string, std::string>>;

/// One received event.
struct AnalyticsEvent
{
    std::string mTime; ///< local date and time, "YYYY-MM-DD HH:MM:SS"
    std::string mService;
    std::string mName;
    AnalyticsAttributes mAttributes;

    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsEventStore
{
public:
    /// Called with pDataDir empty for a store in memory, else one on pDataDir/analytics.db (memory after one
    /// error line when the file cannot be opened).
    explicit AnalyticsEventStore(const std::string& pDataDir);
    ~AnalyticsEventStore();
    AnalyticsEventStore(const AnalyticsEventStore&) = delete;
    AnalyticsEventStore& operator=(const AnalyticsEventStore&) = delete;

    /// Called by the stand-ins; the store of the current engine, made on first use in its data folder.
    static AnalyticsEventStore& Current();

    /// Called for every event a stand-in receives; stamps it with the device's local time now.
    void Record(std::string_view pService, std::string_view pName, const AnalyticsAttributes& pAttributes);
    /// Called by tests and the event listing; every event in the order received.
    std::vector<AnalyticsEvent> Events() const;
    /// Called by tests; the events of one service in the order received.
    std::vector<AnalyticsEvent> EventsOf(std::string_view pService) const;
    /// Whether the events go to a file.
    bool OnDisk() const { return mDb != nullptr; }

private:
    sqlite3* mDb = nullptr; // closed by the destructor
    std::vector<AnalyticsEvent> mMemory;
};

/// Called by the program's --events option; writes the events of pDataDir/analytics.db to pOut, one per
/// line (time, service, name, attributes, tab-separated). Answers 0, or 1 after a message on stderr when the
/// file cannot be read.
int PrintEvents(const std::string& pDataDir, std::FILE* pOut);

} // namespace game

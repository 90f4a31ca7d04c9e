#pragma once
/// The event log: an append-only list of received events (time, service, name, attributes), kept in a file
/// by a back-end or in memory.

#include <string>
#include <utility>
#include <vector>

namespace engine
{

/// Attributes of an event, in the order they were given.
using EventAttributes = std::vector<std::pair<std::string, std::string>>;

/// One logged event.
struct LoggedEvent
{
    std::string mTime; ///< local date and time, "YYYY-MM-DD HH:MM:SS"
    std::string mService;
    std::string mName;
    EventAttributes mAttributes;

    bool operator==(const LoggedEvent&) const = default;
};

class IEventLog
{
public:
    virtual ~IEventLog() = default;
    /// Called for each event; false (after one error line) when it could not be stored.
    virtual bool Append(const LoggedEvent& pEvent) = 0;
    /// Every stored event, in the order appended (empty after one error line when they cannot be read).
    virtual std::vector<LoggedEvent> Events() const = 0;
    /// Whether the events are kept in a file.
    virtual bool OnDisk() const = 0;
};

/// An event log in memory only (runs without a data folder, and the fallback when the file is unusable).
class MemoryEventLog final : public IEventLog
{
public:
    bool Append(const LoggedEvent& pEvent) override
    {
        mEvents.push_back(pEvent);
        return true;
    }
    std::vector<LoggedEvent> Events() const override { return mEvents; }
    bool OnDisk() const override { return false; }

private:
    std::vector<LoggedEvent> mEvents;
};

} // namespace engine

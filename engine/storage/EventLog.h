#pragma once
/// The event log: an append-only list of received events (time, service, name, attributes), kept in a file
/// by a back-end or in memory. A log on a file queues what it is given and writes it in batches at the end
/// of a frame (see FrameEventLog), so the frame does not wait for the disk on every event.

#include <cstdint>
#include <memory>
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
    /// Called for each event; a log on a file only queues it, for a later EndFrame(), Flush() or its close.
    /// False (after one error line) when it could not be kept.
    virtual bool Append(const LoggedEvent& pEvent) = 0;
    /// Every event appended, stored or still queued, in the order appended (the stored ones missing after
    /// one error line when they cannot be read).
    virtual std::vector<LoggedEvent> Events() const = 0;
    /// Whether the events are kept in a file.
    virtual bool OnDisk() const = 0;
    /// Called by the engine after each frame is drawn: writes the queued events, in one transaction, when
    /// the oldest has waited long enough (see the back-end).
    virtual void EndFrame() {}
    /// Called before the file is read by other means: writes the queued events now, in one transaction.
    /// False while some stay queued (another program holds the file locked; a later frame tries again).
    virtual bool Flush() { return true; }
    /// How many transactions have written events to the file so far.
    virtual std::uint64_t Writes() const { return 0; }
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

/// The engine's hold on the event log of its run (engine state): the engine flushes it at the end of every
/// frame. It does not keep the log alive; whoever opened it does.
class FrameEventLog
{
public:
    /// Called when the run's log is opened.
    void Watch(std::weak_ptr<IEventLog> pLog) { mLog = std::move(pLog); }
    /// Called by the engine after each frame is drawn.
    void EndFrame() const
    {
        if (const std::shared_ptr<IEventLog> log = mLog.lock())
        {
            log->EndFrame();
        }
    }

private:
    std::weak_ptr<IEventLog> mLog;
};

} // namespace engine

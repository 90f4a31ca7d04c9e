#pragma once
/// The event log in an SQLite file (analytics.db in the user data folder): one row of the events table per
/// event. A damaged file (one SQLite reports as not a database, or corrupt) is moved aside by one instance
/// at a time, under its lock file, and a fresh one is made; when no file can be used the log lives in
/// memory.
///
/// Events are queued in memory and written together, in one transaction: at the end of the first frame
/// after the oldest queued one has waited half a second, at Flush(), and as the log goes. A crash loses at
/// most the events of that last half second and a frame; a read lists the queued events after the stored
/// ones.
///
/// A file another program holds locked: the first write that meets the lock waits the busy timeout (3 s)
/// once; from then on, until a write gets through, the events stay queued and later writes try again
/// without waiting, once a second at most; the last write, as the log goes, may wait once more. One warning
/// line says that events wait, one line that they are written again.

#include "engine/backends/SqliteStorage.h"
#include "engine/storage/EventLog.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

class SqliteEventLog
{
public:
    /// Called when a run with a data folder first records an event: a log on pPath (made if missing); never
    /// null. Logs one error line when the file was moved aside or the log had to fall back to memory. Waits
    /// and the age of queued events take their time from pClock (null: the steady clock, sleeping for real).
    static std::unique_ptr<IEventLog> Open(const std::string& pPath,
                                           std::shared_ptr<SqliteStorage::IWaitClock> pClock = nullptr);

    /// Called by event listings: the events in pPath, read without changing the file; nothing, and pError
    /// says why, when it cannot be read.
    static std::optional<std::vector<LoggedEvent>> ReadFile(const std::string& pPath, std::string& pError);
};

} // namespace engine

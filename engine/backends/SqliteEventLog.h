#pragma once
/// The event log in an SQLite file (analytics.db in the user data folder): one row of the events table per
/// event. A damaged file (one SQLite reports as not a database, or corrupt) is moved aside by one instance
/// at a time, under its lock file, and a fresh one is made; when no file can be used the log lives in
/// memory.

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
    /// null. Logs one error line when the file was moved aside or the log had to fall back to memory.
    static std::unique_ptr<IEventLog> Open(const std::string& pPath);

    /// Called by event listings: the events in pPath, read without changing the file; nothing, and pError
    /// says why, when it cannot be read.
    static std::optional<std::vector<LoggedEvent>> ReadFile(const std::string& pPath, std::string& pError);
};

} // namespace engine

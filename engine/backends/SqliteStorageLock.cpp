/*
 * Opens its own connection to a database file and keeps a transaction open on it, so the lock
 * lasts as long as the object does.
 */
#include "engine/backends/SqliteStorageLock.h"

#include "engine/backends/SqliteHandles.h"

#include <sqlite3.h>

#include <utility>

namespace engine
{

struct SqliteStorageLock::Held
{
    DbPtr mDb;
};

SqliteStorageLock::SqliteStorageLock(std::unique_ptr<Held> pHeld) : mHeld(std::move(pHeld)) {}

SqliteStorageLock::~SqliteStorageLock()
{
    // Runs before mHeld is destroyed, so the transaction ends while the connection is still there.
    sqlite3_exec(mHeld->mDb.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

std::unique_ptr<SqliteStorageLock> SqliteStorageLock::Take(const std::string& pPath, std::string& pError,
                                                           Hold pHold)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(pPath.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    auto held = std::make_unique<Held>();
    // SQLite can hand back a handle even when opening fails, so it gets its owner before rc is
    // checked; the error text is read while that owner still lives.
    held->mDb.reset(raw);
    if (rc != SQLITE_OK)
    {
        pError = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    // In a write-ahead-log file, IMMEDIATE takes the one writer's lock at once; readers still read. A read
    // transaction starts with its first read.
    const char* begin =
        pHold == Hold::Write ? "BEGIN IMMEDIATE" : "BEGIN; SELECT count(*) FROM sqlite_schema";
    if (sqlite3_exec(raw, begin, nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        pError = sqlite3_errmsg(raw);
        return nullptr;
    }
    return std::unique_ptr<SqliteStorageLock>(new SqliteStorageLock(std::move(held)));
}

} // namespace engine

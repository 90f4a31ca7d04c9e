#pragma once
/// What the two SQLite back-ends (saved data, event log) share: owning handles of a connection and of a
/// statement, the one rule of what counts as a damaged file, how long an open waits for another
/// instance's repair, and how writes wait for another program's lock. Only back-end sources include it;
/// it names no SQLite header itself.

#include "engine/backends/SqliteStorage.h"

#include <chrono>
#include <cstdint>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine
{

/// Closes a connection (sqlite3_close_v2) when its owner goes.
struct DbCloser
{
    void operator()(sqlite3* pDb) const;
};
/// Finalizes a prepared statement when its owner goes.
struct StatementFinalizer
{
    void operator()(sqlite3_stmt* pStatement) const;
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// Long enough for another instance to move a damaged file aside and make a fresh one.
constexpr std::chrono::milliseconds kRecoveryWait{10000};

/// Only a file SQLite calls no database, or corrupt, is damaged; any other failure may pass and leaves it be.
bool IsDamage(int pCode);

/// How long a write may wait for another program's lock before it gives up.
constexpr int kBusyTimeoutMs = 3000;
/// While another program holds a file locked, writes try again at most this often, without waiting.
constexpr std::int64_t kLockRetryIntervalMs = 1000;

/// The steady clock, sleeping for real: the wait clock of a run that was given none.
std::shared_ptr<SqliteStorage::IWaitClock> MakeSteadyWaitClock();

/// Called from a busy handler on its pCount-th call for one lock, with pLeftMs of its wait left: the
/// milliseconds to sleep before SQLite tries again (a little longer each call, as SQLite's own timeout
/// waits), or 0 when the wait is spent.
int BusyStepMs(int pCount, int pLeftMs);

} // namespace engine

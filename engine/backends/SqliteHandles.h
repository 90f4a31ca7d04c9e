#pragma once
/// What the two SQLite back-ends (saved data, event log) share: owning handles of a connection and of a
/// statement, the one rule of what counts as a damaged file, and how long an open waits for another
/// instance's repair. Only back-end sources include it; it names no SQLite header itself.

#include <chrono>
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

} // namespace engine

#pragma once
/// What another program does when it keeps the saved-data file locked: its own connection to the file,
/// inside a write transaction until it is destroyed. Tests and benchmarks use it to see how the game's
/// saves behave meanwhile.

#include <memory>
#include <string>

namespace engine
{

class SqliteStorageLock
{
public:
    /// A connection to the database file pPath holding its write lock; null (pError says why) when the
    /// lock cannot be taken at once.
    static std::unique_ptr<SqliteStorageLock> Take(const std::string& pPath, std::string& pError);

    /// Ends the transaction without writing anything and closes the connection.
    ~SqliteStorageLock();
    SqliteStorageLock(const SqliteStorageLock&) = delete;
    SqliteStorageLock& operator=(const SqliteStorageLock&) = delete;

private:
    struct Held;
    explicit SqliteStorageLock(std::unique_ptr<Held> pHeld);

    std::unique_ptr<Held> mHeld;
};

} // namespace engine

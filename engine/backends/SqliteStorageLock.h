#pragma once
/// What another program does when it keeps the saved-data file locked: its own connection to the file,
/// inside a write transaction (or a read transaction) until it is destroyed. Tests and benchmarks use it to
/// see how the game's saves behave meanwhile.

#include <memory>
#include <string>

namespace engine
{

class SqliteStorageLock
{
public:
    /// What the connection holds.
    enum class Hold
    {
        Write, ///< the one writer's lock: nobody else writes
        Read,  ///< a read of the file as it is now: others write, but cannot fold their log past it
    };

    /// A connection to the database file pPath holding pHold; null (pError says why) when it cannot be
    /// taken at once.
    static std::unique_ptr<SqliteStorageLock> Take(const std::string& pPath, std::string& pError,
                                                   Hold pHold = Hold::Write);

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

/*
 * Releases SQLite handles, tells a damaged file from other failures, and gives busy handlers their
 * clock and growing sleep steps.
 */
#include "engine/backends/SqliteHandles.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <thread>

namespace engine
{

void DbCloser::operator()(sqlite3* pDb) const
{
    sqlite3_close_v2(pDb);
}

void StatementFinalizer::operator()(sqlite3_stmt* pStatement) const
{
    sqlite3_finalize(pStatement);
}

// Compares primary result codes, so an extended code must be masked with 0xff first, as the open
// attempts do.
bool IsDamage(int pCode)
{
    return pCode == SQLITE_NOTADB || pCode == SQLITE_CORRUPT;
}

namespace
{

class SteadyWaitClock final : public SqliteStorage::IWaitClock
{
public:
    std::int64_t NowMs() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void SleepMs(int pMs) override { std::this_thread::sleep_for(std::chrono::milliseconds(pMs)); }
};

} // namespace

std::shared_ptr<SqliteStorage::IWaitClock> MakeSteadyWaitClock()
{
    return std::make_shared<SteadyWaitClock>();
}

int BusyStepMs(int pCount, int pLeftMs)
{
    constexpr std::array<int, 12> kDelays = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    if (pLeftMs <= 0)
    {
        return 0;
    }
    // Calls past the table's end keep its last delay, and the sleep is cut to the time left:
    // pCount 20 with 30 ms left gives 30, not 100.
    const std::size_t index =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(pCount, 0)), kDelays.size() - 1);
    return std::min(pLeftMs, kDelays[index]);
}

} // namespace engine

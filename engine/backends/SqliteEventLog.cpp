#include "engine/backends/SqliteEventLog.h"

#include "engine/backends/FileLock.h"
#include "engine/backends/SetAside.h"
#include "engine/backends/SqliteHandles.h"
#include "engine/log/Debug.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>

namespace engine
{

namespace
{

// A queued event is written at the end of the first frame after it has waited this long, so a crash loses
// at most this and a frame, while a run writes a few times a second instead of on every event.
constexpr std::int64_t kBatchMs = 500;
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "time TEXT NOT NULL, service TEXT NOT NULL, name TEXT NOT NULL, "
    "attributes TEXT NOT NULL)";
constexpr const char* kInsert =
    "INSERT INTO events (time, service, name, attributes) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kSelect = "SELECT time, service, name, attributes FROM events ORDER BY id";

// Writes a list of pairs, such as [["level","3"]], not an object, so order and repeated keys
// survive.
std::string AttributesToJson(const EventAttributes& pAttributes)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : pAttributes)
    {
        list.push_back(nlohmann::json::array({key, value}));
    }
    // Replace, not throw: a value cut inside a character must not lose the whole event.
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

EventAttributes AttributesFromJson(const std::string& pText)
{
    EventAttributes out;
    // With exceptions off, bad JSON gives a discarded value, which is no array and so yields no
    // attributes.
    nlohmann::json list = nlohmann::json::parse(pText, nullptr, false);
    if (!list.is_array())
    {
        return out;
    }
    for (const nlohmann::json& pair : list)
    {
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
        {
            out.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        }
    }
    return out;
}

std::string Column(sqlite3_stmt* pStatement, int pIndex)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(pStatement, pIndex));
    // Asked after the text, since sqlite3_column_text may convert the value; the length keeps text
    // with embedded zero bytes whole.
    const int bytes = sqlite3_column_bytes(pStatement, pIndex);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(bytes));
}

// Binds one text and keeps the first failure in pRc, so a run of calls needs one check at the end.
// SQLITE_TRANSIENT has SQLite copy the bytes, because the JSON text that Append passes is gone
// before the step.
void BindText(sqlite3_stmt* pStatement, int pIndex, std::string_view pText, int& pRc)
{
    // An empty view may have no data pointer, which would bind NULL instead of "".
    const char* data = pText.data() != nullptr ? pText.data() : "";
    const int rc = sqlite3_bind_text64(pStatement, pIndex, data, pText.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    pRc = pRc == SQLITE_OK ? rc : pRc;
}

/// Every row of the events table; the code of the failure, if any, in pRc.
std::vector<LoggedEvent> ReadAll(sqlite3* pDb, int& pRc)
{
    std::vector<LoggedEvent> out;
    sqlite3_stmt* raw = nullptr;
    pRc = sqlite3_prepare_v2(pDb, kSelect, -1, &raw, nullptr);
    const StatementPtr statement(raw);
    if (pRc != SQLITE_OK)
    {
        return out;
    }
    while ((pRc = sqlite3_step(statement.get())) == SQLITE_ROW)
    {
        out.push_back(
            LoggedEvent{Column(raw, 0), Column(raw, 1), Column(raw, 2), AttributesFromJson(Column(raw, 3))});
    }
    // SQLITE_DONE is the normal end; any other code stays in pRc, and the rows read before it are
    // still returned.
    pRc = pRc == SQLITE_DONE ? SQLITE_OK : pRc;
    return out;
}

class SqliteEventLogStore final : public IEventLog
{
public:
    SqliteEventLogStore(DbPtr pDb, StatementPtr pInsert, std::string pPath,
                        std::shared_ptr<SqliteStorage::IWaitClock> pClock)
        : mDb(std::move(pDb)), mInsert(std::move(pInsert)), mPath(std::move(pPath)), mClock(std::move(pClock))
    {
        // Replaces the open's busy timeout: the same waits, on the given clock, and none while held.
        sqlite3_busy_handler(mDb.get(), &SqliteEventLogStore::OnBusy, this);
    }

    /// The quit's write: what is still queued gets one last try, which may wait for a lock once more.
    ~SqliteEventLogStore() override
    {
        if (mQueue.empty())
        {
            return;
        }
        Write(true);
        if (!mQueue.empty())
        {
            Debug::LogError("{} events could not be stored in \"{}\": another program still holds it locked; "
                            "they are lost.",
                            mQueue.size(), Debug::Escaped(mPath));
        }
    }
    SqliteEventLogStore(const SqliteEventLogStore&) = delete;
    SqliteEventLogStore& operator=(const SqliteEventLogStore&) = delete;

    bool Append(const LoggedEvent& pEvent) override
    {
        if (mQueue.empty())
        {
            mOldestMs = mClock->NowMs();
        }
        mQueue.push_back(pEvent);
        return true;
    }

    std::vector<LoggedEvent> Events() const override
    {
        int rc = SQLITE_OK;
        std::vector<LoggedEvent> events = ReadAll(mDb.get(), rc);
        if (rc != SQLITE_OK)
        {
            Debug::LogError("Events could not be read from \"{}\" ({}).", Debug::Escaped(mPath),
                            sqlite3_errmsg(mDb.get()));
        }
        events.insert(events.end(), mQueue.begin(), mQueue.end());
        return events;
    }

    bool OnDisk() const override { return true; }

    void EndFrame() override
    {
        if (!mQueue.empty() && mClock->NowMs() - mOldestMs >= kBatchMs)
        {
            Write(false);
        }
    }

    bool Flush() override { return Write(false); }

    std::uint64_t Writes() const override { return mWrites; }

private:
    /// Writes the queue in one transaction (pLast: the log's last try). True when it is empty afterwards:
    /// written, or dropped after one error line on a failure other than another program's lock.
    bool Write(bool pLast)
    {
        if (mQueue.empty())
        {
            return true;
        }
        if (mLocked && !pLast && mClock->NowMs() - mLastTryMs < kLockRetryIntervalMs)
        {
            return false;
        }
        // Until a write gives up on another program's lock, writes may wait for it; then none does.
        mWaitLimitMs = !mLocked || pLast ? kBusyTimeoutMs : 0;
        const int rc = WriteQueue();
        mLastTryMs = mClock->NowMs();
        if (rc == SQLITE_DONE)
        {
            ++mWrites;
            if (mLocked)
            {
                Debug::Log("Event log \"{}\" is free again; the {} events that waited are written.",
                           Debug::Escaped(mPath), mQueue.size());
            }
            mLocked = false;
            mWaitLimitMs = kBusyTimeoutMs;
            mQueue.clear();
            return true;
        }
        const std::string why = sqlite3_errmsg(mDb.get());
        if (sqlite3_get_autocommit(mDb.get()) == 0)
        {
            sqlite3_exec(mDb.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        {
            if (!mLocked)
            {
                Debug::LogWarning("Event log \"{}\" is locked by another program ({}); events wait in memory "
                                  "and are written once it lets go.",
                                  Debug::Escaped(mPath), why);
            }
            mLocked = true;
            mWaitLimitMs = 0;
            return false;
        }
        // The names are the program's own event names, never account values.
        Debug::LogError("{} events (the first \"{}\") could not be stored in \"{}\" ({}).", mQueue.size(),
                        mQueue.front().mName, Debug::Escaped(mPath), why);
        mWaitLimitMs = mLocked ? 0 : kBusyTimeoutMs;
        mQueue.clear();
        return true;
    }

    /// SQLITE_DONE when every queued event is in the file, else the failing result code.
    int WriteQueue()
    {
        int rc = sqlite3_exec(mDb.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
        {
            return rc;
        }
        for (const LoggedEvent& event : mQueue)
        {
            rc = SQLITE_OK;
            BindText(mInsert.get(), 1, event.mTime, rc);
            BindText(mInsert.get(), 2, event.mService, rc);
            BindText(mInsert.get(), 3, event.mName, rc);
            BindText(mInsert.get(), 4, AttributesToJson(event.mAttributes), rc);
            if (rc == SQLITE_OK)
            {
                rc = sqlite3_step(mInsert.get());
            }
            sqlite3_reset(mInsert.get());
            sqlite3_clear_bindings(mInsert.get());
            if (rc != SQLITE_DONE)
            {
                return rc;
            }
        }
        rc = sqlite3_exec(mDb.get(), "COMMIT", nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? SQLITE_DONE : rc;
    }

    /// SQLite's busy handler: sleeps a little longer each time it is called for the same lock, until the
    /// current limit is spent (SQLite's own timeout waits the same way).
    static int OnBusy(void* pSelf, int pCount)
    {
        auto& self = *static_cast<SqliteEventLogStore*>(pSelf);
        if (pCount == 0)
        {
            self.mWaitedMs = 0;
        }
        const int step = BusyStepMs(pCount, self.mWaitLimitMs - self.mWaitedMs);
        if (step == 0)
        {
            return 0;
        }
        self.mClock->SleepMs(step);
        self.mWaitedMs += step;
        return 1;
    }

    DbPtr mDb; // declared first so the statement is finalized before it closes
    StatementPtr mInsert;
    std::string mPath;
    std::shared_ptr<SqliteStorage::IWaitClock> mClock;
    std::vector<LoggedEvent> mQueue; // appended, not yet in the file
    std::int64_t mOldestMs = 0;      // when the first queued event came
    std::uint64_t mWrites = 0;
    bool mLocked = false;              // a write gave up on another program's lock; none got through since
    std::int64_t mLastTryMs = 0;       // of the last write tried
    int mWaitLimitMs = kBusyTimeoutMs; // how long the busy handler may wait now
    int mWaitedMs = 0;                 // for the lock the busy handler is called for
};

/// The result of one attempt to open the file: a log, or the code and text of why there is none.
struct OpenAttempt
{
    std::unique_ptr<IEventLog> mLog;
    int mCode = SQLITE_OK;
    std::string mReason;
};

OpenAttempt Failed(sqlite3* pDb, int pRc, std::string pReason = {})
{
    OpenAttempt attempt;
    // Keeps the primary code in the low byte, as IsDamage compares with those: 267
    // (SQLITE_CORRUPT_VTAB) becomes 11 (SQLITE_CORRUPT).
    attempt.mCode = pRc & 0xff;
    attempt.mReason = !pReason.empty() ? std::move(pReason)
                      : pDb != nullptr ? std::string(sqlite3_errmsg(pDb))
                                       : std::string(sqlite3_errstr(pRc));
    return attempt;
}

OpenAttempt TryOpen(const std::string& pPath, const std::shared_ptr<SqliteStorage::IWaitClock>& pClock)
{
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(pPath.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK)
    {
        return Failed(db.get(), rc);
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (rc = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK)
    {
        return Failed(db.get(), rc);
    }
    sqlite3_stmt* insert = nullptr;
    rc = sqlite3_prepare_v3(db.get(), kInsert, -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
    StatementPtr statement(insert);
    sqlite3_stmt* select = nullptr;
    if (rc == SQLITE_OK)
    {
        rc = sqlite3_prepare_v2(db.get(), kSelect, -1, &select, nullptr);
        sqlite3_finalize(select);
    }
    if (rc != SQLITE_OK)
    {
        return Failed(db.get(), SQLITE_NOTADB, "its events table is not the game's");
    }
    OpenAttempt attempt;
    attempt.mLog = std::make_unique<SqliteEventLogStore>(std::move(db), std::move(statement), pPath, pClock);
    return attempt;
}

constexpr const char* kMemoryOnly = "events are kept in memory only";
constexpr DamagedFileWords kWords{"Event log", "a new one started", "a new one", kMemoryOnly};

/// Called when pPath is damaged and the open was made under its lock (so no other instance is checking or
/// repairing it meanwhile): moves it aside and makes a fresh one.
OpenAttempt Recover(const std::string& pPath, bool pLocked, const std::string& pLockError,
                    const OpenAttempt& pDamaged, const std::shared_ptr<SqliteStorage::IWaitClock>& pClock)
{
    const std::optional<std::string> target =
        SetAsideUnderLock(pPath, pLocked, pLockError, pDamaged.mReason, kWords);
    if (!target)
    {
        return {};
    }
    OpenAttempt fresh = TryOpen(pPath, pClock);
    ReportRecovery(pPath, pDamaged.mReason, *target, fresh.mLog != nullptr, fresh.mReason, kWords);
    return fresh;
}

} // namespace

std::unique_ptr<IEventLog> SqliteEventLog::Open(const std::string& pPath,
                                                std::shared_ptr<SqliteStorage::IWaitClock> pClock)
{
    if (!pClock)
    {
        pClock = MakeSteadyWaitClock();
    }
    // Every open goes under the lock, so that one instance's check never sees a file another one is moving
    // aside or making new.
    std::string lockError;
    const std::optional<FileLock> lock = FileLock::Take(pPath + ".lock", kRecoveryWait, lockError);
    const bool existed = PathTaken(pPath);
    OpenAttempt attempt = TryOpen(pPath, pClock);
    if (!attempt.mLog && existed && IsDamage(attempt.mCode))
    {
        attempt = Recover(pPath, lock.has_value(), lockError, attempt, pClock);
    }
    else if (!attempt.mLog)
    {
        Debug::LogError("Event log \"{}\" could not be opened ({}); {}.", Debug::Escaped(pPath),
                        attempt.mReason, kMemoryOnly);
    }
    if (!attempt.mLog)
    {
        return std::make_unique<MemoryEventLog>();
    }
    return std::move(attempt.mLog);
}

std::optional<std::vector<LoggedEvent>> SqliteEventLog::ReadFile(const std::string& pPath,
                                                                 std::string& pError)
{
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(pPath.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const DbPtr db(raw);
    std::vector<LoggedEvent> events;
    if (rc == SQLITE_OK)
    {
        events = ReadAll(db.get(), rc);
    }
    if (rc != SQLITE_OK)
    {
        // Rows read before a failure are dropped here, whereas Events returns them.
        pError = db != nullptr ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
        return std::nullopt;
    }
    return events;
}

} // namespace engine

#include "engine/backends/SqliteEventLog.h"

#include "engine/backends/FileLock.h"
#include "engine/backends/SetAside.h"
#include "engine/backends/SqliteHandles.h"
#include "engine/log/Debug.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <chrono>
#include <utility>

namespace engine
{

namespace
{

constexpr int kBusyTimeoutMs = 3000;
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "time TEXT NOT NULL, service TEXT NOT NULL, name TEXT NOT NULL, "
    "attributes TEXT NOT NULL)";
constexpr const char* kInsert =
    "INSERT INTO events (time, service, name, attributes) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kSelect = "SELECT time, service, name, attributes FROM events ORDER BY id";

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
    const int bytes = sqlite3_column_bytes(pStatement, pIndex);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(bytes));
}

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
    pRc = pRc == SQLITE_DONE ? SQLITE_OK : pRc;
    return out;
}

class SqliteEventLogStore final : public IEventLog
{
public:
    SqliteEventLogStore(DbPtr pDb, StatementPtr pInsert, std::string pPath)
        : mDb(std::move(pDb)), mInsert(std::move(pInsert)), mPath(std::move(pPath))
    {
    }

    bool Append(const LoggedEvent& pEvent) override
    {
        int rc = SQLITE_OK;
        BindText(mInsert.get(), 1, pEvent.mTime, rc);
        BindText(mInsert.get(), 2, pEvent.mService, rc);
        BindText(mInsert.get(), 3, pEvent.mName, rc);
        BindText(mInsert.get(), 4, AttributesToJson(pEvent.mAttributes), rc);
        if (rc == SQLITE_OK)
        {
            rc = sqlite3_step(mInsert.get());
        }
        const bool stored = rc == SQLITE_DONE;
        if (!stored)
        {
            // The name is the program's own event name, never an account value.
            Debug::LogError("Event \"{}\" could not be stored in \"{}\" ({}).", pEvent.mName,
                            Debug::Escaped(mPath), sqlite3_errmsg(mDb.get()));
        }
        sqlite3_reset(mInsert.get());
        sqlite3_clear_bindings(mInsert.get());
        return stored;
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
        return events;
    }

    bool OnDisk() const override { return true; }

private:
    DbPtr mDb; // declared first so the statement is finalized before it closes
    StatementPtr mInsert;
    std::string mPath;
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
    attempt.mCode = pRc & 0xff;
    attempt.mReason = !pReason.empty() ? std::move(pReason)
                      : pDb != nullptr ? std::string(sqlite3_errmsg(pDb))
                                       : std::string(sqlite3_errstr(pRc));
    return attempt;
}

OpenAttempt TryOpen(const std::string& pPath)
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
    attempt.mLog = std::make_unique<SqliteEventLogStore>(std::move(db), std::move(statement), pPath);
    return attempt;
}

constexpr const char* kMemoryOnly = "events are kept in memory only";
constexpr DamagedFileWords kWords{"Event log", "a new one started", "a new one", kMemoryOnly};

/// Called when pPath is damaged and the open was made under its lock (so no other instance is checking or
/// repairing it meanwhile): moves it aside and makes a fresh one.
OpenAttempt Recover(const std::string& pPath, bool pLocked, const std::string& pLockError,
                    const OpenAttempt& pDamaged)
{
    const std::optional<std::string> target =
        SetAsideUnderLock(pPath, pLocked, pLockError, pDamaged.mReason, kWords);
    if (!target)
    {
        return {};
    }
    OpenAttempt fresh = TryOpen(pPath);
    ReportRecovery(pPath, pDamaged.mReason, *target, fresh.mLog != nullptr, fresh.mReason, kWords);
    return fresh;
}

} // namespace

std::unique_ptr<IEventLog> SqliteEventLog::Open(const std::string& pPath)
{
    // Every open goes under the lock, so that one instance's check never sees a file another one is moving
    // aside or making new.
    std::string lockError;
    const std::optional<FileLock> lock = FileLock::Take(pPath + ".lock", kRecoveryWait, lockError);
    const bool existed = PathTaken(pPath);
    OpenAttempt attempt = TryOpen(pPath);
    if (!attempt.mLog && existed && IsDamage(attempt.mCode))
    {
        attempt = Recover(pPath, lock.has_value(), lockError, attempt);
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
        pError = db != nullptr ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
        return std::nullopt;
    }
    return events;
}

} // namespace engine

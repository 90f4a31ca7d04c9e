#include "engine/backends/SqliteStorage.h"

#include "engine/backends/FileLock.h"
#include "engine/backends/SetAside.h"
#include "engine/backends/SqliteHandles.h"
#include "engine/log/Debug.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <variant>

#include <unistd.h>

namespace engine
{

namespace
{

namespace fs = std::filesystem;

// "FDG1": marks the file as ours, so a database of another program is never mistaken for a save.
constexpr int ApplicationId = 0x46444731;
constexpr int SchemaVersion = 1;
enum class Query
{
    Begin,
    Commit,
    Rollback,
    GetPreference,
    HasPreference,
    PutPreference,
    DeletePreference,
    LoadRecord,
    HasRecord,
    AnyRecord,
    PutRecord,
    DeleteRecord,
    RecordKeys,
    Count,
};

constexpr std::array<const char*, static_cast<std::size_t>(Query::Count)> Queries = {
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SELECT type, value FROM preferences WHERE key = ?1",
    "SELECT 1 FROM preferences WHERE key = ?1",
    "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)",
    "DELETE FROM preferences WHERE key = ?1",
    "SELECT json FROM records WHERE key = ?1",
    "SELECT 1 FROM records WHERE key = ?1",
    "SELECT EXISTS (SELECT 1 FROM records)",
    "INSERT OR REPLACE INTO records (key, json) VALUES (?1, ?2)",
    "DELETE FROM records WHERE key = ?1",
    "SELECT key FROM records",
};

constexpr const char* CreateSchema = "BEGIN IMMEDIATE;"
                                     "CREATE TABLE IF NOT EXISTS preferences ("
                                     " key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                                     "CREATE TABLE IF NOT EXISTS records ("
                                     " key TEXT PRIMARY KEY NOT NULL, json TEXT NOT NULL);"
                                     "PRAGMA application_id = 1178879793;"
                                     "PRAGMA user_version = 1;"
                                     "COMMIT;";
static_assert(ApplicationId == 1178879793 && SchemaVersion == 1, "keep CreateSchema in step");

using IWaitClock = SqliteStorage::IWaitClock;

/// One open database with its prepared statements, shared by both stores.
class Connection
{
public:
    Connection(DbPtr pDb, std::string pPath, std::shared_ptr<IWaitClock> pClock)
        : mDb(std::move(pDb)), mPath(std::move(pPath)), mClock(std::move(pClock))
    {
        // Replaces the open's busy timeout: the same waits, on the given clock.
        sqlite3_busy_handler(mDb.get(), &Connection::OnBusy, this);
    }
    // The close may still wait for the lock (to fold the log in) after the clock is gone.
    ~Connection() { sqlite3_busy_timeout(mDb.get(), kBusyTimeoutMs); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Db() const { return mDb.get(); }
    const std::string& Path() const { return mPath; }
    sqlite3_stmt* Statement(Query pQuery) const
    {
        return mStatements[static_cast<std::size_t>(pQuery)].get();
    }
    std::string LastError() const { return sqlite3_errmsg(mDb.get()); }

    /// How long a write may now wait for the file's lock; nothing when it should not try yet. The full
    /// busy timeout until a write gives up on another program's lock; from then on, until a write gets
    /// through, no wait and one try a second at most, so the frame never waits on the lock again. The last
    /// try (pLast, as a store goes away) may wait what is left of one busy timeout for the connection.
    std::optional<int> WaitForWrite(bool pLast) const
    {
        if (!mLocked)
        {
            return kBusyTimeoutMs;
        }
        if (pLast)
        {
            return mLastWaitLeftMs;
        }
        if (mClock->NowMs() - mLastTryMs < kLockRetryIntervalMs)
        {
            return std::nullopt;
        }
        return 0;
    }

    /// Called after each write tried under WaitForWrite, with its result code; true when it met another
    /// program's lock (the caller then holds its changes). Says once when writes start waiting and once
    /// when they get through again.
    bool AfterWrite(int pRc, bool pLast, const std::string& pWhy)
    {
        mLastTryMs = mClock->NowMs();
        if (pLast)
        {
            mLastWaitLeftMs = std::max(0, mLastWaitLeftMs - mLimitWaitedMs);
        }
        if ((pRc & 0xff) == SQLITE_BUSY)
        {
            if (!mLocked)
            {
                mLocked = true;
                Debug::LogWarning(
                    "Saved data \"{}\" is locked by another program ({}); saves wait in memory, "
                    "the newest of each, and are written once it lets go.",
                    Debug::Escaped(mPath), pWhy);
            }
            return true;
        }
        if ((pRc == SQLITE_OK || pRc == SQLITE_DONE) && mLocked)
        {
            mLocked = false;
            Debug::Log("Saved data \"{}\" is free again; the saves that waited are written.",
                       Debug::Escaped(mPath));
        }
        return false;
    }

    /// Whether writes are waiting for another program's lock.
    bool Locked() const { return mLocked; }

    /// Bounds every wait for a lock while it lives (the busy handler's and the log fold's).
    class WaitLimit
    {
    public:
        WaitLimit(Connection& pConnection, int pLimitMs) : mConnection(pConnection)
        {
            mConnection.mWaitLimitMs = pLimitMs;
            mConnection.mLimitWaitedMs = 0;
        }
        ~WaitLimit() { mConnection.mWaitLimitMs = kBusyTimeoutMs; }
        WaitLimit(const WaitLimit&) = delete;
        WaitLimit& operator=(const WaitLimit&) = delete;

    private:
        Connection& mConnection;
    };

    /// Called after each committed write: copies the write-ahead log into the database file, so that a
    /// damaged log can cost at most a write still in flight. A reader of another program on an older state
    /// of the file holds the fold up: once a fold gave up on one, folds do not wait until one gets through,
    /// and one line says so.
    void FoldLog()
    {
        int logFrames = 0;
        int foldedFrames = 0;
        int rc = SQLITE_OK;
        const int limit = mWaitLimitMs;
        if (mFoldBehind)
        {
            mWaitLimitMs = 0; // for the busy handler too
        }
        // Another instance's fold makes this one busy at once, without waiting: try again for a while.
        const std::int64_t giveUp = mClock->NowMs() + mWaitLimitMs;
        while ((rc = sqlite3_wal_checkpoint_v2(mDb.get(), nullptr, SQLITE_CHECKPOINT_FULL, &logFrames,
                                               &foldedFrames)) == SQLITE_BUSY &&
               mClock->NowMs() < giveUp)
        {
            mClock->SleepMs(1);
            ++mLimitWaitedMs;
        }
        mWaitLimitMs = limit;
        const bool behind = rc != SQLITE_OK || logFrames != foldedFrames;
        if (behind && !mFoldBehind)
        {
            Debug::LogWarning("Saved data \"{}\": the last change is kept in its write-ahead log only, until "
                              "a later save ({}).",
                              Debug::Escaped(mPath),
                              rc != SQLITE_OK ? LastError() : std::string("another reader held it"));
        }
        else if (!behind && mFoldBehind)
        {
            Debug::Log("Saved data \"{}\": the write-ahead log is folded into the file again.",
                       Debug::Escaped(mPath));
        }
        mFoldBehind = behind;
    }

    /// Prepares every query; false when the tables do not have the columns the queries name.
    bool Prepare()
    {
        for (std::size_t i = 0; i < Queries.size(); ++i)
        {
            sqlite3_stmt* statement = nullptr;
            const int rc =
                sqlite3_prepare_v3(mDb.get(), Queries[i], -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
            mStatements[i].reset(statement);
            if (rc != SQLITE_OK)
            {
                return false;
            }
        }
        return true;
    }

private:
    /// SQLite's busy handler: sleeps a little longer each time it is called for the same lock, until the
    /// busy timeout is spent (SQLite's own timeout waits the same way).
    static int OnBusy(void* pSelf, int pCount)
    {
        auto& self = *static_cast<Connection*>(pSelf);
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
        self.mLimitWaitedMs += step;
        return 1;
    }

    DbPtr mDb; // declared first so the statements are finalized before it closes
    std::string mPath;
    std::shared_ptr<IWaitClock> mClock;
    std::array<StatementPtr, Queries.size()> mStatements;
    int mWaitedMs = 0;                    // for the lock the busy handler is called for
    int mWaitLimitMs = kBusyTimeoutMs;    // see WaitLimit
    int mLimitWaitedMs = 0;               // waited under the current WaitLimit
    bool mLocked = false;                 // a write gave up on another program's lock; none got through since
    std::int64_t mLastTryMs = 0;          // of the last write tried
    int mLastWaitLeftMs = kBusyTimeoutMs; // what the last tries of both stores may still wait, together
    bool mFoldBehind = false;             // the last fold of the log gave up on another program's reader
};

/// One use of a cached statement; resets it afterwards so no statement holds a read lock between calls.
class Use
{
public:
    Use(const Connection& pConnection, Query pQuery) : mStatement(pConnection.Statement(pQuery)) {}
    ~Use()
    {
        sqlite3_reset(mStatement);
        sqlite3_clear_bindings(mStatement);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    Use& Text(int pIndex, std::string_view pText)
    {
        // An empty view may have no data pointer, which would bind NULL instead of "".
        const char* data = pText.data() != nullptr ? pText.data() : "";
        Keep(sqlite3_bind_text64(mStatement, pIndex, data, pText.size(), SQLITE_STATIC, SQLITE_UTF8));
        return *this;
    }
    Use& Int(int pIndex, int pValue)
    {
        Keep(sqlite3_bind_int(mStatement, pIndex, pValue));
        return *this;
    }
    Use& Double(int pIndex, double pValue)
    {
        Keep(sqlite3_bind_double(mStatement, pIndex, pValue));
        return *this;
    }
    /// SQLITE_ROW, SQLITE_DONE or an error code (a failed bind included).
    int Step() { return mBindError != SQLITE_OK ? mBindError : sqlite3_step(mStatement); }
    sqlite3_stmt* Get() const { return mStatement; }

private:
    void Keep(int pRc)
    {
        if (pRc != SQLITE_OK && mBindError == SQLITE_OK)
        {
            mBindError = pRc;
        }
    }

    sqlite3_stmt* mStatement;
    int mBindError = SQLITE_OK;
};

std::string ColumnText(sqlite3_stmt* pStatement, int pColumn)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(pStatement, pColumn));
    const int bytes = sqlite3_column_bytes(pStatement, pColumn);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(bytes));
}

class SqlitePreferenceStore final : public IPreferenceStore
{
public:
    using Value = std::variant<int, float, std::string>;

    explicit SqlitePreferenceStore(std::shared_ptr<Connection> pConnection)
        : mConnection(std::move(pConnection))
    {
    }
    /// Changes held because another program had the file locked get one last try.
    ~SqlitePreferenceStore() override
    {
        if (mHeld.empty() || !mWaitingForLock)
        {
            return;
        }
        Write(true);
        if (mWaitingForLock)
        {
            Debug::LogError(
                "Preferences could not be saved to \"{}\": another program still holds it locked; "
                "{} held {} lost.",
                Debug::Escaped(mConnection->Path()), mHeld.size(),
                mHeld.size() == 1 ? "change is" : "changes are");
        }
    }
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<int> GetInt(std::string_view pKey) const override { return Get<int>(pKey); }
    std::optional<float> GetFloat(std::string_view pKey) const override { return Get<float>(pKey); }
    std::optional<std::string> GetString(std::string_view pKey) const override
    {
        return Get<std::string>(pKey);
    }
    void SetInt(std::string_view pKey, int pValue) override { Hold(pKey, Value(pValue)); }
    void SetFloat(std::string_view pKey, float pValue) override { Hold(pKey, Value(pValue)); }
    void SetString(std::string_view pKey, std::string pValue) override
    {
        Hold(pKey, Value(std::move(pValue)));
    }

    bool HasKey(std::string_view pKey) const override
    {
        if (const auto it = mHeld.find(pKey); it != mHeld.end())
        {
            return it->second.has_value();
        }
        Use use(*mConnection, Query::HasPreference);
        const int rc = use.Text(1, pKey).Step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        {
            ReportReadError(pKey);
        }
        return rc == SQLITE_ROW;
    }

    void DeleteKey(std::string_view pKey) override { Hold(pKey, std::nullopt); }

    bool Flush() override { return Write(false); }

private:
    /// Writes the held changes (pLast: the store's last try); false when they stay held.
    bool Write(bool pLast)
    {
        if (mHeld.empty())
        {
            return true;
        }
        const std::optional<int> wait = mConnection->WaitForWrite(pLast);
        if (!wait)
        {
            mWaitingForLock = true; // another program holds the file; they are tried again at a later flush
            return false;
        }
        int rc = SQLITE_OK;
        {
            const Connection::WaitLimit limit(*mConnection, *wait);
            rc = WriteHeld();
        }
        if (rc != SQLITE_DONE)
        {
            const std::string why = mConnection->LastError();
            if (sqlite3_get_autocommit(mConnection->Db()) == 0)
            {
                Use(*mConnection, Query::Rollback).Step();
            }
            mWaitingForLock = mConnection->AfterWrite(rc, pLast, why);
            if (!mWaitingForLock)
            {
                Debug::LogError(
                    "Preferences could not be saved to \"{}\" ({}); they are kept and tried again "
                    "at the next save.",
                    Debug::Escaped(mConnection->Path()), why);
            }
            return false;
        }
        mConnection->AfterWrite(rc, pLast, {});
        mHeld.clear();
        mWaitingForLock = false;
        return true;
    }

    void Hold(std::string_view pKey, std::optional<Value> pValue)
    {
        if (const auto it = mHeld.find(pKey); it != mHeld.end())
        {
            it->second = std::move(pValue);
            return;
        }
        mHeld.emplace(std::string(pKey), std::move(pValue));
    }

    template <class T> std::optional<T> Get(std::string_view pKey) const
    {
        std::optional<Value> value;
        if (const auto it = mHeld.find(pKey); it != mHeld.end())
        {
            value = it->second;
        }
        else
        {
            value = ReadStored(pKey);
        }
        if (!value || !std::holds_alternative<T>(*value))
        {
            return std::nullopt;
        }
        return std::get<T>(std::move(*value));
    }

    std::optional<Value> ReadStored(std::string_view pKey) const
    {
        Use use(*mConnection, Query::GetPreference);
        const int rc = use.Text(1, pKey).Step();
        if (rc != SQLITE_ROW)
        {
            if (rc != SQLITE_DONE)
            {
                ReportReadError(pKey);
            }
            return std::nullopt;
        }
        const std::string type = ColumnText(use.Get(), 0);
        const int storage = sqlite3_column_type(use.Get(), 1);
        if (type == "int" && storage == SQLITE_INTEGER)
        {
            const sqlite3_int64 v = sqlite3_column_int64(use.Get(), 1);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            {
                return Value(static_cast<int>(v));
            }
        }
        else if (type == "float" && storage == SQLITE_FLOAT)
        {
            return Value(static_cast<float>(sqlite3_column_double(use.Get(), 1)));
        }
        else if (type == "float" && storage == SQLITE_NULL)
        {
            // SQLite stores a bound NaN as NULL.
            return Value(std::numeric_limits<float>::quiet_NaN());
        }
        else if (type == "string" && storage == SQLITE_TEXT)
        {
            return Value(ColumnText(use.Get(), 1));
        }
        return std::nullopt;
    }

    /// SQLITE_DONE when every held change is in the file, else the failing result code.
    int WriteHeld()
    {
        if (const int rc = Use(*mConnection, Query::Begin).Step(); rc != SQLITE_DONE)
        {
            return rc;
        }
        for (const auto& [key, value] : mHeld)
        {
            if (!value)
            {
                Use use(*mConnection, Query::DeletePreference);
                if (const int rc = use.Text(1, key).Step(); rc != SQLITE_DONE)
                {
                    return rc;
                }
                continue;
            }
            Use use(*mConnection, Query::PutPreference);
            use.Text(1, key);
            if (const int* i = std::get_if<int>(&*value))
            {
                use.Text(2, "int").Int(3, *i);
            }
            else if (const float* f = std::get_if<float>(&*value))
            {
                use.Text(2, "float").Double(3, static_cast<double>(*f));
            }
            else
            {
                use.Text(2, "string").Text(3, std::get<std::string>(*value));
            }
            if (const int rc = use.Step(); rc != SQLITE_DONE)
            {
                return rc;
            }
        }
        if (const int rc = Use(*mConnection, Query::Commit).Step(); rc != SQLITE_DONE)
        {
            return rc;
        }
        mConnection->FoldLog();
        return SQLITE_DONE;
    }

    void ReportReadError(std::string_view pKey) const
    {
        Debug::LogError("Preference \"{}\" could not be read from \"{}\" ({}).", pKey,
                        Debug::Escaped(mConnection->Path()), mConnection->LastError());
    }

    std::shared_ptr<Connection> mConnection;
    // Changes not yet flushed; an empty value is a pending delete.
    std::map<std::string, std::optional<Value>, std::less<>> mHeld;
    // The last flush left them held for another program's lock.
    bool mWaitingForLock = false;
};

class SqliteSaveDataStore final : public ISaveDataStore
{
public:
    explicit SqliteSaveDataStore(std::shared_ptr<Connection> pConnection)
        : mConnection(std::move(pConnection))
    {
    }
    /// Records held because another program had the file locked get one last try.
    ~SqliteSaveDataStore() override
    {
        if (mHeld.empty())
        {
            return;
        }
        Write(true); // on a failure other than the lock, its own line, and nothing stays held
        if (!mHeld.empty())
        {
            Debug::LogError("Records {} could not be saved in \"{}\": another program still holds it locked; "
                            "their newest changes are lost.",
                            HeldKeys(), Debug::Escaped(mConnection->Path()));
        }
    }
    SqliteSaveDataStore(const SqliteSaveDataStore&) = delete;
    SqliteSaveDataStore& operator=(const SqliteSaveDataStore&) = delete;

    bool FileExists() const override
    {
        bool deletes = false;
        for (const auto& [key, json] : mHeld)
        {
            if (json)
            {
                return true;
            }
            deletes = true;
        }
        if (deletes)
        {
            // Only a stored record that no held delete removes counts.
            Use use(*mConnection, Query::RecordKeys);
            int rc = SQLITE_ROW;
            while ((rc = use.Step()) == SQLITE_ROW)
            {
                if (mHeld.find(ColumnText(use.Get(), 0)) == mHeld.end())
                {
                    return true;
                }
            }
            if (rc != SQLITE_DONE)
            {
                ReportError("checked", "");
            }
            return false;
        }
        Use use(*mConnection, Query::AnyRecord);
        if (use.Step() != SQLITE_ROW)
        {
            ReportError("checked", "");
            return false;
        }
        return sqlite3_column_int(use.Get(), 0) != 0;
    }

    bool KeyExists(std::string_view pKey) const override
    {
        if (const auto it = mHeld.find(pKey); it != mHeld.end())
        {
            return it->second.has_value();
        }
        Use use(*mConnection, Query::HasRecord);
        const int rc = use.Text(1, pKey).Step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        {
            ReportError("checked", pKey);
        }
        return rc == SQLITE_ROW;
    }

    std::optional<std::string> Load(std::string_view pKey) const override
    {
        if (const auto it = mHeld.find(pKey); it != mHeld.end())
        {
            return it->second;
        }
        Use use(*mConnection, Query::LoadRecord);
        const int rc = use.Text(1, pKey).Step();
        if (rc != SQLITE_ROW)
        {
            if (rc != SQLITE_DONE)
            {
                ReportError("read", pKey);
            }
            return std::nullopt;
        }
        return ColumnText(use.Get(), 0);
    }

    bool Save(std::string_view pKey, const std::string& pJson) override
    {
        Hold(pKey, pJson);
        return Write(false);
    }

    bool Delete(std::string_view pKey) override
    {
        Hold(pKey, std::nullopt);
        return Write(false);
    }

    void RetryHeld() override
    {
        if (!mHeld.empty())
        {
            Write(false);
        }
    }

private:
    void Hold(std::string_view pKey, std::optional<std::string> pJson)
    {
        if (const auto it = mHeld.find(pKey); it != mHeld.end())
        {
            it->second = std::move(pJson);
            return;
        }
        mHeld.emplace(std::string(pKey), std::move(pJson));
    }

    /// Writes every held record (pLast: the store's last try). True when they are in the file, or stay held
    /// for another program's lock; false (after one error line, dropping them) on any other failure.
    bool Write(bool pLast)
    {
        const std::optional<int> wait = mConnection->WaitForWrite(pLast);
        if (!wait)
        {
            return true; // held until a later save, retry or the last try
        }
        int rc = SQLITE_OK;
        std::string why;
        {
            const Connection::WaitLimit limit(*mConnection, *wait);
            rc = WriteHeld(why);
        }
        if (rc == SQLITE_DONE)
        {
            mConnection->AfterWrite(rc, pLast, {});
            mHeld.clear();
            return true;
        }
        if (mConnection->AfterWrite(rc, pLast, why))
        {
            return true;
        }
        const bool deleting = mHeld.size() == 1 && !mHeld.begin()->second;
        ReportError(deleting ? "deleted" : "saved", HeldKeys(), why);
        mHeld.clear();
        return false;
    }

    /// SQLITE_DONE when every held record is in the file and the log is folded in, else the failing result
    /// code, with SQLite's message in pWhy.
    int WriteHeld(std::string& pWhy)
    {
        // A single record is one statement, and so one transaction of its own.
        const bool single = mHeld.size() == 1;
        int rc = single ? SQLITE_DONE : Use(*mConnection, Query::Begin).Step();
        for (auto it = mHeld.begin(); it != mHeld.end() && rc == SQLITE_DONE; ++it)
        {
            if (it->second)
            {
                rc = Use(*mConnection, Query::PutRecord).Text(1, it->first).Text(2, *it->second).Step();
            }
            else
            {
                rc = Use(*mConnection, Query::DeleteRecord).Text(1, it->first).Step();
            }
        } // each statement is reset before the next, and before the log is folded in
        if (!single && rc == SQLITE_DONE)
        {
            rc = Use(*mConnection, Query::Commit).Step();
        }
        if (rc != SQLITE_DONE)
        {
            pWhy = mConnection->LastError();
            if (sqlite3_get_autocommit(mConnection->Db()) == 0)
            {
                Use(*mConnection, Query::Rollback).Step();
            }
            return rc;
        }
        mConnection->FoldLog();
        return SQLITE_DONE;
    }

    /// The held keys, quoted, for a log line.
    std::string HeldKeys() const
    {
        std::string keys;
        for (const auto& entry : mHeld)
        {
            keys += fmt::format("{}\"{}\"", keys.empty() ? "" : ", ", entry.first);
        }
        return keys;
    }

    void ReportError(std::string_view pWhat, std::string_view pKey) const
    {
        ReportError(pWhat, pKey.empty() ? std::string() : fmt::format("\"{}\"", pKey),
                    mConnection->LastError());
    }
    /// pKeys: quoted record names, or empty for the file as a whole.
    void ReportError(std::string_view pWhat, const std::string& pKeys, const std::string& pWhy) const
    {
        if (pKeys.empty())
        {
            Debug::LogError("Saved data \"{}\" could not be {} ({}).", Debug::Escaped(mConnection->Path()),
                            pWhat, pWhy);
            return;
        }
        Debug::LogError("Record {} could not be {} in \"{}\" ({}).", pKeys, pWhat,
                        Debug::Escaped(mConnection->Path()), pWhy);
    }

    std::shared_ptr<Connection> mConnection;
    // Saves not yet in the file (another program held it locked), the newest per key; an empty value is a
    // delete.
    std::map<std::string, std::optional<std::string>, std::less<>> mHeld;
};

/// The result of one attempt to open the database: a connection, or why there is none.
struct OpenAttempt
{
    std::shared_ptr<Connection> mConnection;
    int mCode = SQLITE_OK; // primary result code of the failure
    std::string mReason;
};

OpenAttempt Failed(sqlite3* pDb, int pRc, std::string pReason = {})
{
    if (pDb != nullptr)
    {
        // A file that failed its checks must keep its bytes: do not fold a write-ahead log into it on close.
        sqlite3_db_config(pDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    OpenAttempt attempt;
    attempt.mCode = pRc & 0xff;
    attempt.mReason = !pReason.empty() ? std::move(pReason)
                      : pDb != nullptr ? std::string(sqlite3_errmsg(pDb))
                                       : std::string(sqlite3_errstr(pRc));
    return attempt;
}

/// Runs a statement that returns one row (a pragma or a count) and hands the row to pRead.
template <class F> int QueryOne(sqlite3* pDb, const char* pSql, F&& pRead)
{
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(pDb, pSql, -1, &raw, nullptr);
    const StatementPtr statement(raw);
    if (rc != SQLITE_OK)
    {
        return rc;
    }
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW)
    {
        pRead(statement.get());
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
}

/// Runs a statement that returns one integer (a pragma or a count).
int QueryInt(sqlite3* pDb, const char* pSql, int& pValue)
{
    return QueryOne(pDb, pSql, [&](sqlite3_stmt* pRow) { pValue = sqlite3_column_int(pRow, 0); });
}

/// Runs a statement that returns one text row (a pragma); pText gets the first row.
int QueryText(sqlite3* pDb, const char* pSql, std::string& pText)
{
    return QueryOne(pDb, pSql, [&](sqlite3_stmt* pRow) { pText = ColumnText(pRow, 0); });
}

/// How a file is opened.
enum class Access
{
    ReadWrite, ///< made if missing; the schema is created or brought up to date
    ReadOnly,  ///< read through SQLite's usual locks, nothing written
    Immutable, ///< read as a file nobody changes: for a write-ahead-log file in a folder that is read-only
};

/// "file:" address of pPath with the characters a URI gives a meaning escaped.
std::string ImmutableUri(const std::string& pPath)
{
    std::string uri = "file:";
    for (const char c : pPath)
    {
        if (c == '%' || c == '?' || c == '#')
        {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
        else
        {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

OpenAttempt TryOpen(const std::string& pPath, Access pAccess, const std::shared_ptr<IWaitClock>& pClock)
{
    sqlite3* raw = nullptr;
    int rc = SQLITE_OK;
    switch (pAccess)
    {
    case Access::ReadWrite:
        rc = sqlite3_open_v2(pPath.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        break;
    case Access::ReadOnly:
        rc = sqlite3_open_v2(pPath.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        break;
    case Access::Immutable:
        rc = sqlite3_open_v2(ImmutableUri(pPath).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
        break;
    }
    DbPtr db(raw);
    if (rc != SQLITE_OK)
    {
        return Failed(db.get(), rc);
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    // Everything up to the schema check only reads, so a file that fails it keeps its bytes.
    std::string check;
    if (rc = QueryText(db.get(), "PRAGMA quick_check(1)", check); rc != SQLITE_OK)
    {
        return Failed(db.get(), rc);
    }
    if (check != "ok")
    {
        // The report names the schema first and may span lines; the log line must stay one line.
        constexpr std::string_view ReportPrefix = "*** in database main ***";
        if (check.rfind(ReportPrefix, 0) == 0)
        {
            check.erase(0, ReportPrefix.size());
        }
        std::replace(check.begin(), check.end(), '\n', ' ');
        check.erase(0, check.find_first_not_of(' '));
        return Failed(db.get(), SQLITE_CORRUPT, fmt::format("integrity check failed: {}", check));
    }
    int applicationId = 0;
    int version = 0;
    int objects = 0;
    if (rc = QueryInt(db.get(), "PRAGMA application_id", applicationId); rc != SQLITE_OK)
    {
        return Failed(db.get(), rc);
    }
    if (rc = QueryInt(db.get(), "PRAGMA user_version", version); rc != SQLITE_OK)
    {
        return Failed(db.get(), rc);
    }
    if (rc = QueryInt(db.get(), "SELECT count(*) FROM sqlite_schema", objects); rc != SQLITE_OK)
    {
        return Failed(db.get(), rc);
    }
    const bool empty = objects == 0;
    if (!empty && applicationId != ApplicationId)
    {
        return Failed(db.get(), SQLITE_NOTADB, "it is a database of another program");
    }
    if (!empty && version > SchemaVersion)
    {
        return Failed(db.get(), SQLITE_NOTADB, "it was written by a newer version of the game");
    }

    if (pAccess != Access::ReadWrite)
    {
        if (empty || version < SchemaVersion)
        {
            return Failed(db.get(), SQLITE_READONLY, "it holds no saved data of this version yet");
        }
    }
    else
    {
        std::string mode;
        if (rc = QueryText(db.get(), "PRAGMA journal_mode = WAL", mode); rc != SQLITE_OK)
        {
            return Failed(db.get(), rc);
        }
        if (mode != "wal")
        {
            Debug::LogWarning("Saved data \"{}\" runs without a write-ahead log (journal mode \"{}\").",
                              Debug::Escaped(pPath), mode);
        }
        // Each write is folded into the file at once, and a fold syncs the log before it and the file after
        // it; FULL would add two more syncs of the log per save for no gain.
        if (rc = sqlite3_exec(db.get(), "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
            rc != SQLITE_OK)
        {
            return Failed(db.get(), rc);
        }
        if (empty || version < SchemaVersion)
        {
            if (rc = sqlite3_exec(db.get(), CreateSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK)
            {
                OpenAttempt failed = Failed(db.get(), rc);
                sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
                return failed;
            }
        }
    }
    auto connection = std::make_shared<Connection>(std::move(db), pPath, pClock);
    if (!connection->Prepare())
    {
        return Failed(connection->Db(), SQLITE_NOTADB, "its tables are not the game's");
    }
    if (pAccess == Access::ReadWrite)
    {
        connection->FoldLog(); // a new schema, or a log a killed run left behind
    }
    OpenAttempt attempt;
    attempt.mConnection = std::move(connection);
    return attempt;
}

/// Opens an existing file that cannot be written; a write-ahead-log file in a read-only folder cannot get
/// its shared-memory file, so it is read as immutable (every save was folded into the file itself).
OpenAttempt TryOpenForReading(const std::string& pPath, const std::shared_ptr<IWaitClock>& pClock)
{
    OpenAttempt attempt = TryOpen(pPath, Access::ReadOnly, pClock);
    if (!attempt.mConnection && !IsDamage(attempt.mCode))
    {
        OpenAttempt immutable = TryOpen(pPath, Access::Immutable, pClock);
        if (immutable.mConnection || IsDamage(immutable.mCode))
        {
            return immutable;
        }
    }
    return attempt;
}

/// Why an existing file can only be read, or empty when it and its folder can be written.
std::string WhyReadOnly(const std::string& pDataDir, const std::string& pPath)
{
    if (access(pPath.c_str(), W_OK) != 0 && errno != ENOENT)
    {
        return fmt::format("the file is read-only: {}", std::strerror(errno));
    }
    if (access(pDataDir.empty() ? "." : pDataDir.c_str(), W_OK) != 0)
    {
        return fmt::format("its folder is read-only: {}", std::strerror(errno));
    }
    return {};
}

constexpr const char* MemoryOnly =
    "the game runs with settings and progress in memory only and will not save them";

/// One line for a failure that is not damage; the file keeps its bytes.
void ReportUnusable(const std::string& pPath, bool pExisted, const OpenAttempt& pAttempt)
{
    if (pAttempt.mCode == SQLITE_BUSY || pAttempt.mCode == SQLITE_LOCKED)
    {
        Debug::LogError("Saved data \"{}\" is in use by another program ({}); {}.", Debug::Escaped(pPath),
                        pAttempt.mReason, MemoryOnly);
    }
    else if (!pExisted)
    {
        Debug::LogError("Saved data \"{}\" could not be created ({}); {}.", Debug::Escaped(pPath),
                        pAttempt.mReason, MemoryOnly);
    }
    else
    {
        Debug::LogError("Saved data \"{}\" could not be opened ({}); it was left as it is and {}.",
                        Debug::Escaped(pPath), pAttempt.mReason, MemoryOnly);
    }
}

constexpr DamagedFileWords kWords{"Saved data", "the game starts from defaults", "a new file", MemoryOnly};

/// Called when pPath is damaged and the open was made under its lock (so no other instance is checking or
/// repairing it meanwhile): moves it aside and makes a fresh one.
OpenAttempt Recover(const std::string& pPath, bool pLocked, const std::string& pLockError,
                    const OpenAttempt& pDamaged, const std::shared_ptr<IWaitClock>& pClock,
                    std::string& pSetAside)
{
    const std::optional<std::string> target =
        SetAsideUnderLock(pPath, pLocked, pLockError, pDamaged.mReason, kWords);
    if (!target)
    {
        return {};
    }
    pSetAside = *target;
    OpenAttempt fresh = TryOpen(pPath, Access::ReadWrite, pClock);
    ReportRecovery(pPath, pDamaged.mReason, *target, fresh.mConnection != nullptr, fresh.mReason, kWords);
    return fresh;
}

} // namespace

SqliteStorage::~SqliteStorage() = default;

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::string& pDataDir,
                                                   std::shared_ptr<IWaitClock> pClock)
{
    if (!pClock)
    {
        pClock = MakeSteadyWaitClock();
    }
    std::unique_ptr<SqliteStorage> storage(new SqliteStorage());
    storage->mFilePath = (fs::path(pDataDir) / FileName).string();
    const std::string& path = storage->mFilePath;

    // Every open goes under the lock, so that one instance's check never sees a file another one is moving
    // aside or making new. A folder that cannot hold the lock file is opened without it, but not repaired.
    std::string lockError;
    const std::optional<FileLock> lock = FileLock::Take(path + ".lock", kRecoveryWait, lockError);
    const bool existed = PathTaken(path);
    const std::string readOnly = existed ? WhyReadOnly(pDataDir, path) : std::string();
    const Access access = readOnly.empty() ? Access::ReadWrite : Access::ReadOnly;
    OpenAttempt attempt =
        access == Access::ReadWrite ? TryOpen(path, access, pClock) : TryOpenForReading(path, pClock);
    if (!attempt.mConnection && existed && IsDamage(attempt.mCode))
    {
        attempt = Recover(path, lock.has_value(), lockError, attempt, pClock, storage->mSetAsidePath);
    }
    else if (!attempt.mConnection)
    {
        ReportUnusable(path, existed, attempt);
    }
    else if (access == Access::ReadOnly)
    {
        Debug::LogError(
            "Saved data \"{}\" can only be read ({}); the game starts from it, but changes will not "
            "be saved.",
            Debug::Escaped(path), readOnly);
    }

    if (attempt.mConnection)
    {
        storage->mPersistent = true;
        storage->mReadOnly = access == Access::ReadOnly && storage->mSetAsidePath.empty();
        storage->mPreferences = std::make_unique<SqlitePreferenceStore>(attempt.mConnection);
        storage->mSaveData = std::make_unique<SqliteSaveDataStore>(attempt.mConnection);
    }
    else
    {
        storage->mPreferences = std::make_unique<MemoryPreferenceStore>();
        storage->mSaveData = std::make_unique<MemorySaveDataStore>();
    }
    return storage;
}

} // namespace engine

#pragma once
/// The two persistent stores (preferences and save records) in one SQLite file, "fortdig.db" in the
/// user data folder. Every save is in the file itself when it returns. A damaged file (one SQLite reports
/// as not a database, or corrupt) is set aside under a new name by one instance at a time and never
/// deleted; any other failure leaves the file as it is and the stores fall back to memory; a file that
/// cannot be written is still read.
///
/// A file another program holds locked: the first write that meets the lock waits the busy timeout (3 s)
/// once. From then on, until a write gets through, writes do not wait: records are held in memory, the
/// newest per key, and preferences stay held; each later save, flush or RetryHeld() tries again without
/// waiting, once a second at most, and the stores try one last time as they go. One warning line says
/// that saves wait, one line that they are written again.

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveDataStore.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

class SqliteStorage
{
public:
    /// Name of the database file inside the data folder.
    static constexpr const char* FileName = "fortdig.db";

    /// Where the waits for a file another program holds locked take their time from.
    class IWaitClock
    {
    public:
        virtual ~IWaitClock() = default;
        /// Milliseconds on a clock that never goes back.
        virtual std::int64_t NowMs() const = 0;
        /// Blocks the caller for pMs milliseconds.
        virtual void SleepMs(int pMs) = 0;
    };

    /// Opens (or creates) pDataDir/fortdig.db; never null. Logs one error line when the file had to be set
    /// aside, could only be opened for reading, or when the stores had to fall back to memory. Waits take
    /// their time from pClock (null: the steady clock, sleeping for real).
    static std::unique_ptr<SqliteStorage> Open(const std::string& pDataDir,
                                               std::shared_ptr<IWaitClock> pClock = nullptr);

    /// Drops this handle on the connection; it closes once the taken stores are gone too.
    ~SqliteStorage();
    /// One owner per opened file.
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    /// The preference store; valid until TakePreferences() is called.
    IPreferenceStore& Preferences() { return *mPreferences; }
    /// The record store; valid until TakeSaveData() is called.
    ISaveDataStore& SaveData() { return *mSaveData; }
    /// Hands the preference store over (to EngineServices); it keeps the shared connection alive.
    std::unique_ptr<IPreferenceStore> TakePreferences() { return std::move(mPreferences); }
    /// Hands the record store over (to EngineServices); it keeps the shared connection alive.
    std::unique_ptr<ISaveDataStore> TakeSaveData() { return std::move(mSaveData); }

    /// Whether the stores are on the database file (false after the fallback to memory).
    bool IsPersistent() const { return mPersistent; }
    /// Whether the file could only be opened for reading; every save then fails with one error line.
    bool IsReadOnly() const { return mReadOnly; }
    /// Full path of the database file.
    const std::string& FilePath() const { return mFilePath; }
    /// Where a damaged file was moved during Open, or empty.
    const std::string& SetAsidePath() const { return mSetAsidePath; }

private:
    SqliteStorage() = default;

    std::unique_ptr<IPreferenceStore> mPreferences;
    std::unique_ptr<ISaveDataStore> mSaveData;
    bool mPersistent = false;
    bool mReadOnly = false;
    std::string mFilePath;
    std::string mSetAsidePath;
};

} // namespace engine

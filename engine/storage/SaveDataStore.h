#pragma once
/// The save-data store: named records, each a JSON object written whole in one transaction, so a crash
/// leaves the old or the new record, never a mix.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

class ISaveDataStore
{
public:
    virtual ~ISaveDataStore() = default;
    /// Whether the default save file exists (it holds at least one record).
    virtual bool FileExists() const = 0;
    /// Whether a record is stored under pKey.
    virtual bool KeyExists(std::string_view pKey) const = 0;
    /// The JSON text stored under pKey, or nothing.
    virtual std::optional<std::string> Load(std::string_view pKey) const = 0;
    /// Stores pJson (a JSON object) under pKey in one transaction; false (after one error line) on failure.
    /// A store on a file another program holds locked may keep the newest record of each key in memory
    /// instead (reads see it) and write it later; that is no failure.
    virtual bool Save(std::string_view pKey, const std::string& pJson) = 0;
    /// Removes the record under pKey; false on failure.
    virtual bool Delete(std::string_view pKey) = 0;
    /// Called once a frame: writes what earlier saves had to hold in memory because another program held
    /// the file locked. Cheap when nothing is held or the last try was less than a second ago.
    virtual void RetryHeld() {}
};

/// Records held in memory (tests).
class MemorySaveDataStore final : public ISaveDataStore
{
public:
    bool FileExists() const override { return !mRecords.empty(); }
    bool KeyExists(std::string_view pKey) const override { return mRecords.find(pKey) != mRecords.end(); }
    std::optional<std::string> Load(std::string_view pKey) const override
    {
        const auto it = mRecords.find(pKey);
        return it == mRecords.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Save(std::string_view pKey, const std::string& pJson) override
    {
        mRecords[std::string(pKey)] = pJson;
        ++mSaves;
        return true;
    }
    bool Delete(std::string_view pKey) override
    {
        if (const auto it = mRecords.find(pKey); it != mRecords.end())
        {
            mRecords.erase(it);
        }
        return true;
    }
    /// Number of saves so far (tests check which operations save).
    int Saves() const { return mSaves; }

private:
    std::map<std::string, std::string, std::less<>> mRecords;
    int mSaves = 0;
};

} // namespace engine

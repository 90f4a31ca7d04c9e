#pragma once
// The engine shared by the record fuzz programs: one per process, with memory stores that the harness
// replaces between inputs, a fixed game configuration and a game stream reseeded at every input, which is
// everything an input can change.

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/log/Debug.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveDataStore.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fuzzing
{

/// Records kept in a memory store that the harness replaces between inputs.
class ResettableSaveData final : public engine::ISaveDataStore
{
public:
    void Reset()
    {
        mStore = std::make_unique<engine::MemorySaveDataStore>();
        mDamagedCopies = 0;
    }
    /// Copies of damaged records the loader kept since the last Reset.
    int DamagedCopies() const { return mDamagedCopies; }
    bool FileExists() const override { return mStore->FileExists(); }
    bool KeyExists(std::string_view pKey) const override { return mStore->KeyExists(pKey); }
    std::optional<std::string> Load(std::string_view pKey) const override { return mStore->Load(pKey); }
    bool Save(std::string_view pKey, const std::string& pJson) override
    {
        mDamagedCopies += pKey.find(".damaged-") != std::string_view::npos ? 1 : 0;
        return mStore->Save(pKey, pJson);
    }
    bool Delete(std::string_view pKey) override { return mStore->Delete(pKey); }

private:
    std::unique_ptr<engine::MemorySaveDataStore> mStore = std::make_unique<engine::MemorySaveDataStore>();
    int mDamagedCopies = 0;
};

/// Preferences kept in a memory store that the harness replaces between inputs.
class ResettablePreferences final : public engine::IPreferenceStore
{
public:
    void Reset() { mStore = std::make_unique<engine::MemoryPreferenceStore>(); }
    std::optional<int> GetInt(std::string_view pKey) const override { return mStore->GetInt(pKey); }
    std::optional<float> GetFloat(std::string_view pKey) const override { return mStore->GetFloat(pKey); }
    std::optional<std::string> GetString(std::string_view pKey) const override
    {
        return mStore->GetString(pKey);
    }
    void SetInt(std::string_view pKey, int pValue) override { mStore->SetInt(pKey, pValue); }
    void SetFloat(std::string_view pKey, float pValue) override { mStore->SetFloat(pKey, pValue); }
    void SetString(std::string_view pKey, std::string pValue) override
    {
        mStore->SetString(pKey, std::move(pValue));
    }
    bool HasKey(std::string_view pKey) const override { return mStore->HasKey(pKey); }
    void DeleteKey(std::string_view pKey) override { mStore->DeleteKey(pKey); }
    bool Flush() override { return mStore->Flush(); }

private:
    std::unique_ptr<engine::MemoryPreferenceStore> mStore = std::make_unique<engine::MemoryPreferenceStore>();
};

/// One engine for every input, on stores the harness empties between inputs.
class RecordHarness
{
public:
    RecordHarness()
    {
        // One error line per bad input would drown the fuzzer's own output.
        engine::Debug::SetConsoleEnabled(false);
        auto files = std::make_unique<engine::MemoryFileSystem>();
        files->Add("Resources/GameConfig.json", kConfig);
        auto services = engine::EngineServices::Headless(std::move(files));
        auto saveData = std::make_unique<ResettableSaveData>();
        auto preferences = std::make_unique<ResettablePreferences>();
        mSaveData = saveData.get();
        mPreferences = preferences.get();
        services.mSaveData = std::move(saveData);
        services.mPreferences = std::move(preferences);
        mEngine = std::make_unique<engine::Engine>(std::move(services));
    }

    /// The harness of this process, made at the first input.
    static RecordHarness& Get()
    {
        static RecordHarness harness;
        return harness;
    }

    /// Called at the start of each input: stores pText under each of pKeys, marks their first run as done
    /// (a record that cannot be read is then the only way to first-run defaults) and reseeds the game
    /// stream.
    void Begin(std::string_view pText, std::initializer_list<std::string_view> pKeys)
    {
        const std::string text(pText);
        for (const std::string_view key : pKeys)
        {
            mSaveData->Save(key, text);
            mPreferences->SetInt("FirstDefault_" + std::string(key), 1);
        }
        mEngine->GetRandom().Seed(1);
    }

    /// Called at the end of each input: empty stores for the next one. Dropping them here rather than at
    /// the next input keeps an input's allocations and frees together: the fuzzer runs again (and
    /// leak-checks) every input that allocated more than it freed.
    void End()
    {
        mSaveData->Reset();
        mPreferences->Reset();
    }

    ResettableSaveData& SaveData() { return *mSaveData; }

private:
    static constexpr const char* kConfig =
        R"({"AllSoldierSkin": [1, 2, 3], "AllFortSkin": [1, 2], "AllMonsterSkin": [1, 3, 5, 7],
        "MonsterSkinProgressDelta": 30, "SoldierAndFortSkinChance": 50})";

    ResettableSaveData* mSaveData = nullptr;       // owned by mEngine
    ResettablePreferences* mPreferences = nullptr; // owned by mEngine
    std::unique_ptr<engine::Engine> mEngine;
};

} // namespace fuzzing

// Feeds arbitrary bytes as the stored text of the PlayerData and Settings records through their load
// path, then runs the record operations on whatever was loaded. Nothing may crash or trip a sanitizer.
// One engine serves every input: each input starts from fresh stores, a reseeded game stream and reloaded
// records, which is everything an input can change. The record operations run only on a record that was
// read: on a damaged one they would replay the same first-run defaults every time.

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "storage/PlayerData.h"
#include "storage/Settings.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{

constexpr const char* kConfig =
    R"({"AllSoldierSkin": [1, 2, 3], "AllFortSkin": [1, 2], "AllMonsterSkin": [1, 3, 5, 7],
    "MonsterSkinProgressDelta": 30, "SoldierAndFortSkinChance": 50})";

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

struct Harness
{
    ResettableSaveData* mSaveData = nullptr;       // owned by mEngine
    ResettablePreferences* mPreferences = nullptr; // owned by mEngine
    std::unique_ptr<engine::Engine> mEngine;

    Harness()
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
};

Harness& GetHarness()
{
    static Harness harness;
    return harness;
}

void Exercise(game::PlayerData& pData)
{
    pData.NextMonsterSkin();
    pData.AddMSkinProgress();
    pData.NextMonsterSkin();
    pData.UnlockNewMonsterSkin(pData.mCurUnlockedMSkin);
    pData.ChangeCoin(INT_MAX);
    pData.ChangeCoin(INT_MIN);
    pData.NeedShowBonus();
    pData.GetNewSoldierSkin(pData.NextSoldierSkin());
    pData.GetNewFortSkin(pData.NextFortSkin());
    pData.GetNewMonsterSkin(pData.CurMonsterSkin);
    pData.CheckComment();
    pData.AddLevel();
    pData.SetLevel(pData.CurrentLevel());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    Harness& harness = GetHarness();
    const std::string text(reinterpret_cast<const char*>(pData), pSize);
    harness.mSaveData->Reset();
    harness.mPreferences->Reset();
    harness.mSaveData->Save("PlayerData", text);
    harness.mSaveData->Save("Settings", text);
    harness.mPreferences->SetInt("FirstDefault_PlayerData", 1);
    harness.mPreferences->SetInt("FirstDefault_Settings", 1);
    harness.mEngine->GetRandom().Seed(1);
    game::PlayerData::Load();
    game::Settings::Load();
    if (harness.mSaveData->DamagedCopies() != 0)
    {
        return 0;
    }

    Exercise(game::PlayerData::Instance());
    game::Settings& settings = game::Settings::Instance();
    settings.GetBool(game::SettingKey::Toggle_Sound);
    settings.GetFloat(game::SettingKey::Toggle_Vibrate);
    settings.SetInt(game::SettingKey::Toggle_Vibrate, settings.GetInt(game::SettingKey::Toggle_Vibrate));

    // What was saved must load again cleanly.
    game::PlayerData::Load();
    game::Settings::Load();
    return 0;
}

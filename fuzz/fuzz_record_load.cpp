// Feeds arbitrary bytes as the stored text of the PlayerData and Settings records through their load
// path, then runs the record operations on whatever was loaded. Nothing may crash or trip a sanitizer.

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

constexpr const char* Config =
    R"({"AllSoldierSkin": [1, 2, 3], "AllFortSkin": [1, 2], "AllMonsterSkin": [1, 3, 5, 7],
    "MonsterSkinProgressDelta": 30, "SoldierAndFortSkinChance": 50})";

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
    static const bool quiet = []
    {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;

    const std::string text(reinterpret_cast<const char*>(pData), pSize);
    auto files = std::make_unique<engine::MemoryFileSystem>();
    files->Add("Resources/GameConfig.json", Config);
    auto services = engine::EngineServices::Headless(std::move(files));
    auto saveData = std::make_unique<engine::MemorySaveDataStore>();
    saveData->Save("PlayerData", text);
    saveData->Save("Settings", text);
    auto preferences = std::make_unique<engine::MemoryPreferenceStore>();
    preferences->SetInt("FirstDefault_PlayerData", 1);
    preferences->SetInt("FirstDefault_Settings", 1);
    services.mSaveData = std::move(saveData);
    services.mPreferences = std::move(preferences);
    engine::Engine engine(std::move(services));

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

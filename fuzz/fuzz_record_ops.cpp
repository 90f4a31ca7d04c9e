// Feeds arbitrary bytes as the stored text of the PlayerData and Settings records, loads both, runs the
// record operations on whatever was loaded and loads both again. Beyond "no crash, leak or UB" it checks
// that what the operations saved loads again cleanly. The operations run only on records that were read:
// on a damaged one they would replay the same first-run defaults every time (fuzz_record_load covers the
// load path alone, much faster).

#include "fuzz/FuzzCheck.h"
#include "fuzz/RecordHarness.h"
#include "storage/PlayerData.h"
#include "storage/Settings.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace
{

void Exercise(game::PlayerData& pData)
{
    pData.NextMonsterSkin();
    pData.AddMSkinProgress();
    pData.NextMonsterSkin();
    pData.UnlockNewMonsterSkin(pData.CurUnlockedMSkin());
    pData.ChangeCoin(INT_MAX);
    pData.ChangeCoin(INT_MIN);
    pData.NeedShowBonus();
    pData.GetNewSoldierSkin(pData.NextSoldierSkin());
    pData.GetNewFortSkin(pData.NextFortSkin());
    pData.GetNewMonsterSkin(pData.CurMonsterSkin());
    pData.CheckComment();
    pData.AddLevel();
    pData.SetLevel(pData.CurrentLevel());
}

void Exercise(game::Settings& pSettings)
{
    pSettings.GetBool(game::SettingKey::Toggle_Sound);
    pSettings.GetFloat(game::SettingKey::Toggle_Vibrate);
    pSettings.SetInt(game::SettingKey::Toggle_Vibrate, pSettings.GetInt(game::SettingKey::Toggle_Vibrate));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    fuzzing::RecordHarness& harness = fuzzing::RecordHarness::Get();
    const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
    harness.Begin(text, {game::PlayerData::TypeName(), game::Settings::TypeName()});
    game::PlayerData::Load();
    game::Settings::Load();
    if (harness.SaveData().DamagedCopies() == 0)
    {
        Exercise(game::PlayerData::Instance());
        Exercise(game::Settings::Instance());
        // What was saved must load again cleanly.
        game::PlayerData::Load();
        game::Settings::Load();
        fuzzing::Check(harness.SaveData().DamagedCopies() == 0);
    }
    // The records go with the input that loaded them: the fuzzer runs again (and leak-checks) every input
    // that allocated more than it freed.
    game::PlayerData::Unload();
    game::Settings::Unload();
    harness.End();
    return 0;
}

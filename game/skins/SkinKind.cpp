/*
 * Lets the lists and cells treat soldiers, forts and monsters alike: each kind is one constant
 * record of paths, ids and member pointers, and the methods use those to reach the player record,
 * the home scene and the ad events. Nothing about the player is stored here, so each question
 * about owned or equipped skins is answered from the current record.
 */
#include "game/skins/SkinKind.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"
#include "game/home/MainLogic.h"
#include "game/home/PanelMain.h"
#include "publisher/RavloSDKManager.h"
#include "storage/Const.h"
#include "storage/PlayerData.h"
#include "ui/ResourceManager.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace game
{

std::string SkinKind::IconPath(int pSkinID) const
{
    // The pattern is a field, not a literal, so fmt::runtime is needed to pass it. Skin 7 puts
    // "07" in place of {0}.
    return fmt::format(fmt::runtime(mIconPath), Const::TwoDigits(pSkinID));
}

engine::Color SkinKind::IconTint(int pSkinID) const
{
    // The colour comes from the model itself, so an icon's tint follows the prefab without a table
    // of colours. Model, part and mesh are checked in turn, and the first one missing leads to
    // white.
    const engine::Handle<engine::GameObject> model = ResourceManager::Instance().LoadRes<engine::GameObject>(
        fmt::format(fmt::runtime(mModelPath), Const::Path::FormatSkin(pSkinID)));
    const engine::Transform* part = model ? model->GetTransform().Find(mAccentPart) : nullptr;
    const auto* mesh = part != nullptr ? part->GetGameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    return mesh != nullptr ? mesh->mColor : engine::Color::White();
}

bool SkinKind::IsOwned(int pSkinID) const
{
    const std::vector<int>& owned = PlayerData::Instance().OwnedSkins(mType);
    return std::find(owned.begin(), owned.end(), pSkinID) != owned.end();
}

int SkinKind::Equipped() const
{
    return PlayerData::Instance().EquippedSkin(mType);
}

bool SkinKind::Equip(int pSkinID) const
{
    return PlayerData::Instance().Equip(mType, pSkinID);
}

// Calls the record's method for this kind through the member pointer. Its bool result is dropped,
// so callers cannot tell whether the skin was accepted.
void SkinKind::GetNew(int pSkinID) const
{
    (PlayerData::Instance().*mGetNew)(pSkinID);
}

void SkinKind::Preview(int pSkinID) const
{
    // The cast gives null both when there is no current scene logic and when it is not the home
    // scene's, so callers may preview from anywhere.
    if (auto* home = dynamic_cast<MainLogic*>(GameManager::Instance().CurrentMain()))
    {
        (home->*mPreview)(pSkinID);
    }
}

bool SkinKind::IsTabShown() const
{
    UIManager* ui = UIManager::Instance();
    // No UI manager or no home panel counts as not shown, which keeps ad-shown events from going
    // out then.
    const PanelMain* panel = ui != nullptr ? ui->GetUI<PanelMain>() : nullptr;
    return panel != nullptr && panel->CurListIndex() == mTabIndex;
}

void SkinKind::LogAdShown() const
{
    RavloSDKManager::Instance().LogEventByUmengAdShow(std::string(mPlacement));
}

const SkinKind& SkinKind::Soldier()
{
    // Built on the first call and kept for the rest of the run, so callers may hold its address,
    // as the ad reward's callback does. The values are matched to the fields by position: a field
    // added or moved in SkinKind has to be followed here and in the two kinds below.
    static const SkinKind kind{0,
                               Const::AdsValue::MainSoldier,
                               Const::Path::SoldierIcon,
                               SkinType::Soldier,
                               &PlayerData::GetNewSoldierSkin,
                               &MainLogic::RefreshSoldier,
                               "Prefabs/Soldier/Infantry/{0}/Blue",
                               "Model/Badge"};
    return kind;
}

const SkinKind& SkinKind::Fort()
{
    // The tab index has to equal the value PanelMain's CurListIndex gives for the fort tab, or
    // IsTabShown would answer for another list.
    static const SkinKind kind{1,
                               Const::AdsValue::MainFort,
                               Const::Path::FortIcon,
                               SkinType::Fort,
                               &PlayerData::GetNewFortSkin,
                               &MainLogic::RefreshFort,
                               "Prefabs/Fort/Infantry/{0}/Blue",
                               "Level1/Flag0"};
    return kind;
}

const SkinKind& SkinKind::Monster()
{
    // The part path is looked up from the root of the loaded model, so renaming that part in the
    // prefab turns the icons' tint white without an error.
    static const SkinKind kind{2,
                               Const::AdsValue::MainMonster,
                               Const::Path::MonsterIcon,
                               SkinType::Monster,
                               &PlayerData::GetNewMonsterSkin,
                               &MainLogic::RefreshMonster,
                               "Prefabs/Monster/{0}/Blue",
                               "Horns"};
    return kind;
}

} // namespace game

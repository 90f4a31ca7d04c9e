/*
 * Builds the home scene when it starts and swaps its models afterwards. Start registers the
 * controller with GameManager, runs the four Refresh methods, then opens the top bar and the home
 * panel, whose play callback leads back to StartGame. Each Refresh method formats a resource path
 * and hands it to Rebuild together with the object it replaces. The result is kept in a handle,
 * which is how the next refresh finds what to destroy.
 */
#include "game/home/MainLogic.h"

#include "battle/forts/FortBase.h"
#include "battle/forts/FortModel.h"
#include "battle/forts/FortTypes.h"
#include "battle/units/SoldierBase.h"
#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"
#include "game/flow/GameManager.h"
#include "game/home/PanelMain.h"
#include "game/panels/PanelTopBar.h"
#include "storage/Const.h"
#include "storage/PlayerData.h"
#include "ui/ResourceManager.h"
#include "ui/UIManager.h"
#include "ui/audio/AudioManager.h"

#include <fmt/format.h>

#include <utility>

namespace game
{

using namespace engine;

void MainLogic::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mCtn_Soldier", mCtn_Soldier);
    pVisitor.Field("mCtn_Fort", mCtn_Fort);
    pVisitor.Field("mCtn_Monster", mCtn_Monster);
    pVisitor.Field("mCtn_Map", mCtn_Map);
}

void MainLogic::Start()
{
    GameManager& manager = GameManager::Instance();
    manager.SetGame(nullptr);
    // Registered before the panel opens, because its skin lists reach back to the Refresh methods
    // here.
    manager.SetMain(this);
    const PlayerData& player = PlayerData::Instance();
    RefreshSoldier(player.CurSoldierSkin());
    RefreshFort(player.CurFortSkin());
    RefreshMonster(player.CurMonsterSkin());
    RefreshMap(manager.CurrentMapID());
    if (UIManager* ui = UIManager::Instance())
    {
        if (PanelTopBar* topBar = ui->OpenUI<PanelTopBar>())
        {
            topBar->ShowSettings(true);
        }
        if (PanelMain* panel = ui->OpenUI<PanelMain>())
        {
            // The callback holds a handle instead of this, so a press after the controller is gone
            // does nothing. PanelMain ignores presses until DelPlay is set.
            const Handle<MainLogic> self(this);
            panel->DelPlay = [self]
            {
                if (MainLogic* logic = self.Get())
                {
                    logic->StartGame();
                }
            };
        }
    }
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlayBGMusic(SoundType::Music_Background, 1.0f);
    }
}

GameObject* MainLogic::Rebuild(GameObject* pOld, const Handle<Transform>& pContainer, std::string pPath)
{
    // The old object goes first, whatever happens next: with a missing container or a failed load
    // the place stays empty and the caller stores null.
    if (pOld != nullptr)
    {
        Object::Destroy(pOld);
    }
    Transform* container = pContainer.Get();
    if (container == nullptr)
    {
        Debug::LogError("Target is invalid.");
        return nullptr;
    }
    const Handle<GameObject> model = ResourceManager::Instance().LoadRes<GameObject>(std::move(pPath));
    if (!model)
    {
        return nullptr;
    }
    return Instantiate(*model, container, false);
}

void MainLogic::RefreshSoldier(int pSkinID)
{
    // The old object is reached through its SoldierBase, so a soldier prefab has to carry that
    // component for the next refresh to find it.
    GameObject* old = mSoldier ? &mSoldier->GetGameObject() : nullptr;
    // The format string is wrapped as a runtime one, so fmt checks its placeholders only when this
    // runs and throws if they ask for more than the three arguments.
    GameObject* model =
        Rebuild(old, mCtn_Soldier,
                fmt::format(fmt::runtime(Const::Path::SoldierModel), FortTypeName(FortType::Infantry),
                            Const::Path::FormatSkin(pSkinID), CampName(GameManager::PlayerCamp())));
    mSoldier = Handle<SoldierBase>(model != nullptr ? model->GetComponent<SoldierBase>() : nullptr);
}

void MainLogic::RefreshFort(int pSkinID)
{
    GameObject* old = mFort ? &mFort->GetGameObject() : nullptr;
    GameObject* model =
        Rebuild(old, mCtn_Fort,
                fmt::format(fmt::runtime(Const::Path::FortModel), FortTypeName(FortType::Infantry),
                            Const::Path::FormatSkin(pSkinID), CampName(GameManager::PlayerCamp())));
    FortModel* fort = model != nullptr ? model->GetComponent<FortModel>() : nullptr;
    if (fort != nullptr)
    {
        // A fresh clone knows nothing of the level set on the one before, so each rebuild sets it
        // again.
        fort->SetLevel(kFortLevel);
    }
    mFort = Handle<FortModel>(fort);
}

void MainLogic::RefreshMonster(int pSkinID)
{
    mMonster = Handle<GameObject>(
        Rebuild(mMonster.Get(), mCtn_Monster,
                fmt::format(fmt::runtime(Const::Path::MonsterModel), Const::Path::FormatSkin(pSkinID),
                            CampName(GameManager::PlayerCamp()))));
}

void MainLogic::RefreshMap(int pMapID)
{
    mMap = Handle<GameObject>(Rebuild(
        mMap.Get(), mCtn_Map, fmt::format(fmt::runtime(Const::Path::MapDisplay), Const::TwoDigits(pMapID))));
}

void MainLogic::StartGame()
{
    GameManager::Instance().LoadGame();
}

} // namespace game

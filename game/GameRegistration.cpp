/*
 * Tells the engine's component registry which component types exist, so that files can name them.
 * Each Register call passes one class as a template argument, and the panel, controller and skin
 * headers are included for that alone. RegisterAllComponents runs the engine's list, then one
 * function per source folder, and ends with the list for this folder. Nothing is kept in this
 * code: the result of both functions lives in the registry.
 */
#include "game/GameRegistration.h"

#include "battle/BattleRegistration.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/agreement/UserAgreementPanel.h"
#include "game/back/BackKey.h"
#include "game/coins/ResShower.h"
#include "game/controllers/GameLogic.h"
#include "game/controllers/InitLogic.h"
#include "game/flow/GameManager.h"
#include "game/guide/FirstMatchGuide.h"
#include "game/home/LevelSpot.h"
#include "game/home/MainLogic.h"
#include "game/home/PanelMain.h"
#include "game/panels/PanelBonus.h"
#include "game/panels/PanelGame.h"
#include "game/panels/PanelLeave.h"
#include "game/panels/PanelLose.h"
#include "game/panels/PanelTopBar.h"
#include "game/panels/PanelWin.h"
#include "game/settings/PanelSettings.h"
#include "game/skins/FortSkinCell.h"
#include "game/skins/FortSkinList.h"
#include "game/skins/MonsterSkinCell.h"
#include "game/skins/MonsterSkinList.h"
#include "game/skins/PanelNewMonster.h"
#include "game/skins/SoldierSkinCell.h"
#include "game/skins/SoldierSkinList.h"
#include "publisher/PublisherRegistration.h"
#include "storage/StorageRegistration.h"
#include "terrain/TerrainRegistration.h"
#include "ui/UiRegistration.h"

namespace game
{

// Covers this folder alone: a test that calls just this function gets no battle, UI or engine
// types from it. A new component class in this folder needs its header included and a line in this
// list before a file can name it.
void RegisterGameComponents()
{
    engine::ComponentRegistry::Register<GameManager>();
    engine::ComponentRegistry::Register<InitLogic>();
    engine::ComponentRegistry::Register<GameLogic>();
    engine::ComponentRegistry::Register<MainLogic>();
    engine::ComponentRegistry::Register<PanelMain>();
    engine::ComponentRegistry::Register<PanelGame>();
    engine::ComponentRegistry::Register<PanelWin>();
    engine::ComponentRegistry::Register<FirstMatchGuide>();
    engine::ComponentRegistry::Register<PanelLose>();
    engine::ComponentRegistry::Register<PanelBonus>();
    engine::ComponentRegistry::Register<PanelNewMonster>();
    engine::ComponentRegistry::Register<PanelTopBar>();
    engine::ComponentRegistry::Register<PanelLeave>();
    engine::ComponentRegistry::Register<BackKey>();
    engine::ComponentRegistry::Register<ResShower>();
    engine::ComponentRegistry::Register<LevelSpot>();
    engine::ComponentRegistry::Register<SoldierSkinList>();
    engine::ComponentRegistry::Register<SoldierSkinCell>();
    engine::ComponentRegistry::Register<FortSkinList>();
    engine::ComponentRegistry::Register<FortSkinCell>();
    engine::ComponentRegistry::Register<MonsterSkinList>();
    engine::ComponentRegistry::Register<MonsterSkinCell>();
    engine::ComponentRegistry::Register<PanelSettings>();
    engine::ComponentRegistry::Register<UserAgreementPanel>();
}

void RegisterAllComponents()
{
    // Each folder keeps its own list, so a new component goes into its folder's function, and only
    // a new folder adds a call here.
    engine::RegisterEngineComponents();
    RegisterBattleComponents();
    RegisterUiComponents();
    RegisterTerrainComponents();
    RegisterStorageComponents();
    RegisterPublisherComponents();
    RegisterGameComponents();
}

} // namespace game

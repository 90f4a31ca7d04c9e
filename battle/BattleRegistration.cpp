/*
 * Hands the battle's component classes to the engine's ComponentRegistry, one template call per
 * class, in a single function that takes no arguments, returns nothing and keeps no state of its
 * own.
 */
#include "battle/BattleRegistration.h"

#include "battle/ai/EnemyAI.h"
#include "battle/camera/BattleCamera.h"
#include "battle/camera/CreatTexture.h"
#include "battle/camera/ShakeCamera.h"
#include "battle/control/Finger.h"
#include "battle/control/PathView.h"
#include "battle/control/PointDelect.h"
#include "battle/digging/Digger.h"
#include "battle/digging/DiggerManager.h"
#include "battle/forts/FortBase.h"
#include "battle/forts/FortModel.h"
#include "battle/hud/HUDFort.h"
#include "battle/hud/PanelHUD.h"
#include "battle/level/ExcelAnalysis.h"
#include "battle/map/MapManager.h"
#include "battle/map/TerrainTheme.h"
#include "battle/plates/SetBuffer.h"
#include "battle/timers/TimerManager.h"
#include "battle/units/HitPointRing.h"
#include "battle/units/SoldierBase.h"
#include "battle/units/SoldierMonster.h"
#include "engine/resources/ComponentRegistry.h"

namespace game
{

// The list is kept by hand: a new battle component needs its header included above and its own
// Register line here. Renaming or removing a class means changing both places, since the class is
// named directly as the template argument.
void RegisterBattleComponents()
{
    // The type is the whole input of each call, and no call uses a result of an earlier one. What
    // is registered here is the class, not an object: no component is created in this function.
    engine::ComponentRegistry::Register<TimerManager>();
    engine::ComponentRegistry::Register<MapManager>();
    engine::ComponentRegistry::Register<TerrainTheme>();
    engine::ComponentRegistry::Register<ExcelAnalysis>();
    engine::ComponentRegistry::Register<FortBase>();
    engine::ComponentRegistry::Register<FortModel>();
    engine::ComponentRegistry::Register<SoldierBase>();
    engine::ComponentRegistry::Register<SoldierMonster>();
    engine::ComponentRegistry::Register<HitPointRing>();
    engine::ComponentRegistry::Register<SetBuffer>();
    engine::ComponentRegistry::Register<Digger>();
    engine::ComponentRegistry::Register<DiggerManager>();
    engine::ComponentRegistry::Register<HUDFort>();
    engine::ComponentRegistry::Register<PanelHUD>();
    engine::ComponentRegistry::Register<ShakeCamera>();
    engine::ComponentRegistry::Register<BattleCamera>();
    engine::ComponentRegistry::Register<CreatTexture>();
    engine::ComponentRegistry::Register<Finger>();
    engine::ComponentRegistry::Register<PointDelect>();
    engine::ComponentRegistry::Register<PathView>();
    engine::ComponentRegistry::Register<EnemyAI>();
}

} // namespace game

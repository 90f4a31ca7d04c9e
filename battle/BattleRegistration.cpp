#include "battle/BattleRegistration.h"

#include "battle/TimerManager.h"
#include "battle/hud/HUDFort.h"
#include "battle/hud/PanelHUD.h"
#include "engine/resources/ComponentRegistry.h"

namespace game
{

void RegisterBattleComponents()
{
    engine::ComponentRegistry::Register<TimerManager>();
    engine::ComponentRegistry::Register<HUDFort>();
    engine::ComponentRegistry::Register<PanelHUD>();
}

} // namespace game

#include "battle/BattleRegistration.h"

#include "battle/timers/TimerManager.h"
#include "engine/resources/ComponentRegistry.h"

namespace game
{

void RegisterBattleComponents()
{
    engine::ComponentRegistry::Register<TimerManager>();
}

} // namespace game

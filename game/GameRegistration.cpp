#include "game/GameRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/controllers/InitLogic.h"
#include "game/home/PanelMain.h"

namespace game
{

void RegisterGameComponents()
{
    engine::ComponentRegistry::Register<InitLogic>();
    engine::ComponentRegistry::Register<PanelMain>();
}

} // namespace game

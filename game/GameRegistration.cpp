#include "game/GameRegistration.h"

#include "engine/resources/ComponentRegistry.h"

namespace game
{

void RegisterGameComponents()
{
}

} // namespace game

/*
 * Defines an empty Init, so calling it changes nothing.
 */
#include "publisher/RavloLogicManager.h"

namespace game
{

void RavloLogicManager::Init() {}

} // namespace game

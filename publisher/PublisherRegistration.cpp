/*
 * Makes the publisher layer's component types known to the engine's component registry in one
 * call; a further publisher component that scene files are to carry needs its own line here.
 */
#include "publisher/PublisherRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "publisher/LeaderBoards.h"
#include "publisher/LocalNotificationManager.h"
#include "publisher/RLTools.h"
#include "publisher/RavloLogicManager.h"
#include "publisher/backends/LocalAdOverlay.h"

namespace game
{

void RegisterPublisherComponents()
{
    engine::ComponentRegistry::Register<RLTools>();
    engine::ComponentRegistry::Register<LocalNotificationManager>();
    engine::ComponentRegistry::Register<LeaderBoards>();
    engine::ComponentRegistry::Register<RavloLogicManager>();
    engine::ComponentRegistry::Register<LocalAdOverlay>();
}

} // namespace game

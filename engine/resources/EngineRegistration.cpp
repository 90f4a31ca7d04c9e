#include "engine/resources/ComponentRegistry.h"

namespace engine
{

void RegisterEngineComponents() {}

} // namespace engine

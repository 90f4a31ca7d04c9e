#pragma once
/// RavloLogicManager: an empty publisher component, created by the facade's analytics start-up.

#include "engine/core/Component.h"
#include "publisher/RavloSingleton.h"

namespace game
{

class RavloLogicManager : public RavloSingletonComponent<RavloLogicManager>
{
    ENGINE_COMPONENT(RavloLogicManager)
public:
    /// Empty.
    void Init();
};

} // namespace game

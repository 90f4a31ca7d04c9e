/*
 * Remembers an engine by its id and tells whether that engine is still current.
 */
#include "storage/EngineBinding.h"

#include "engine/core/Engine.h"

namespace game
{

void EngineBinding::BindToCurrent()
{
    mEngineId = engine::Engine::Get().Id();
}

bool EngineBinding::IsCurrent() const
{
    // Order matters: Get is reached only after HasCurrent confirms an engine.
    return mEngineId != 0 && engine::Engine::HasCurrent() && engine::Engine::Get().Id() == mEngineId;
}

} // namespace game

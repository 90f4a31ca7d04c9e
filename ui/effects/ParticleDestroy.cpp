/*
 * Gives its object a fixed lifetime, counted from Start, not from creation.
 */
#include "ui/effects/ParticleDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game
{

void ParticleDestroy::Start()
{
    engine::Object::Destroy(&GetGameObject(), kDelay);
}

} // namespace game

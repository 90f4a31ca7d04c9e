/*
 * Schedules the owning object's removal in Start, the one place Delay is read, so it must be set
 * before then.
 */
#include "ui/effects/AutoDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/FieldVisitor.h"

namespace game
{

void AutoDestroy::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("Delay", Delay);
}

void AutoDestroy::Start()
{
    engine::Object::Destroy(&GetGameObject(), Delay);
}

} // namespace game

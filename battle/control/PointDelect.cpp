/*
 * Latches the pointer's release in isUp and counts time from it, so pressing again does not save a
 * dot already due to go.
 */
#include "battle/control/PointDelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game
{

void PointDelect::Update()
{
    if (engine::Input::PointerReleased())
    {
        isUp = true;
    }
    if (!isUp)
    {
        return;
    }
    timing += engine::Time::DeltaTime();
    if (timing >= kLifeAfterRelease)
    {
        engine::Object::Destroy(&GetGameObject());
    }
}

} // namespace game

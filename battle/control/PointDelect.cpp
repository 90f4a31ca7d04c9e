/*
 * Scales the dot on a sine of its age and, once a release has been seen, adds up frame times until
 * the dot is destroyed.
 */
#include "battle/control/PointDelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

#include <cmath>

namespace game
{

void PointDelect::Update()
{
    mAge += engine::Time::DeltaTime();
    const float swell = 1.0f + kPulseSpread * std::sin(mAge / kPulseSeconds * 6.2831853f);
    GetTransform().SetLocalScale(engine::Vector3(swell, swell, 1.0f));
    if (engine::Input::PointerReleased())
    {
        isUp = true;
    }
    if (!isUp)
    {
        return;
    }
    // Runs in the release frame too: with 0.04 s frames the dot goes in the third, at 0.12 s.
    timing += engine::Time::DeltaTime();
    if (timing >= kLifeAfterRelease)
    {
        engine::Object::Destroy(&GetGameObject());
    }
}

} // namespace game

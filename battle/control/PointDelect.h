#pragma once
/// PointDelect: the component of a path dot. A dot stays while the pointer is held and removes itself
/// 0.1 s of game time after the pointer is released.

#include "engine/core/Component.h"

namespace game
{

class PointDelect : public engine::Component
{
    ENGINE_COMPONENT(PointDelect)
public:
    /// Seconds from the release until the dot goes.
    static constexpr float kLifeAfterRelease = 0.1f;

    // NOLINTBEGIN(readability-identifier-naming): field names of the path-dot template.
    /// The pointer has been released since the dot was made.
    bool isUp = false;
    /// Game seconds since the release, the release frame included.
    float timing = 0.0f;
    // NOLINTEND(readability-identifier-naming)

    /// Every frame: notes the release, counts time after it and removes the dot when its time is up.
    void Update() override;
};

} // namespace game

#pragma once
/// PointDelect: the component of a path dot. A dot stays while the pointer is held and removes itself
/// 0.1 s of game time after the pointer is released. While it stays it swells and ebbs softly; dots laid
/// one after another are a little apart in that beat, so a wave runs along the drawn path.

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
    /// Seconds of one swell and ebb, and how far a dot swells as a part of its size.
    static constexpr float kPulseSeconds = 0.8f;
    static constexpr float kPulseSpread = 0.25f;
    /// Game seconds since the dot was made.
    float mAge = 0.0f;

    /// Every frame: pulses, notes the release, counts time after it and removes the dot when its time is
    /// up.
    void Update() override;
};

} // namespace game

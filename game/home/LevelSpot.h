#pragma once
/// LevelSpot: one progress dot of the current map on the home screen. The current dot pulses; every dot
/// up to the current one shows as passed.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace game
{

class LevelSpot : public engine::Component
{
    ENGINE_COMPONENT(LevelSpot)
public:
    /// Scale the current dot pulses up to.
    static constexpr float kPulseScale = 1.25f;
    /// Seconds of one pulse up (the way back takes as long).
    static constexpr float kPulseSeconds = 0.5f;

    /// Called by prefab loading and cloning; lists the two signs.
    void Visit(engine::FieldVisitor& pVisitor) override;

    /// Shows the dot's state: the current one plays its pulse and shows the current sign, the others
    /// pause it at rest; the passed sign shows on pHasPassed.
    void InitSpot(bool pIsCurrent, bool pHasPassed);

    /// The dot's looping pulse, made on the first InitSpot; it targets the dot, so it ends with it.
    engine::TweenHandle mDTCurrent;
    /// Shown on the current dot only.
    engine::Handle<engine::GameObject> mGoCurrentSign;
    /// Shown on every dot up to and including the current one.
    engine::Handle<engine::GameObject> mGoPassedSign;
};

} // namespace game

#pragma once
/// Hole: the shape of an inverted mask (its rectangle). No pointer hit lands on it or on anything below it,
/// so the veil around a hole never takes a touch.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/uikit/RaycastFilter.h"

#include <optional>

namespace game
{

class Hole : public engine::Component, public engine::IRaycastFilter
{
    ENGINE_COMPONENT(Hole)
public:
    /// Called by UiRaycast: rejects every point.
    bool IsRaycastLocationValid(engine::Vector2 pScreenPoint) const override;

    /// The hole's screen rect while it is active and enabled and has a RectTransform; else none.
    std::optional<engine::Rect> ScreenShape() const;
};

} // namespace game

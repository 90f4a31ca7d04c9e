#pragma once
/// RaycastFilter: a component that decides, point by point, whether the UI graphics of its object and of
/// the objects below it may be hit by the pointer.

#include "engine/math/Math.h"

namespace engine
{

class IRaycastFilter
{
public:
    virtual ~IRaycastFilter() = default;
    /// Called by UiRaycast for a graphic at or below this filter's object whose rect holds pScreenPoint;
    /// false keeps the graphic from being hit there.
    virtual bool IsRaycastLocationValid(Vector2 pScreenPoint) const = 0;
};

} // namespace engine

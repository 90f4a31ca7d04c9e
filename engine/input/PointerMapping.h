#pragma once
/// Where a window's pointer events land on the engine's screen: window coordinates (origin top-left, y
/// down, in window points) and normalised touch coordinates become drawable pixels with the origin at the
/// bottom-left corner, y up, as InputFrame keeps them. On a high-density display the drawable has more
/// pixels than the window has points.

#include "engine/math/Math.h"

namespace engine
{

/// A window point (pixels or points from the top-left corner) as drawable pixels from the bottom-left
/// corner; a window with no area maps every point to the origin.
inline Vector2 WindowToScreenPixels(Vector2 pWindowPoint, Vector2 pWindowSize, Vector2 pDrawableSize)
{
    if (pWindowSize.x <= 0.0f || pWindowSize.y <= 0.0f)
    {
        return Vector2(0.0f);
    }
    const Vector2 scale = pDrawableSize / pWindowSize;
    return {pWindowPoint.x * scale.x, pDrawableSize.y - pWindowPoint.y * scale.y};
}

/// A touch point given in 0..1 of the window (origin top-left, y down) as drawable pixels from the
/// bottom-left corner.
inline Vector2 TouchToScreenPixels(Vector2 pNormalised, Vector2 pDrawableSize)
{
    return {pNormalised.x * pDrawableSize.x, (1.0f - pNormalised.y) * pDrawableSize.y};
}

} // namespace engine

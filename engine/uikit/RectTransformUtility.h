#pragma once
/// RectTransformUtility: conversions between screen points and UI rects.

#include "engine/math/Math.h"

namespace engine
{

class Camera;
class RectTransform;

class RectTransformUtility
{
public:
    /// The screen point pScreen in pRect's own space (relative to its pivot, canvas units). Under a
    /// screen-space canvas pCamera is not needed and this always succeeds. Under a world-space canvas the ray
    /// of pCamera (Camera::Main() when null) meets the rect's plane and the point is in the rect object's
    /// local space; false when there is no camera or the ray misses the plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& pRect, Vector2 pScreen,
                                                   const Camera* pCamera, Vector2& pOutLocal);
    /// The world point pWorld in screen pixels as pCamera sees it; without a camera, its x and y (the
    /// overlay convention, where world and screen coincide).
    static Vector2 WorldToScreenPoint(const Camera* pCamera, Vector3 pWorld);
};

} // namespace engine

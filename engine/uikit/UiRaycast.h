#pragma once
/// UiRaycast: which UI graphics lie under a screen point, topmost first.

#include "engine/math/Math.h"

#include <vector>

namespace engine
{

class GameObject;
class Graphic;

/// One graphic under the point. The pointers are valid only during the frame of the query.
struct UiHit
{
    /// The object of the hit graphic.
    GameObject* mGameObject = nullptr;
    /// The hit graphic.
    Graphic* mGraphic = nullptr;
};

class UiRaycast
{
public:
    /// Every active and enabled Graphic with mRaycastTarget whose screen rect contains pScreenPoint, under an
    /// enabled screen-space canvas, not under an enabled CanvasGroup that does not block raycasts, and let
    /// through by every enabled IRaycastFilter on its object and above.
    /// Sorted topmost first: higher sorting order of the nearest canvas first, then later in depth-first
    /// hierarchy order first (later siblings draw on top). World-space canvases are not hit.
    static std::vector<UiHit> RaycastAll(Vector2 pScreenPoint);
};

} // namespace engine

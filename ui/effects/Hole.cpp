/*
 * Refuses every pointer hit and reports its rectangle in screen space, which HoleImage uses to
 * find its window.
 */
#include "ui/effects/Hole.h"

#include "engine/core/GameObject.h"
#include "engine/uikit/RectTransform.h"

namespace game
{

using namespace engine;

bool Hole::IsRaycastLocationValid(Vector2 pScreenPoint) const
{
    (void)pScreenPoint;
    return false;
}

std::optional<Rect> Hole::ScreenShape() const
{
    // An empty result lets HoleImage's search pass over this hole.
    if (!Enabled() || !GetGameObject().ActiveInHierarchy())
    {
        return std::nullopt;
    }
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr)
    {
        return std::nullopt;
    }
    return rect->ScreenRect();
}

} // namespace game

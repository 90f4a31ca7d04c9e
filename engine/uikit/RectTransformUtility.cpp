/*
 * Converts screen points to a rect's local space and world points to screen pixels. The root
 * canvas decides the method: layout arithmetic in screen space or without a canvas, a ray against
 * the rect's plane in world space. On failure the output point is left untouched.
 */
#include "engine/uikit/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/RectTransform.h"

namespace engine
{

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& pRect, Vector2 pScreen,
                                                              const Camera* pCamera, Vector2& pOutLocal)
{
    const Canvas* root = Canvas::RootOf(pRect.GetGameObject());
    if (root == nullptr || root->IsScreenSpace())
    {
        pOutLocal = pRect.ScreenToLocalPoint(pScreen);
        return true;
    }
    const Camera* camera = pCamera != nullptr ? pCamera : Camera::Main();
    if (camera == nullptr)
    {
        return false;
    }
    const Ray ray = camera->ScreenPointToRay(pScreen);
    const Transform& t = pRect.GetTransform();
    const Vector3 normal = t.Forward();
    const float facing = glm::dot(normal, ray.mDirection);
    // A ray almost parallel to the plane would make the division below blow up.
    if (std::fabs(facing) < 1e-6f)
    {
        return false;
    }
    // Distance along the normal divided by the ray's share of it: 6 units at a facing of 0.5 is 12
    // along the ray. A negative result means the plane lies behind the ray's origin.
    const float distance = glm::dot(t.Position() - ray.mOrigin, normal) / facing;
    if (distance < 0.0f)
    {
        return false;
    }
    const Vector3 local = t.InverseTransformPoint(ray.GetPoint(distance));
    pOutLocal = {local.x, local.y};
    return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* pCamera, Vector3 pWorld)
{
    if (pCamera == nullptr)
    {
        return {pWorld.x, pWorld.y};
    }
    const Vector3 screen = pCamera->WorldToScreenPoint(pWorld);
    return {screen.x, screen.y};
}

} // namespace engine

/*
 * Maps points between world space and screen pixels and builds the view and projection matrices
 * from the object's position and rotation. WorldToScreenPoint and ScreenToWorldPoint mirror each
 * other: both scale by HalfExtentsAt at the point's depth and by PixelRect, and ScreenPointToRay
 * builds on the latter. Awake and OnDestroy keep the camera in the list that Main searches.
 */
#include "engine/render/Camera.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/FieldVisitor.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine
{

void Camera::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mFieldOfView", mFieldOfView);
    pVisitor.Field("mNearClip", mNearClip);
    pVisitor.Field("mFarClip", mFarClip);
    pVisitor.Field("mOrthographic", mOrthographic);
    pVisitor.Field("mOrthographicSize", mOrthographicSize);
    // The rect travels as one four-number field and is copied back afterwards, so values the
    // visitor writes reach it.
    Vector4 viewport(mViewportRect.mX, mViewportRect.mY, mViewportRect.mWidth, mViewportRect.mHeight);
    pVisitor.Field("mViewportRect", viewport);
    mViewportRect = {viewport.x, viewport.y, viewport.z, viewport.w};
    pVisitor.Field("mDepth", mDepth);
    pVisitor.Field("mCullingMask", mCullingMask);
    pVisitor.Field("mBackgroundColor", mBackgroundColor);
}

void Camera::Awake()
{
    ComponentList<Camera>::Of(*this).Join(*this);
}

void Camera::OnDestroy()
{
    ComponentList<Camera>::Of(*this).Leave(*this);
}

Camera* Camera::Main()
{
    for (Camera* camera : ComponentList<Camera>::Current().Items())
    {
        // A camera stays listed while disabled or inactive and until OnDestroy, so these states
        // are checked at each call.
        if (!camera->IsDestroyPending() && camera->GetGameObject().ActiveInHierarchy() && camera->Enabled() &&
            camera->CompareTag("MainCamera"))
        {
            return camera;
        }
    }
    return nullptr;
}

Vector2 Camera::ScreenSize()
{
    return Engine::Get().ScreenSize();
}

Rect Camera::PixelRect() const
{
    const Vector2 screen = ScreenSize();
    return {mViewportRect.mX * screen.x, mViewportRect.mY * screen.y, mViewportRect.mWidth * screen.x,
            mViewportRect.mHeight * screen.y};
}

float Camera::Aspect() const
{
    const Rect pixels = PixelRect();
    if (pixels.mWidth <= 0.0f || pixels.mHeight <= 0.0f)
    {
        return 1.0f;
    }
    return pixels.mWidth / pixels.mHeight;
}

Matrix4 Camera::ViewMatrix() const
{
    const Transform& t = GetTransform();
    const Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const
{
    const float aspect = Aspect();
    if (mOrthographic)
    {
        const float h = mOrthographicSize;
        const float w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, mNearClip, mFarClip);
    }
    return glm::perspectiveLH_NO(mFieldOfView * mathf::Deg2Rad, aspect, mNearClip, mFarClip);
}

Vector2 Camera::HalfExtentsAt(float pDistance) const
{
    // A perspective view widens in proportion to distance: at 60 degrees and distance 10 the half
    // height is 10 times the tangent of 30 degrees, about 5.77. A parallel view ignores the
    // distance.
    const float halfHeight =
        mOrthographic ? mOrthographicSize : pDistance * std::tan(mFieldOfView * 0.5f * mathf::Deg2Rad);
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToScreenPoint(Vector3 pWorld) const
{
    const Vector3 local = glm::inverse(GetTransform().Rotation()) * (pWorld - GetTransform().Position());
    // Behind a perspective camera local.z is negative and so are the half extents, which mirrors x
    // and y; the sign of the returned z tells the caller.
    const Vector2 half = HalfExtentsAt(local.z);
    // A point in the camera's plane has no perspective image; keep it finite.
    const Vector2 ndc(half.x != 0.0f ? local.x / half.x : 0.0f, half.y != 0.0f ? local.y / half.y : 0.0f);
    const Rect pixels = PixelRect();
    return {pixels.mX + (ndc.x + 1.0f) * 0.5f * pixels.mWidth,
            pixels.mY + (ndc.y + 1.0f) * 0.5f * pixels.mHeight, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 pScreen) const
{
    const Rect pixels = PixelRect();
    // Pixels become -1..1: x = 750 in a viewport 1000 wide starting at 0 gives 0.5. A side of zero
    // length yields 0, the middle of the view.
    const Vector2 ndc(pixels.mWidth != 0.0f ? (pScreen.x - pixels.mX) / pixels.mWidth * 2.0f - 1.0f : 0.0f,
                      pixels.mHeight != 0.0f ? (pScreen.y - pixels.mY) / pixels.mHeight * 2.0f - 1.0f : 0.0f);
    const Vector2 half = HalfExtentsAt(pScreen.z);
    const Vector3 local(ndc.x * half.x, ndc.y * half.y, pScreen.z);
    return GetTransform().Position() + GetTransform().Rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 pScreen) const
{
    const Vector3 nearPoint = ScreenToWorldPoint(Vector3(pScreen, mNearClip));
    if (mOrthographic)
    {
        return {nearPoint, GetTransform().Forward()};
    }
    // The same pixel one unit deeper gives a second point on the line of sight, and the gap in
    // depth leaves a difference that can be normalised.
    const Vector3 farPoint = ScreenToWorldPoint(Vector3(pScreen, mNearClip + 1.0f));
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

} // namespace engine

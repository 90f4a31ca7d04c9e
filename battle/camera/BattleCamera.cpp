#include "battle/camera/BattleCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/resources/FieldVisitor.h"

#include <algorithm>
#include <cmath>

namespace game
{

namespace
{

using engine::Vector2;
using engine::Vector3;

/// The camera's axes for a tilt about the board's x axis toward +y (the top of the board).
struct Axes
{
    Vector3 mForward;
    Vector3 mUp;
};

Axes AxesOf(const engine::Quaternion& pRotation)
{
    return {pRotation * Vector3(0.0f, 0.0f, 1.0f), pRotation * Vector3(0.0f, 1.0f, 0.0f)};
}

/// The camera on the plane x = 0 that shows the ground points (0, pFarY) at normalised height pFarNdc and
/// (0, pNearY) at pNearNdc. Each condition, up . d = ndc * tan(fov / 2) * forward . d for d = point - camera,
/// is linear in the camera's y and z.
Vector3 PlaceFor(const Axes& pAxes, float pTanHalf, float pFarY, float pFarNdc, float pNearY, float pNearNdc)
{
    const Vector3 g1 = pAxes.mUp - pFarNdc * pTanHalf * pAxes.mForward;
    const Vector3 g2 = pAxes.mUp - pNearNdc * pTanHalf * pAxes.mForward;
    const float det = g1.y * g2.z - g2.y * g1.z;
    if (std::fabs(det) < 1e-9f)
    {
        return {0.0f, 0.0f, -1.0f};
    }
    const float r1 = g1.y * pFarY;
    const float r2 = g2.y * pNearY;
    return {0.0f, (r1 * g2.z - r2 * g1.z) / det, (g1.y * r2 - g2.y * r1) / det};
}

/// Normalised x (-1..1 across the screen) of a ground point seen from pPosition.
float NdcX(const Axes& pAxes, Vector3 pPosition, Vector3 pPoint, float pTanHalf, float pAspect)
{
    const Vector3 d = pPoint - pPosition;
    const float depth = glm::dot(d, pAxes.mForward);
    return depth > 0.0f ? d.x / (depth * pTanHalf * pAspect) : 2.0f;
}

} // namespace

float TopInsetFor(const BoardFraming& pFraming, float pAspect)
{
    const float aspect = pAspect > 0.0f ? pAspect : kReferenceAspect;
    // Kept below the board's own height on any window, however wide.
    return std::min(pFraming.mTopInset * std::sqrt(aspect / kReferenceAspect), 0.6f);
}

CameraPose FrameBoard(const BoardFraming& pFraming, float pAspect)
{
    CameraPose pose;
    pose.mRotation = engine::mathf::EulerDegrees({-pFraming.mTiltDegrees, 0.0f, 0.0f});
    const Axes axes = AxesOf(pose.mRotation);
    const float tanHalf = std::tan(pFraming.mFieldOfView * 0.5f * engine::mathf::Deg2Rad);
    const float aspect = pAspect > 0.0f ? pAspect : 1.0f;
    const float farY = pFraming.mBoardHalfSize.y;
    const float nearY = -pFraming.mBoardHalfSize.y;
    const float farNdc = 1.0f - 2.0f * TopInsetFor(pFraming, aspect);
    const Vector3 nearCorner(pFraming.mContentCorner, 0.0f);
    auto place = [&](float pNearNdc) { return PlaceFor(axes, tanHalf, farY, farNdc, nearY, pNearNdc); };
    // Lowest first; on a screen too narrow for it, raise the near edge (moving the camera back) until the
    // content's width fits. Raising it only ever narrows the picture, so halving the interval finds it.
    float low = -1.0f + 2.0f * pFraming.mBottomInset;
    pose.mPosition = place(low);
    if (NdcX(axes, pose.mPosition, nearCorner, tanHalf, aspect) > 1.0f)
    {
        float high = farNdc - 0.05f;
        for (int step = 0; step < 40; ++step)
        {
            const float middle = 0.5f * (low + high);
            if (NdcX(axes, place(middle), nearCorner, tanHalf, aspect) > 1.0f)
            {
                low = middle;
            }
            else
            {
                high = middle;
            }
        }
        pose.mPosition = place(high);
    }
    return pose;
}

void BattleCamera::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mTiltDegrees", mFraming.mTiltDegrees);
    pVisitor.Field("mFieldOfView", mFraming.mFieldOfView);
    pVisitor.Field("mBoardHalfSize", mFraming.mBoardHalfSize);
    pVisitor.Field("mContentCorner", mFraming.mContentCorner);
    pVisitor.Field("mTopInset", mFraming.mTopInset);
    pVisitor.Field("mBottomInset", mFraming.mBottomInset);
}

void BattleCamera::Awake()
{
    mCamera = GetComponent<engine::Camera>();
    Frame();
}

void BattleCamera::Update()
{
    const engine::Camera* camera = mCamera.Get();
    if (camera != nullptr && camera->Aspect() != mFramedAspect)
    {
        Frame();
    }
}

void BattleCamera::Frame()
{
    engine::Camera* camera = mCamera.Get();
    if (camera == nullptr)
    {
        return;
    }
    camera->mOrthographic = false;
    camera->mFieldOfView = mFraming.mFieldOfView;
    mFramedAspect = camera->Aspect();
    const CameraPose pose = FrameBoard(mFraming, mFramedAspect);
    GetTransform().SetPosition(pose.mPosition);
    GetTransform().SetRotation(pose.mRotation);
}

Vector2 BattleCamera::BoardToScreen(Vector3 pWorld) const
{
    const engine::Camera* camera = mCamera.Get();
    if (camera == nullptr)
    {
        return Vector2(0.0f);
    }
    const Vector3 screen = camera->WorldToScreenPoint(pWorld);
    return {screen.x, screen.y};
}

} // namespace game

/*
 * Projects a point above a world object into canvas space and puts a label there. Init stores
 * target, canvas and camera before calling Refresh, which reads all three; Destroy undoes the
 * binding and passes the label to its owner's callback. Derived labels join in through the hooks,
 * which run after the base state has been updated.
 */
#include "battle/hud/HUDBase.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/RectTransformUtility.h"

namespace game
{

using namespace engine;

namespace
{

/// pScreen in the local space of pCanvas's rectangle, seen through the camera that draws the canvas.
bool ScreenToCanvasPoint(const Canvas& pCanvas, Vector2 pScreen, Vector2& pOutLocal)
{
    const auto* rect = pCanvas.GetComponent<RectTransform>();
    if (rect == nullptr)
    {
        return false;
    }
    // An overlay canvas is drawn without a camera, so the conversion gets null for it.
    const Camera* uiCamera =
        pCanvas.mRenderMode == Canvas::RenderMode::ScreenSpaceOverlay ? nullptr : pCanvas.mWorldCamera.Get();
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, pScreen, uiCamera, pOutLocal);
}

} // namespace

void HUDBase::Awake()
{
    mRectTrans = Handle<RectTransform>(GetComponent<RectTransform>());
    if (mRectTrans.IsEmpty())
    {
        Debug::LogError("RectTransform is invalid.");
        return;
    }
    OnAwake();
}

void HUDBase::Init(Transform* pTargetTrans, Canvas* pRootCanvas, Camera* pCamera, float pHOffset)
{
    if (pTargetTrans == nullptr)
    {
        Debug::LogError("Target is invalid.");
        return;
    }
    ResetTarget(pTargetTrans);
    mRootCanvas = Handle<Canvas>(pRootCanvas);
    mCamera = Handle<Camera>(pCamera);
    mHOffset = pHOffset;
    // Set before OnInit, so a Destroy called from that hook already takes effect.
    mIsActive = true;
    Refresh();
    OnInit();
}

void HUDBase::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mLift", mLift);
}

void HUDBase::Refresh()
{
    const Transform* target = mTargetTrans.Get();
    const Camera* camera = mCamera.Get();
    if (target == nullptr || camera == nullptr)
    {
        return;
    }
    // With a target at (2, 3, 0), mHOffset 1 and mLift 0.5, the projected point is (2, 4, -0.5).
    const Vector3 world = target->Position() + Vector3(0.0f, mHOffset, -mLift);
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, world);
    const Canvas* canvas = mRootCanvas.Get();
    Vector2 local(0.0f);
    if (canvas == nullptr || !ScreenToCanvasPoint(*canvas, screen, local))
    {
        return;
    }
    GetTransform().SetLocalPosition({local.x, local.y, 0.0f});
    if (canvas->IsScreenSpace())
    {
        // Screen-space UI is laid out by anchors, not by the transform: put the label's pivot on the point.
        RectTransform* rect = mRectTrans.Get();
        const Transform* parent = GetTransform().Parent();
        const RectTransform* parentRect =
            parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
        if (rect != nullptr && parentRect != nullptr)
        {
            const Rect area = parentRect->GetRect();
            // The anchored position counts from the anchor, not from the parent's pivot. For a
            // parent area from (-960, -540) sized 1920 by 1080 and mAnchorMin (0, 0), the anchor
            // is (-960, -540), so a local point (100, 50) becomes (1060, 590).
            const Vector2 anchor = area.Min() + Vector2(area.mWidth, area.mHeight) * rect->mAnchorMin;
            rect->mAnchoredPosition = parentRect->ScreenToLocalPoint(screen) - anchor;
        }
    }
}

void HUDBase::RefreshHeight(float pHeight)
{
    mHOffset = pHeight;
    Refresh();
}

void HUDBase::Destroy()
{
    if (!mIsActive)
    {
        return;
    }
    // Cleared before the hook and the callback run, so a nested Destroy returns at once and the
    // label is released once.
    mIsActive = false;
    ResetTarget(nullptr);
    OnRelease();
    // A copy: the owner may rebind the callback while it runs.
    if (const std::function<void(HUDBase&)> release = DelDestroy)
    {
        release(*this);
    }
}

void HUDBase::ResetTarget(Transform* pTargetTrans)
{
    mTargetTrans = Handle<Transform>(pTargetTrans);
}

} // namespace game

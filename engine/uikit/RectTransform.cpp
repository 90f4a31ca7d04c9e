/*
 * Works out a UI rectangle and its mapping to screen pixels by recursion up the parent chain.
 * ComputeLayout places a rect inside what ParentLayout returns, and ParentLayout calls
 * ComputeLayout on a parent that has a RectTransform. The public queries then read the rect, the
 * frame or both. Nothing is cached, so field changes show at once and each query costs more the
 * deeper the object sits.
 */
#include "engine/uikit/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/Canvas.h"

namespace engine
{

namespace
{
GameObject* ParentObject(const Component& pComponent)
{
    Transform* parent = pComponent.GetTransform().Parent();
    return parent == nullptr ? nullptr : &parent->GetGameObject();
}
} // namespace

void RectTransform::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mAnchorMin", mAnchorMin);
    pVisitor.Field("mAnchorMax", mAnchorMax);
    pVisitor.Field("mAnchoredPosition", mAnchoredPosition);
    pVisitor.Field("mSizeDelta", mSizeDelta);
    pVisitor.Field("mPivot", mPivot);
}

void RectTransform::SetOffsetMin(Vector2 pOffset)
{
    // OffsetMax depends on both fields written below, so it is read first. With size 100, position
    // 0 and pivot 0.5, an offset of -30 gives size 80 and position -30 + 40 = 10; the upper offset
    // stays 10 + 40 = 50.
    const Vector2 keep = OffsetMax();
    mSizeDelta = keep - pOffset;
    mAnchoredPosition = pOffset + mSizeDelta * mPivot;
}

void RectTransform::SetOffsetMax(Vector2 pOffset)
{
    const Vector2 keep = OffsetMin();
    mSizeDelta = pOffset - keep;
    mAnchoredPosition = keep + mSizeDelta * mPivot;
}

Vector2 RectTransform::ParentSize() const
{
    const Rect parent = ParentLayout().mRect;
    return {parent.mWidth, parent.mHeight};
}

Rect RectTransform::GetRect() const
{
    return ComputeLayout().mRect;
}

Rect RectTransform::ScreenRect() const
{
    const Layout layout = ComputeLayout();
    const Vector2 a = layout.mFrame.mOffset + layout.mFrame.mScale * layout.mRect.Min();
    const Vector2 b = layout.mFrame.mOffset + layout.mFrame.mScale * layout.mRect.Max();
    // A negative scale swaps the corners; sorting them keeps width and height from going negative.
    const Vector2 lo = glm::min(a, b);
    const Vector2 hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 pLocal) const
{
    const Frame frame = ComputeLayout().mFrame;
    return frame.mOffset + frame.mScale * pLocal;
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 pScreen) const
{
    const Frame frame = ComputeLayout().mFrame;
    // A zero scale collapses the rect; every screen point then maps onto the pivot.
    return {frame.mScale.x != 0.0f ? (pScreen.x - frame.mOffset.x) / frame.mScale.x : 0.0f,
            frame.mScale.y != 0.0f ? (pScreen.y - frame.mOffset.y) / frame.mScale.y : 0.0f};
}

RectTransform::Layout RectTransform::ParentLayout() const
{
    // Only the direct parent is looked at. A plain object in between cuts the chain, and the rect
    // is then laid out against the whole screen at scale 1.
    GameObject* parent = ParentObject(*this);
    if (parent != nullptr)
    {
        if (const auto* rect = parent->GetComponent<RectTransform>())
        {
            return rect->ComputeLayout();
        }
        if (const auto* canvas = parent->GetComponent<Canvas>())
        {
            const Vector2 size = canvas->CanvasSize();
            if (canvas->IsScreenSpace())
            {
                const float scale = canvas->ScaleFactor();
                return {{0.0f, 0.0f, size.x, size.y}, {Vector2(scale), Vector2(0.0f)}};
            }
            // A world-space canvas without a RectTransform has no size, so its children are
            // anchored to a single point at its origin.
            return {{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, {}};
        }
    }
    const Vector2 screen = Engine::Get().ScreenSize();
    return {{0.0f, 0.0f, screen.x, screen.y}, {}};
}

RectTransform::Layout RectTransform::ComputeLayout() const
{
    GameObject* parent = ParentObject(*this);
    const bool parentIsRect = parent != nullptr && parent->GetComponent<RectTransform>() != nullptr;
    // A canvas nested under another rect skips this branch and is laid out like any other child.
    if (const auto* canvas = GetComponent<Canvas>(); canvas != nullptr && !parentIsRect)
    {
        // A root canvas drives its own rect.
        if (canvas->IsScreenSpace())
        {
            const Vector2 size = canvas->CanvasSize();
            const float scale = canvas->ScaleFactor();
            // The offset puts the pivot where the rect exactly covers the screen. For size 540,
            // scale 2 and pivot 0.5, x runs from -270 to 270 and the offset is 540, giving pixels
            // 0 to 1080.
            return {{-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y},
                    {Vector2(scale), mPivot * size * scale}};
        }
        return {{-mPivot.x * mSizeDelta.x, -mPivot.y * mSizeDelta.y, mSizeDelta.x, mSizeDelta.y}, {}};
    }

    const Layout parentLayout = ParentLayout();
    const Rect& p = parentLayout.mRect;
    const Vector2 parentMin = p.Min();
    const Vector2 parentSize(p.mWidth, p.mHeight);
    const Vector2 anchorMin = parentMin + parentSize * mAnchorMin;
    const Vector2 anchorMax = parentMin + parentSize * mAnchorMax;
    // Everything up to pivotPoint is in the parent's space. For a parent spanning -200 to 200,
    // anchors 0 and 1, size delta -20, position 0 and pivot 0.5, lower is -190, size 380 and
    // pivotPoint 0.
    const Vector2 lower = anchorMin + OffsetMin();
    const Vector2 size = anchorMax + OffsetMax() - lower;
    const Vector2 pivotPoint = lower + size * mPivot;

    const Vector3 localScale = GetTransform().LocalScale();
    Layout out;
    out.mRect = {-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
    out.mFrame.mScale = parentLayout.mFrame.mScale * Vector2(localScale.x, localScale.y);
    // The pivot is placed with the parent's scale alone; the object's own scale then acts about it
    // without moving it.
    out.mFrame.mOffset = parentLayout.mFrame.mOffset + parentLayout.mFrame.mScale * pivotPoint;
    return out;
}

} // namespace engine

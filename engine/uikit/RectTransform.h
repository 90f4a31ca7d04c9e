#pragma once
/// RectTransform: the UI layout companion of an object's Transform. Its rectangle follows from the parent
/// rectangle (parent RectTransform, else the Canvas on the parent, else the screen), the anchors, the
/// anchored position, the size delta and the pivot. All lengths are canvas units (screen pixels divided by
/// the canvas scale factor). For layout the object's local scale scales the rect (and its children) about
/// its pivot; the Transform's rotation and position are ignored.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine
{

class FieldVisitor;

class RectTransform : public Component
{
    ENGINE_COMPONENT(RectTransform)
public:
    /// Lower-left anchor, in 0..1 of the parent rect.
    Vector2 mAnchorMin{0.5f, 0.5f};
    /// Upper-right anchor, in 0..1 of the parent rect.
    Vector2 mAnchorMax{0.5f, 0.5f};
    /// Pivot position relative to the point between the anchors that the pivot selects.
    Vector2 mAnchoredPosition{0.0f, 0.0f};
    /// Size minus the distance between the anchors.
    Vector2 mSizeDelta{100.0f, 100.0f};
    /// Point of the rect, in 0..1 of its size, that positions, scales and rotates it.
    Vector2 mPivot{0.5f, 0.5f};

    /// Called by prefab loading and cloning; lists the five fields above.
    void Visit(FieldVisitor& pVisitor) override;

    /// Lower-left corner relative to the lower-left anchor.
    Vector2 OffsetMin() const { return mAnchoredPosition - mSizeDelta * mPivot; }
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 OffsetMax() const { return mAnchoredPosition + mSizeDelta * (Vector2(1.0f) - mPivot); }
    /// Moves the lower-left corner; the upper-right corner stays.
    void SetOffsetMin(Vector2 pOffset);
    /// Moves the upper-right corner; the lower-left corner stays.
    void SetOffsetMax(Vector2 pOffset);

    /// Size of the parent rect in canvas units (the canvas or screen when there is no parent rect).
    Vector2 ParentSize() const;
    /// The rect in its own space: origin at the pivot, size parentSize * (anchorMax - anchorMin) + sizeDelta.
    Rect GetRect() const;
    /// The rect in screen pixels (origin bottom-left). Under a world-space canvas: in the canvas object's
    /// local plane instead.
    Rect ScreenRect() const;
    /// A point of the own space (relative to the pivot, canvas units) in screen pixels.
    Vector2 LocalToScreenPoint(Vector2 pLocal) const;
    /// A screen pixel in the own space (relative to the pivot, canvas units).
    Vector2 ScreenToLocalPoint(Vector2 pScreen) const;

private:
    /// Maps own-space points to screen pixels: screen = mOffset + mScale * local.
    struct Frame
    {
        Vector2 mScale{1.0f};
        Vector2 mOffset{0.0f};
    };
    struct Layout
    {
        Rect mRect; // in the own space
        Frame mFrame;
    };
    Layout ComputeLayout() const;
    /// The parent rect in the parent's space, with that space's frame.
    Layout ParentLayout() const;
};

} // namespace engine

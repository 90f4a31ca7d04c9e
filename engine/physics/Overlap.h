#pragma once
/// Collider shapes placed in the XY plane, and the exact tests between them. Shapes are closed: their
/// boundary belongs to them, so shapes that only touch overlap, and a point on an edge is contained.
/// Every test is symmetric to the bit (swapping the arguments cannot change the answer), so any broad
/// phase that offers a pair in either order gets the same result.

#include "engine/math/Math.h"

#include <cstdint>

namespace engine
{

/// The two shapes a collider can have.
enum class ShapeKind : std::uint8_t
{
    Circle,
    Box,
};

/// A collider's shape where it is now: a circle or an axis-aligned box in the XY plane.
struct WorldShape
{
    /// Centre in world XY.
    Vector2 mCenter{0.0f};
    /// Half width and half height of the bounding box; for a circle both are the radius.
    Vector2 mExtents{0.0f};
    /// Which test applies.
    ShapeKind mKind = ShapeKind::Circle;

    /// Lower-left corner of the bounding box.
    Vector2 Min() const { return mCenter - mExtents; }
    /// Upper-right corner of the bounding box.
    Vector2 Max() const { return mCenter + mExtents; }
};

/// Whether two circles share at least a point.
inline bool CirclesOverlap(Vector2 pCenterA, float pRadiusA, Vector2 pCenterB, float pRadiusB)
{
    const Vector2 d = pCenterB - pCenterA;
    const float reach = pRadiusA + pRadiusB;
    return d.x * d.x + d.y * d.y <= reach * reach;
}

/// Whether a circle and a box share at least a point: the box's point closest to the centre is within
/// the radius.
inline bool CircleOverlapsBox(Vector2 pCenter, float pRadius, Vector2 pBoxCenter, Vector2 pHalfSize)
{
    const Vector2 offset = pCenter - pBoxCenter;
    const Vector2 outside(std::fabs(offset.x) - pHalfSize.x, std::fabs(offset.y) - pHalfSize.y);
    const float dx = std::max(outside.x, 0.0f);
    const float dy = std::max(outside.y, 0.0f);
    return dx * dx + dy * dy <= pRadius * pRadius;
}

/// Whether two axis-aligned boxes share at least a point.
inline bool BoxesOverlap(Vector2 pCenterA, Vector2 pHalfA, Vector2 pCenterB, Vector2 pHalfB)
{
    return std::fabs(pCenterB.x - pCenterA.x) <= pHalfA.x + pHalfB.x &&
           std::fabs(pCenterB.y - pCenterA.y) <= pHalfA.y + pHalfB.y;
}

/// Whether pA and pB share at least a point.
inline bool Overlaps(const WorldShape& pA, const WorldShape& pB)
{
    if (pA.mKind == ShapeKind::Circle)
    {
        return pB.mKind == ShapeKind::Circle
                   ? CirclesOverlap(pA.mCenter, pA.mExtents.x, pB.mCenter, pB.mExtents.x)
                   : CircleOverlapsBox(pA.mCenter, pA.mExtents.x, pB.mCenter, pB.mExtents);
    }
    return pB.mKind == ShapeKind::Circle
               ? CircleOverlapsBox(pB.mCenter, pB.mExtents.x, pA.mCenter, pA.mExtents)
               : BoxesOverlap(pA.mCenter, pA.mExtents, pB.mCenter, pB.mExtents);
}

/// Whether pPoint lies in pShape, boundary included.
inline bool Contains(const WorldShape& pShape, Vector2 pPoint)
{
    if (pShape.mKind == ShapeKind::Circle)
    {
        const Vector2 d = pPoint - pShape.mCenter;
        return d.x * d.x + d.y * d.y <= pShape.mExtents.x * pShape.mExtents.x;
    }
    return std::fabs(pPoint.x - pShape.mCenter.x) <= pShape.mExtents.x &&
           std::fabs(pPoint.y - pShape.mCenter.y) <= pShape.mExtents.y;
}

} // namespace engine

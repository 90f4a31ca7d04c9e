/*
 * Checks the shape overlap and point containment functions against tables of hand-placed shapes.
 * One table pairs circles and boxes and runs Overlaps in both argument orders; the other puts
 * points on, inside and just outside shapes for Contains. In both, a shared border counts as
 * contact, and a circle's round edge is told apart from its square bounds. The rows share no
 * state, so their order does not matter.
 */
#include "engine/physics/Overlap.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace
{

WorldShape Circle(float pX, float pY, float pRadius)
{
    return {Vector2(pX, pY), Vector2(pRadius), ShapeKind::Circle};
}

// Takes half sizes, not full ones: Box(0, 0, 1, 1) spans -1 to 1 on each axis, which is why it
// shares an edge with the same box at x = 2.
WorldShape Box(float pX, float pY, float pHalfWidth, float pHalfHeight)
{
    return {Vector2(pX, pY), Vector2(pHalfWidth, pHalfHeight), ShapeKind::Box};
}

struct PairCase
{
    std::string mName;
    WorldShape mA;
    WorldShape mB;
    bool mOverlap;
};

// The box corner rows turn on the distance from the circle's centre to the corner at (1, 1). From
// (1.75, 2) that is 0.75 across and 1 up, so 1.25: a radius of 1.25 touches, 1.2499 does not.
TEST(OverlapTest, ShapePairs)
{
    // Values are exact in binary, so "touching" really is touching.
    const PairCase cases[] = {
        {"circles apart", Circle(0, 0, 1), Circle(3, 0, 1), false},
        {"circles touching", Circle(0, 0, 1), Circle(2, 0, 1), true},
        {"circles a hair apart", Circle(0, 0, 1), Circle(2.001f, 0, 1), false},
        {"circles crossing diagonally", Circle(0, 0, 1), Circle(1, 1, 1), true},
        {"circles diagonal, boxes would meet", Circle(0, 0, 1), Circle(1.5f, 1.5f, 1), false},
        {"circle inside circle", Circle(0, 0, 3), Circle(0.5f, 0, 0.5f), true},
        {"points at one place", Circle(1, 1, 0), Circle(1, 1, 0), true},
        {"circle touching a box side", Circle(2, 0, 1), Box(0, 0, 1, 1), true},
        {"circle beside a box side", Circle(2.01f, 0, 1), Box(0, 0, 1, 1), false},
        {"circle touching a box corner", Circle(1.75f, 2, 1.25f), Box(0, 0, 1, 1), true},
        {"circle short of a box corner", Circle(1.75f, 2, 1.2499f), Box(0, 0, 1, 1), false},
        {"circle over a box corner", Circle(1.6f, 1.6f, 1), Box(0, 0, 1, 1), true},
        {"circle in a box's bounds but off its corner", Circle(1.8f, 1.8f, 1), Box(0, 0, 1, 1), false},
        {"circle inside a box", Circle(0.2f, 0.1f, 0.1f), Box(0, 0, 1, 1), true},
        {"box inside a circle", Circle(0, 0, 5), Box(1, 1, 0.5f, 0.5f), true},
        {"circle off the corner of an offset box", Circle(5, 5, 0.5f), Box(4, 4, 0.5f, 0.5f), false},
        {"flat box through a circle", Circle(0, 0, 1), Box(0, 0, 4, 0), true},
        {"boxes sharing an edge", Box(0, 0, 1, 1), Box(2, 0, 1, 1), true},
        {"boxes sharing a corner", Box(0, 0, 1, 1), Box(2, 2, 1, 1), true},
        {"boxes apart on one axis only", Box(0, 0, 1, 1), Box(0.5f, 2.5f, 1, 1), false},
        {"box inside a box", Box(0, 0, 2, 2), Box(0.5f, 0.5f, 0.1f, 0.1f), true},
        {"thin boxes crossing", Box(0, 0, 3, 0.1f), Box(0, 0, 0.1f, 3), true},
    };
    for (const PairCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(Overlaps(c.mA, c.mB), c.mOverlap);
        // A mixed pair has to give the same answer whichever kind comes first.
        EXPECT_EQ(Overlaps(c.mB, c.mA), c.mOverlap);
    }
}

struct PointCase
{
    std::string mName;
    WorldShape mShape;
    Vector2 mPoint;
    bool mInside;
};

TEST(OverlapTest, PointsInShapes)
{
    // At (0.9, 0.9) the squared distance is 1.62, outside the unit circle though inside its
    // bounds. The offset box spans x 3.75 to 5.25 and y -9.75 to -8.25, so (5, -8.5) is inside.
    const PointCase cases[] = {
        {"circle centre", Circle(3, 4, 1), {3, 4}, true},
        {"circle edge", Circle(0, 0, 1), {1, 0}, true},
        {"just outside a circle", Circle(0, 0, 1), {1.001f, 0}, false},
        {"corner of a circle's bounds", Circle(0, 0, 1), {0.9f, 0.9f}, false},
        {"box edge", Box(0, 0, 1, 0.5f), {1, 0.25f}, true},
        {"box corner", Box(0, 0, 1, 0.5f), {-1, -0.5f}, true},
        {"above a box", Box(0, 0, 1, 0.5f), {0, 0.501f}, false},
        {"offset box", Box(4.5f, -9, 0.75f, 0.75f), {5, -8.5f}, true},
    };
    for (const PointCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(Contains(c.mShape, c.mPoint), c.mInside);
    }
}

} // namespace

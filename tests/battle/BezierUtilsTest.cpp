/*
 * Checks the quadratic and cubic Bezier samplers against points worked out by hand. Both are asked
 * for a number of segments and give one point more than that, with the start and end points
 * included.
 */
#include "battle/geometry/BezierUtils.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vector3;

TEST(BezierUtilsTest, QuadraticCurvesAreSampledEvenlyInTFromStartToEnd)
{
    const Vector3 start(0, 0, 0);
    const Vector3 control(2, 4, 0);
    const Vector3 end(4, 0, 0);
    const std::vector<Vector3> points = BezierUtils::GetBezierListN2(start, control, end, 4);
    ASSERT_EQ(points.size(), 5u);
    // (1 - t)^2 s + 2 (1 - t) t c + t^2 e at t = 0, 0.25, 0.5, 0.75, 1.
    const Vector3 expected[] = {{0, 0, 0}, {1, 1.5f, 0}, {2, 2, 0}, {3, 1.5f, 0}, {4, 0, 0}};
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-5f) << i;
    }
    // Zero segments must give the start alone, with no division by the count.
    EXPECT_EQ(BezierUtils::GetBezierListN2(start, control, end, 0), std::vector<Vector3>{start});
}

TEST(BezierUtilsTest, CubicCurvesUseTheirTwoControlPoints)
{
    // The midpoint is x = (3 * 3 + 3) / 8 = 1.5 and y = (3 * 3 + 3 * 3) / 8 = 2.25.
    const std::vector<Vector3> points =
        BezierUtils::GetBezierListN3({0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}, 2);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points.front(), Vector3(0, 0, 0));
    EXPECT_EQ(points.back(), Vector3(3, 0, 0));
    // At t = 0.5: (s + 3 c1 + 3 c2 + e) / 8.
    EXPECT_NEAR(points[1].x, 1.5f, 1e-5f);
    EXPECT_NEAR(points[1].y, 2.25f, 1e-5f);
}

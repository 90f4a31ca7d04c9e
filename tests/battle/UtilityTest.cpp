// Geometry and selection helpers of battle code.

#include "battle/geometry/Utility.h"
#include "engine/log/Debug.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <vector>

namespace
{

using engine::Vector3;
using game::Utility;

// Used by the PrintTo functions below, so that a failing case shows its coordinates.
std::ostream& operator<<(std::ostream& pOut, Vector3 pV)
{
    return pOut << '(' << pV.x << ", " << pV.y << ", " << pV.z << ')';
}

// Compares each coordinate with a small tolerance, since the results come from float division and
// square roots.
void ExpectNear(Vector3 pActual, Vector3 pExpected)
{
    EXPECT_NEAR(pActual.x, pExpected.x, 1e-5f);
    EXPECT_NEAR(pActual.y, pExpected.y, 1e-5f);
    EXPECT_NEAR(pActual.z, pExpected.z, 1e-5f);
}

// A start, an end and a step length, with the points expected strictly between the two ends.
struct SmoothCase
{
    Vector3 mStart;
    Vector3 mEnd;
    float mDelta;
    std::vector<Vector3> mExpected;
};

void PrintTo(const SmoothCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.mStart << " -> " << pCase.mEnd << " step " << pCase.mDelta;
}

class SmoothPointsTest : public testing::TestWithParam<SmoothCase>
{
};

TEST_P(SmoothPointsTest, StepsFromStartTowardsEndExcludingBoth)
{
    const SmoothCase& c = GetParam();
    const std::vector<Vector3> points = Utility::GenerateSmoothPoints(c.mStart, c.mEnd, c.mDelta);
    ASSERT_EQ(points.size(), c.mExpected.size());
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        ExpectNear(points[i], c.mExpected[i]);
    }
}

// From (0, 0) to (3, 4) the length is 5 and the direction (0.6, 0.8), so a step of 2 gives points
// 2 and 4 units along: (1.2, 1.6) and (2.4, 3.2). With a length of 1 and a step of 0.5, the second
// point would fall on the end and is left out. A zero length, or a step of zero or less, must give
// an empty list and not loop forever.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothPointsTest,
    testing::Values(SmoothCase{{0, 0, 0}, {1, 0, 0}, 0.3f, {{0.3f, 0, 0}, {0.6f, 0, 0}, {0.9f, 0, 0}}},
                    SmoothCase{{0, 0, 0}, {1, 0, 0}, 1.0f, {}}, SmoothCase{{0, 0, 0}, {1, 0, 0}, 2.5f, {}},
                    SmoothCase{{0, 0, 0}, {1, 0, 0}, 0.5f, {{0.5f, 0, 0}}},
                    SmoothCase{{1, 1, 0}, {1, -2, 0}, 1.0f, {{1, 0, 0}, {1, -1, 0}}},
                    SmoothCase{{0, 0, 0}, {3, 4, 0}, 2.0f, {{1.2f, 1.6f, 0}, {2.4f, 3.2f, 0}}},
                    SmoothCase{{2, 2, 2}, {2, 2, 2}, 0.1f, {}}, SmoothCase{{0, 0, 0}, {1, 0, 0}, 0.0f, {}},
                    SmoothCase{{0, 0, 0}, {1, 0, 0}, -0.3f, {}}));

// Adding 0.1 ten thousand times in floats would build up a visible error. Here the last point must
// lie at its index times the step within 0.001, so each position has to be worked out from the
// start.
TEST(SmoothPointsLongPathTest, PointsStayOnTheLineWithoutDrift)
{
    const Vector3 start(0, 0, 0);
    const Vector3 end(1000, 0, 0);
    const auto points = Utility::GenerateSmoothPoints(start, end, 0.1f);
    ASSERT_FALSE(points.empty());
    EXPECT_LT(glm::length(end - points.back()), 0.1f + 1e-3f);
    EXPECT_NEAR(points.back().x, static_cast<float>(points.size()) * 0.1f, 1e-3f);
    // The tolerance of one point allows for rounding at the end, where 1000 / 0.1 decides whether
    // a last point still lies before it.
    EXPECT_NEAR(static_cast<float>(points.size()), 10000.0f, 1.0f);
}

struct VerticalCase
{
    Vector3 mDir;
    Vector3 mExpected;
};

void PrintTo(const VerticalCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.mDir;
}

class VerticalNoZTest : public testing::TestWithParam<VerticalCase>
{
};

// The result has the direction (-y / x, 1, 0), scaled to length 1: (2, -1, 7) gives (0.5, 1, 0)
// before scaling, and the input's z plays no part. When x is 0, as for the zero vector, the
// division is impossible and the answer is (1, 0, 0).
TEST_P(VerticalNoZTest, GivesThePerpendicularInThePlane)
{
    const VerticalCase& c = GetParam();
    ExpectNear(Utility::GetVerticalNoZ(c.mDir), c.mExpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, VerticalNoZTest,
                         testing::Values(VerticalCase{{0, 5, 0}, {1, 0, 0}},
                                         VerticalCase{{0, 0, 0}, {1, 0, 0}},
                                         VerticalCase{{3, 0, 0}, {0, 1, 0}},
                                         VerticalCase{{1, 1, 0}, glm::normalize(Vector3(-1, 1, 0))},
                                         VerticalCase{{2, -1, 7}, glm::normalize(Vector3(0.5f, 1, 0))}));

TEST(VerticalNoZPropertyTest, ResultIsAUnitPerpendicular)
{
    for (const Vector3 dir : {Vector3(1, 2, 0), Vector3(-3, 0.5f, 0), Vector3(0.2f, -4, 1)})
    {
        const Vector3 v = Utility::GetVerticalNoZ(dir);
        EXPECT_NEAR(glm::length(v), 1.0f, 1e-5f);
        // The dot product leaves z out because the vectors are perpendicular only in the xy plane.
        EXPECT_NEAR(v.x * dir.x + v.y * dir.y, 0.0f, 1e-5f);
        EXPECT_EQ(v.z, 0.0f);
    }
}

// A point and a segment; the expected value is a distance, or -1 when the point lies beside
// neither the segment nor its ends.
struct DistanceCase
{
    Vector3 mPoint;
    Vector3 mStart;
    Vector3 mEnd;
    float mExpected;
};

void PrintTo(const DistanceCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.mPoint << " vs " << pCase.mStart << " - " << pCase.mEnd;
}

class DistanceTest : public testing::TestWithParam<DistanceCase>
{
};

// The point's foot on the line must fall within the segment, both ends included. For (1, 1)
// against (1, 3) to (-1, 1) the foot is (0, 2), at a distance of the square root of 2. A segment
// of length 0 is measured as a point. Callers must rule out -1 before testing for "closer than",
// since it is smaller than any real distance.
TEST_P(DistanceTest, MeasuresToTheSegmentOrGivesMinusOne)
{
    const DistanceCase& c = GetParam();
    EXPECT_NEAR(Utility::DistanceOfPToV(c.mPoint, c.mStart, c.mEnd), c.mExpected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DistanceTest,
                         testing::Values(DistanceCase{{1, 1, 0}, {0, 0, 0}, {2, 0, 0}, 1.0f},
                                         DistanceCase{{3, 1, 0}, {0, 0, 0}, {2, 0, 0}, -1.0f},
                                         DistanceCase{{-1, 1, 0}, {0, 0, 0}, {2, 0, 0}, -1.0f},
                                         DistanceCase{{2, 3, 0}, {0, 0, 0}, {2, 0, 0}, 3.0f},
                                         DistanceCase{{0, -2, 0}, {0, 0, 0}, {2, 0, 0}, 2.0f},
                                         DistanceCase{{1, 0, 0}, {0, 0, 0}, {2, 0, 0}, 0.0f},
                                         DistanceCase{{0, 2, 0}, {-1, 1, 0}, {1, 3, 0}, 0.0f},
                                         DistanceCase{{1, 1, 0}, {1, 3, 0}, {-1, 1, 0}, std::sqrt(2.0f)},
                                         DistanceCase{{3, 4, 0}, {0, 0, 0}, {0, 0, 0}, 5.0f}));

// The draws come from the engine's seeded generator, so these tests need a running engine and give
// the same result on each run.
class RandomElementTest : public testing_support::HeadlessFixture
{
};

TEST_F(RandomElementTest, NeverReturnsTheExcludedValue)
{
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(Utility::GetRandomElement({4, 7}, 4), 7);
    }
}

TEST_F(RandomElementTest, DrawsEveryOtherElementAndNothingElse)
{
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
    {
        seen.insert(Utility::GetRandomElement({1, 2, 3}, 2));
    }
    // Each draw picks 1 or 3, so missing one of them in 200 draws is practically impossible.
    EXPECT_EQ(seen, (std::set<int>{1, 3}));
}

// The draw is made over positions, not distinct values: without the 5, three sevens and a 1
// remain. The tolerance of 0.05 is about six standard deviations for 3000 draws.
TEST_F(RandomElementTest, DuplicatesWeighTheDraw)
{
    int sevens = 0;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i)
    {
        sevens += Utility::GetRandomElement({7, 7, 7, 1, 5}, 5) == 7 ? 1 : 0;
    }
    // Three of the four candidates are 7.
    EXPECT_NEAR(static_cast<double>(sevens) / kDraws, 0.75, 0.05);
}

// An empty list and a list holding only the excluded value are the same case: each logs one error
// and gives the excluded value back, so a caller can't tell failure from the result's type.
TEST_F(RandomElementTest, NoCandidateLogsAnErrorAndReturnsTheExcludedValue)
{
    EXPECT_EQ(Utility::GetRandomElement({}, 9), 9);
    EXPECT_EQ(Utility::GetRandomElement({3, 3}, 3), 3);
    EXPECT_EQ(Logs().Texts(engine::LogLevel::Error).size(), 2u);
    EXPECT_TRUE(Logs().Contains("GetRandomElement"));
}

TEST_F(RandomElementTest, SameSeedGivesTheSameDraws)
{
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
    {
        // The draws must be made before Rebuild, and equally many after it, because each one moves
        // the generator on.
        first.push_back(Utility::GetRandomElement({1, 2, 3, 4, 5}, 3));
    }
    Rebuild(); // a new engine on the same seed
    std::vector<int> second;
    for (int i = 0; i < 50; ++i)
    {
        second.push_back(Utility::GetRandomElement({1, 2, 3, 4, 5}, 3));
    }
    EXPECT_EQ(first, second);
}

} // namespace

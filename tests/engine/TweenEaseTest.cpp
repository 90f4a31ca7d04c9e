/*
 * Checks EvaluateEase from several sides: exact ends and clamping, known values within each curve,
 * symmetry between related curves, and which curves leave the 0..1 range. Tests that concern every
 * ease walk the list from AllEases, while the known values run as one parameterised case for each
 * EasePoint. The symmetry tests compare eases with each other, so they need the known points to
 * pin down the actual shapes.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

namespace
{

using engine::Ease;
using engine::EvaluateEase;

std::vector<Ease> AllEases()
{
    std::vector<Ease> eases;
    // Relies on the enumerators having consecutive values with Linear first and InOutBounce last;
    // an ease placed outside that range would not be covered by the tests that use this list.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i)
    {
        eases.push_back(static_cast<Ease>(i));
    }
    return eases;
}

TEST(TweenEaseTest, EveryEaseStartsAtZeroEndsAtOneAndClamps)
{
    for (Ease ease : AllEases())
    {
        SCOPED_TRACE(static_cast<int>(ease));
        // Compared exactly, without a tolerance, so a tween lands precisely on its end values. NaN
        // is treated like the start.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 3.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, NAN), 0.0f);
    }
}

TEST(TweenEaseTest, EveryEaseIsContinuousAtItsEnds)
{
    // Formulas whose limit is not 0 or 1 would jump at the clamped ends (expo and elastic are off by
    // 2^-10 there by design; circ is steep, hence the small offset).
    for (Ease ease : AllEases())
    {
        SCOPED_TRACE(static_cast<int>(ease));
        // The tolerance has to admit 2^-10, about 0.00098, for expo, and the steep end of circ:
        // sqrt(2 * 1e-6) is about 0.0014.
        EXPECT_NEAR(EvaluateEase(ease, 1e-6f), 0.0f, 2e-3f);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-6f), 1.0f, 2e-3f);
    }
}

struct EasePoint
{
    Ease mEase;
    float mT;
    float mExpected;
    // GoogleTest finds this by argument-dependent lookup and uses it to describe a failing
    // parameter; otherwise it would print the raw bytes of the struct.
    friend void PrintTo(const EasePoint& pPoint, std::ostream* pOut)
    {
        *pOut << "ease " << static_cast<int>(pPoint.mEase) << " at " << pPoint.mT;
    }
};

class TweenEasePointTest : public ::testing::TestWithParam<EasePoint>
{
};

TEST_P(TweenEasePointTest, MatchesKnownValue)
{
    const EasePoint& point = GetParam();
    EXPECT_NEAR(EvaluateEase(point.mEase, point.mT), point.mExpected, 1e-5f);
}

constexpr float kPi = std::numbers::pi_v<float>;
// Must agree with the constant used by the back eases, since the expected values below are
// computed from it.
constexpr float kBack = 1.70158f;

// Expected values come from the closed formulas, not from EvaluateEase. InOutQuad at 0.25 is 2 *
// 0.25^2 = 0.125, InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InBack at 0.5 is about -0.088,
// below the start. OutBounce at 0.5 lies in its second arc: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 =
// 0.765625. OutElastic crosses 1 at 0.075, where its sine is zero, and peaks at 0.15, where the
// sine is one.
INSTANTIATE_TEST_SUITE_P(
    KnownPoints, TweenEasePointTest,
    ::testing::Values(
        EasePoint{Ease::Linear, 0.5f, 0.5f}, EasePoint{Ease::Linear, 0.3f, 0.3f},
        EasePoint{Ease::InQuad, 0.5f, 0.25f}, EasePoint{Ease::OutQuad, 0.5f, 0.75f},
        EasePoint{Ease::InOutQuad, 0.25f, 0.125f}, EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
        EasePoint{Ease::InCubic, 0.5f, 0.125f}, EasePoint{Ease::OutCubic, 0.5f, 0.875f},
        EasePoint{Ease::InOutCubic, 0.25f, 0.0625f}, EasePoint{Ease::InQuart, 0.5f, 0.0625f},
        EasePoint{Ease::OutQuart, 0.5f, 0.9375f}, EasePoint{Ease::InQuint, 0.5f, 0.03125f},
        EasePoint{Ease::OutQuint, 0.5f, 0.96875f}, EasePoint{Ease::InSine, 0.5f, 1.0f - std::cos(kPi / 4.0f)},
        EasePoint{Ease::OutSine, 0.5f, std::sin(kPi / 4.0f)},
        EasePoint{Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(kPi / 4.0f))},
        EasePoint{Ease::InExpo, 0.5f, 1.0f / 32.0f}, EasePoint{Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        EasePoint{Ease::InCirc, 0.6f, 0.2f}, EasePoint{Ease::OutCirc, 0.4f, 0.8f},
        EasePoint{Ease::InBack, 0.5f, 0.25f * ((kBack + 1.0f) * 0.5f - kBack)},
        EasePoint{Ease::OutBack, 0.5f, 1.0f - 0.25f * ((kBack + 1.0f) * 0.5f - kBack)},
        // Elastic period 0.3: a crest a quarter period after the phase shift.
        EasePoint{Ease::OutElastic, 0.15f, 1.0f + std::pow(2.0f, -1.5f)},
        EasePoint{Ease::OutElastic, 0.075f, 1.0f}, EasePoint{Ease::InElastic, 0.85f, -std::pow(2.0f, -1.5f)},
        EasePoint{Ease::OutBounce, 0.5f, 0.765625f}, EasePoint{Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        EasePoint{Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        EasePoint{Ease::InBounce, 0.5f, 1.0f - 0.765625f}));

// For every InOut ease the midpoint is half way and the second half mirrors the first.
TEST(TweenEaseTest, InOutEasesArePointSymmetric)
{
    const std::vector<Ease> inOut = {Ease::InOutSine,    Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                                     Ease::InOutQuint,   Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutBack,
                                     Ease::InOutElastic, Ease::InOutBounce};
    for (Ease ease : inOut)
    {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(EvaluateEase(ease, 0.5f), 0.5f, 1e-5f);
        // Samples below one half are enough because 1 - t supplies the other side: InOutQuad gives
        // 0.08 at 0.2 and 0.92 at 0.8.
        for (float t : {0.1f, 0.2f, 0.35f, 0.45f})
        {
            EXPECT_NEAR(EvaluateEase(ease, t), 1.0f - EvaluateEase(ease, 1.0f - t), 1e-5f) << "t=" << t;
        }
    }
}

// The In form of each family is the Out form played backwards (elastic excluded: its phase is not mirrored).
TEST(TweenEaseTest, InIsOutMirrored)
{
    const std::vector<std::pair<Ease, Ease>> pairs = {
        {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart}, {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},   {Ease::InBounce, Ease::OutBounce}};
    for (const auto& [in, out] : pairs)
    {
        SCOPED_TRACE(static_cast<int>(in));
        for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
        {
            // For example, InQuad at 0.3 is 0.09 and OutQuad at 0.7 is 0.91, which add up to 1.
            EXPECT_NEAR(EvaluateEase(in, t), 1.0f - EvaluateEase(out, 1.0f - t), 1e-5f) << "t=" << t;
        }
    }
}

TEST(TweenEaseTest, BackAndElasticOvershootWhileOthersStayInRange)
{
    const std::vector<Ease> overshooting = {Ease::InBack,    Ease::OutBack,    Ease::InOutBack,
                                            Ease::InElastic, Ease::OutElastic, Ease::InOutElastic};
    for (Ease ease : AllEases())
    {
        // Starting from the normal range means that a curve staying inside it leaves both bounds
        // unchanged.
        float low = 0.0f;
        float high = 1.0f;
        // The ends are skipped because they are fixed at 0 and 1; the 199 inner samples are close
        // enough together to catch each overshoot.
        for (int i = 1; i < 200; ++i)
        {
            const float value = EvaluateEase(ease, static_cast<float>(i) / 200.0f);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        // The small margin keeps float rounding near 0 or 1 from counting as an overshoot.
        const bool overshoots = low < -1e-4f || high > 1.0f + 1e-4f;
        const bool expected = std::find(overshooting.begin(), overshooting.end(), ease) != overshooting.end();
        // Works in both directions: a listed ease that stays in range fails just like an unlisted
        // one that leaves it.
        EXPECT_EQ(overshoots, expected)
            << "ease " << static_cast<int>(ease) << " range " << low << ".." << high;
    }
}

} // namespace

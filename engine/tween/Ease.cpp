/*
 * Computes the progress of an easing curve for a time between 0 and 1. EvaluateEase settles NaN
 * and both ends itself, then Evaluate picks the formula, so the helpers only receive times
 * strictly inside the range. Several Out curves are the In curve turned round, 1 - f(1 - t), and
 * many InOut curves join a half-size In curve to a half-size Out curve at 0.5. Back and Elastic
 * curves leave the range on the way, so progress can fall below 0 or rise above 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine
{
namespace
{

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;
// About 2.595. InOutBack halves its curve, and the larger overshoot makes up for that: the full
// curve dips to about -0.2, so the halved one still reaches about -0.1, as InBack does with
// BackOvershoot.
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 0.3f;
constexpr float ElasticInOutPeriod = 0.45f;

float PowIn(float pT, int pPower)
{
    float result = 1.0f;
    for (int i = 0; i < pPower; ++i)
    {
        result *= pT;
    }
    return result;
}

// Mirrors PowIn in time and value: for t = 0.25 and power 2 it gives 1 - 0.75 * 0.75 = 0.4375.
float PowOut(float pT, int pPower)
{
    return 1.0f - PowIn(1.0f - pT, pPower);
}

float PowInOut(float pT, int pPower)
{
    if (pT < 0.5f)
    {
        return PowIn(2.0f * pT, pPower) * 0.5f;
    }
    return 1.0f - PowIn(2.0f - 2.0f * pT, pPower) * 0.5f;
}

// Tends to 2^-10, about 0.001, as t nears 0, so the exact 0 at the start comes from EvaluateEase.
float InExpo(float pT)
{
    return std::exp2(10.0f * pT - 10.0f);
}
float OutExpo(float pT)
{
    return 1.0f - std::exp2(-10.0f * pT);
}
float InOutExpo(float pT)
{
    if (pT < 0.5f)
    {
        return std::exp2(20.0f * pT - 10.0f) * 0.5f;
    }
    return 1.0f - std::exp2(10.0f - 20.0f * pT) * 0.5f;
}

float InCirc(float pT)
{
    // The root needs t within -1..1, which the clamping in EvaluateEase ensures.
    return 1.0f - std::sqrt(1.0f - pT * pT);
}
float OutCirc(float pT)
{
    return std::sqrt(1.0f - (pT - 1.0f) * (pT - 1.0f));
}
float InOutCirc(float pT)
{
    if (pT < 0.5f)
    {
        return InCirc(2.0f * pT) * 0.5f;
    }
    return OutCirc(2.0f * pT - 1.0f) * 0.5f + 0.5f;
}

float InBack(float pT, float pOvershoot)
{
    // Negative while t is below s / (s + 1), where s is the overshoot. With BackOvershoot that is
    // up to about 0.63, with the lowest point near t = 0.42.
    return pT * pT * ((pOvershoot + 1.0f) * pT - pOvershoot);
}
float OutBack(float pT, float pOvershoot)
{
    return 1.0f - InBack(1.0f - pT, pOvershoot);
}
float InOutBack(float pT)
{
    if (pT < 0.5f)
    {
        return InBack(2.0f * pT, BackInOutOvershoot) * 0.5f;
    }
    return OutBack(2.0f * pT - 1.0f, BackInOutOvershoot) * 0.5f + 0.5f;
}

// Amplitude 1, so the phase shift is a quarter period.
float InElastic(float pT)
{
    const float shift = ElasticPeriod / 4.0f;
    const float u = pT - 1.0f;
    // As t nears 1, u nears 0 and the sine nears sin(-pi/2) = -1, so the result runs into 1. The
    // power of two keeps the swings near the start to about 0.001.
    return -std::exp2(10.0f * u) * std::sin((u - shift) * 2.0f * Pi / ElasticPeriod);
}
float OutElastic(float pT)
{
    const float shift = ElasticPeriod / 4.0f;
    return std::exp2(-10.0f * pT) * std::sin((pT - shift) * 2.0f * Pi / ElasticPeriod) + 1.0f;
}
float InOutElastic(float pT)
{
    const float shift = ElasticInOutPeriod / 4.0f;
    const float u = 2.0f * pT - 1.0f;
    const float wave = std::sin((u - shift) * 2.0f * Pi / ElasticInOutPeriod);
    // At u = 0 the wave is -1 and both branches give 0.5, so the curve has no jump in the middle.
    if (u < 0.0f)
    {
        return -0.5f * std::exp2(10.0f * u) * wave;
    }
    return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

float OutBounce(float pT)
{
    // Scale is Divisor squared, so the first arc reaches exactly 1 at t = 1 / Divisor. The added
    // constants make the later arcs meet at 1 too: the second is 0.5 / Divisor wide on either side
    // of its low point, giving 0.25 + 0.75. Changing one of these numbers alone opens a gap
    // between arcs.
    constexpr float Scale = 7.5625f;
    constexpr float Divisor = 2.75f;
    if (pT < 1.0f / Divisor)
    {
        return Scale * pT * pT;
    }
    if (pT < 2.0f / Divisor)
    {
        const float u = pT - 1.5f / Divisor;
        return Scale * u * u + 0.75f;
    }
    if (pT < 2.5f / Divisor)
    {
        const float u = pT - 2.25f / Divisor;
        return Scale * u * u + 0.9375f;
    }
    const float u = pT - 2.625f / Divisor;
    return Scale * u * u + 0.984375f;
}
float InBounce(float pT)
{
    return 1.0f - OutBounce(1.0f - pT);
}
float InOutBounce(float pT)
{
    if (pT < 0.5f)
    {
        return InBounce(2.0f * pT) * 0.5f;
    }
    return OutBounce(2.0f * pT - 1.0f) * 0.5f + 0.5f;
}

float Evaluate(Ease pEase, float pT)
{
    switch (pEase)
    {
    case Ease::Linear:
        return pT;
    case Ease::InSine:
        return 1.0f - std::cos(pT * Pi * 0.5f);
    case Ease::OutSine:
        return std::sin(pT * Pi * 0.5f);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(pT * Pi));
    case Ease::InQuad:
        return PowIn(pT, 2);
    case Ease::OutQuad:
        return PowOut(pT, 2);
    case Ease::InOutQuad:
        return PowInOut(pT, 2);
    case Ease::InCubic:
        return PowIn(pT, 3);
    case Ease::OutCubic:
        return PowOut(pT, 3);
    case Ease::InOutCubic:
        return PowInOut(pT, 3);
    case Ease::InQuart:
        return PowIn(pT, 4);
    case Ease::OutQuart:
        return PowOut(pT, 4);
    case Ease::InOutQuart:
        return PowInOut(pT, 4);
    case Ease::InQuint:
        return PowIn(pT, 5);
    case Ease::OutQuint:
        return PowOut(pT, 5);
    case Ease::InOutQuint:
        return PowInOut(pT, 5);
    case Ease::InExpo:
        return InExpo(pT);
    case Ease::OutExpo:
        return OutExpo(pT);
    case Ease::InOutExpo:
        return InOutExpo(pT);
    case Ease::InCirc:
        return InCirc(pT);
    case Ease::OutCirc:
        return OutCirc(pT);
    case Ease::InOutCirc:
        return InOutCirc(pT);
    case Ease::InBack:
        return InBack(pT, BackOvershoot);
    case Ease::OutBack:
        return OutBack(pT, BackOvershoot);
    case Ease::InOutBack:
        return InOutBack(pT);
    case Ease::InElastic:
        return InElastic(pT);
    case Ease::OutElastic:
        return OutElastic(pT);
    case Ease::InOutElastic:
        return InOutElastic(pT);
    case Ease::InBounce:
        return InBounce(pT);
    case Ease::OutBounce:
        return OutBounce(pT);
    case Ease::InOutBounce:
        return InOutBounce(pT);
    }
    // Reached only by a value that is none of the listed enumerators; it then acts as Linear.
    return pT;
}

} // namespace

float EvaluateEase(Ease pEase, float pT)
{
    // Written so that NaN lands on 0; the formulas are only approximately exact at the ends.
    if (!(pT > 0.0f))
    {
        return 0.0f;
    }
    if (pT >= 1.0f)
    {
        return 1.0f;
    }
    return Evaluate(pEase, pT);
}

} // namespace engine

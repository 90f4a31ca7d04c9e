/*
 * Evaluates quadratic and cubic Bezier curves and turns them into point lists. Both list builders
 * hand their point formula to one shared sampler, so they treat segment counts alike. Steps are
 * even in t, not in distance along the curve.
 */
#include "battle/geometry/BezierUtils.h"

namespace game
{

using engine::Vector3;

namespace
{

/// pSegment + 1 values of pCurve at t = i / pSegment; just the start for 0 segments or fewer.
template <class Curve> std::vector<Vector3> Sample(int pSegment, Curve&& pCurve)
{
    // Returning here also keeps the division below from seeing a zero segment count.
    if (pSegment <= 0)
    {
        return {pCurve(0.0f)};
    }
    std::vector<Vector3> points;
    points.reserve(static_cast<std::size_t>(pSegment) + 1);
    for (int i = 0; i <= pSegment; ++i)
    {
        // Dividing afresh avoids accumulated rounding and makes the last t exactly 1: four
        // segments give 0, 0.25, 0.5, 0.75 and 1.
        points.push_back(pCurve(static_cast<float>(i) / static_cast<float>(pSegment)));
    }
    return points;
}

} // namespace

Vector3 BezierUtils::CalculateBezierPointN2(float t, Vector3 pStartV, Vector3 pControlV, Vector3 pEndV)
{
    const float u = 1.0f - t;
    // The weights sum to 1; at t = 0.5 they are 0.25, 0.5 and 0.25. t is not clamped, so values
    // outside 0 to 1 extrapolate.
    return u * u * pStartV + 2.0f * u * t * pControlV + t * t * pEndV;
}

std::vector<Vector3> BezierUtils::GetBezierListN2(Vector3 pStartV, Vector3 pControlV, Vector3 pEndV,
                                                  int pSegment)
{
    return Sample(pSegment, [&](float t) { return CalculateBezierPointN2(t, pStartV, pControlV, pEndV); });
}

Vector3 BezierUtils::CalculateBezierPointN3(float t, Vector3 pStartV, Vector3 pControlV1, Vector3 pControlV2,
                                            Vector3 pEndV)
{
    const float u = 1.0f - t;
    return u * u * u * pStartV + 3.0f * u * u * t * pControlV1 + 3.0f * u * t * t * pControlV2 +
           t * t * t * pEndV;
}

std::vector<Vector3> BezierUtils::GetBezierListN3(Vector3 pStartV, Vector3 pControlV1, Vector3 pControlV2,
                                                  Vector3 pEndV, int pSegment)
{
    return Sample(pSegment,
                  [&](float t) { return CalculateBezierPointN3(t, pStartV, pControlV1, pControlV2, pEndV); });
}

} // namespace game

#pragma once
/// BezierUtils: quadratic and cubic Bezier curves, sampled evenly in t; the AI bends its paths with them.

#include "engine/math/Math.h"

#include <vector>

namespace game
{

class BezierUtils
{
public:
    /// A holder of static helpers only; never instantiated.
    BezierUtils() = delete;

    /// (1 - t)^2 start + 2 (1 - t) t control + t^2 end.
    static engine::Vector3 CalculateBezierPointN2(float t, engine::Vector3 pStartV, engine::Vector3 pControlV,
                                                  engine::Vector3 pEndV);
    /// pSegment + 1 points at t = i / pSegment, from the start to the end; just the start for 0 segments
    /// or fewer.
    static std::vector<engine::Vector3> GetBezierListN2(engine::Vector3 pStartV, engine::Vector3 pControlV,
                                                        engine::Vector3 pEndV, int pSegment);
    /// The cubic counterpart with two control points.
    static engine::Vector3 CalculateBezierPointN3(float t, engine::Vector3 pStartV,
                                                  engine::Vector3 pControlV1, engine::Vector3 pControlV2,
                                                  engine::Vector3 pEndV);
    /// pSegment + 1 points of the cubic curve, sampled like GetBezierListN2.
    static std::vector<engine::Vector3> GetBezierListN3(engine::Vector3 pStartV, engine::Vector3 pControlV1,
                                                        engine::Vector3 pControlV2, engine::Vector3 pEndV,
                                                        int pSegment);
};

} // namespace game

#pragma once
/// Utility: stateless geometry and selection helpers shared by battle code.

#include "engine/math/Math.h"

#include <vector>

namespace game
{

class Utility
{
public:
    /// A holder of static helpers only; never instantiated.
    Utility() = delete;

    /// Points from pStartP towards pEndP every pDelta units, both ends excluded; the last one lies within
    /// pDelta of pEndP. Empty when pEndP is within pDelta of pStartP or pDelta is not positive.
    static std::vector<engine::Vector3> GenerateSmoothPoints(engine::Vector3 pStartP, engine::Vector3 pEndP,
                                                             float pDelta);
    /// A unit vector in the z = 0 plane perpendicular to pDir's x/y part: (1,0,0) when x is 0, else (0,1,0)
    /// when y is 0.
    static engine::Vector3 GetVerticalNoZ(engine::Vector3 pDir);
    /// Distance from pPoint to the segment pVStart-pVEnd, or -1 when pPoint projects outside the segment.
    /// A zero-length segment gives the distance to its point.
    static float DistanceOfPToV(engine::Vector3 pPoint, engine::Vector3 pVStart, engine::Vector3 pVEnd);
    /// A uniformly drawn element of pList that differs from pExclude (engine random source). When there is
    /// none, logs an error and returns pExclude.
    static int GetRandomElement(const std::vector<int>& pList, int pExclude);
};

} // namespace game

#pragma once
/// WallNormal: the normal of a terrain wall quad, in closed form. The builder's wall mesh and the drawn
/// walls both use it, so that a drawn run faces exactly as the quads it joins.

#include "engine/math/Math.h"

#include <cmath>
#include <limits>

namespace game::meshing
{

/// The normal of the quad that hangs pHeight below the outline edge from pLeft to pRight. Both of its
/// triangles span depth x (right - left): the edge turned a quarter to the left in XY. The outline walks
/// keep a loop's inside on their left, so a pit's or tunnel's walls face into it, away from the ground,
/// and a region's outer rim faces inward. A quad without area (coinciding ends or no depth) has no
/// direction of its own and gets pFallback.
inline engine::Vector3 WallNormal(engine::Vector3 pLeft, engine::Vector3 pRight, float pHeight,
                                  engine::Vector3 pFallback)
{
    const float nx = -pHeight * (pRight.y - pLeft.y);
    const float ny = pHeight * (pRight.x - pLeft.x);
    const float lengthSquared = nx * nx + ny * ny;
    return lengthSquared >= std::numeric_limits<float>::min()
               ? engine::Vector3(nx, ny, 0.0f) * (1.0f / std::sqrt(lengthSquared))
               : pFallback;
}

} // namespace game::meshing

#pragma once
/// RaycastHit: what a ray cast into the board found.

#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine
{

class Collider;

struct RaycastHit
{
    /// Whether a collider was hit.
    bool mHit = false;
    /// Where the ray met the plane z = 0; zero when nothing was hit.
    Vector3 mPoint{0.0f};
    /// The collider hit; reads as empty once it is destroyed.
    Handle<Collider> mCollider;

    /// Same as mHit.
    explicit operator bool() const { return mHit; }
};

} // namespace engine

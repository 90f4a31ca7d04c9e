#pragma once
/// Body: one collider as a step of the PhysicsWorld sees it, copied into flat arrays so that the pair
/// search reads no component and runs no game code.

#include "engine/physics/Overlap.h"

#include <cstdint>

namespace engine
{

struct Body
{
    /// The shape where the collider was at the start of the step.
    WorldShape mShape;
    /// The collider's slot in this step (slots follow the colliders' ids).
    std::uint32_t mSlot = 0;
    /// Whether the collider is a trigger: a pair counts when either side is one.
    bool mTrigger = false;
    /// Whether the collider is static: static pairs are never tested.
    bool mStatic = false;
};

} // namespace engine

#pragma once
/// Physics: static access to the current engine's PhysicsWorld, for game code that has no engine at hand.

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine
{

class Physics
{
public:
    /// See PhysicsWorld::Raycast: the collider under screen pixel pScreenPoint seen through pCamera.
    static RaycastHit Raycast(const Camera& pCamera, Vector2 pScreenPoint,
                              std::uint32_t pLayerMask = PhysicsWorld::kAllLayers)
    {
        return Engine::Get().GetPhysics().Raycast(pCamera, pScreenPoint, pLayerMask);
    }
    /// See PhysicsWorld::OverlapPoint: the collider at world point pPoint.
    static Collider* OverlapPoint(Vector2 pPoint, std::uint32_t pLayerMask = PhysicsWorld::kAllLayers)
    {
        return Engine::Get().GetPhysics().OverlapPoint(pPoint, pLayerMask);
    }
};

} // namespace engine

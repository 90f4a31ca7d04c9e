#pragma once
/// PhysicsWorld: the engine's trigger system. Runs in the physics slot of the frame (FrameOrder.h).

namespace engine
{

class PhysicsWorld
{
public:
    /// Called once a frame in the physics slot.
    void Step() {}
};

} // namespace engine

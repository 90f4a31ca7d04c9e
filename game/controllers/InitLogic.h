#pragma once
/// InitLogic: the controller of the init scene. It sets the frame rate, switches multi-touch off, starts
/// the publisher layer (analytics first, then ads) and enters the home scene.

#include "engine/core/Component.h"

namespace game
{

class InitLogic : public engine::Component
{
    ENGINE_COMPONENT(InitLogic)
public:
    /// Before the first frame: 60 frames a second, one touch at a time, then EnterGame.
    void Start() override;
    /// Starts analytics and the ad service, then loads the home scene.
    void EnterGame();
};

} // namespace game

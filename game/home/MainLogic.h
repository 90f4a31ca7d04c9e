#pragma once
/// MainLogic: the controller of the home scene. It registers itself with the game manager and opens the
/// home panel and the top bar.

#include "engine/core/Component.h"

namespace game
{

class MainLogic : public engine::Component
{
    ENGINE_COMPONENT(MainLogic)
public:
    /// Before the first frame: the game manager's home controller is this one; the panels open.
    void Start() override;
};

} // namespace game

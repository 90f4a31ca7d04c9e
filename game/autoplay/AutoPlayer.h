#pragma once
/// AutoPlayer: answers the screens as a player would while an AI plays the blue camp: play on the home
/// screen, skip on the win, new-monster and bonus panels, retry on the lose panel. It presses a button only
/// once it is shown (skip buttons appear after a delay), so the flow is the one a player sees.

#include "engine/core/Component.h"

namespace engine
{
class Button;
}

namespace game
{

class AutoPlayer : public engine::Component
{
    ENGINE_COMPONENT(AutoPlayer)
public:
    /// Makes the run's autoplayer on an object that survives scene loads (once per engine).
    static void Begin();

    /// Every frame: presses the button the open screen is waiting for, if it is shown.
    void Update() override;

private:
    /// Presses pButton when it is shown and can be pressed; true when it did.
    static bool Press(engine::Button* pButton);
};

} // namespace game

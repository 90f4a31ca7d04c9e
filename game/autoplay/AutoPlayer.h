#pragma once
/// AutoPlayer: answers the screens as a player would while an AI or a player bot plays the blue camp: play on
/// the home screen, skip on the win, new-monster and bonus panels, retry on the lose panel. It presses a
/// button only once it is shown (skip buttons appear after a delay), so the flow is the one a player sees,
/// and once per opening of its panel: a panel that stays open after the press (under a stage-end
/// interstitial, until the next scene loads) is waiting for the flow, not for another answer.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Button;
}

namespace game
{

class BasePanel;

class AutoPlayer : public engine::Component
{
    ENGINE_COMPONENT(AutoPlayer)
public:
    /// Makes the run's autoplayer on an object that survives scene loads (once per engine).
    static void Begin();

    /// Every frame: presses the button the open screen is waiting for, if it is shown.
    void Update() override;

private:
    /// Presses pButton of pPanel when the panel is open, was not answered in this opening, and the button
    /// is shown and can be pressed; true when it did.
    bool Answer(BasePanel* pPanel, engine::Button* pButton);

    /// The panel answered last while it stays open; empty once it closed or went with its scene.
    engine::Handle<BasePanel> mAnswered;
};

} // namespace game

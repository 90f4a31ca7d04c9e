#pragma once
/// PanelSettings: the home screen's settings, opened by the top bar's settings button: the sound and
/// vibration switches, which store and apply their values at once, a link to the privacy policy and a
/// close button.

#include "engine/core/Handle.h"
#include "engine/uikit/Button.h"
#include "ui/BasePanel.h"
#include "ui/widgets/UIToggleSwap.h"

namespace game
{

class PanelSettings : public BasePanel
{
    ENGINE_COMPONENT(PanelSettings)
public:
    /// The sound switch.
    engine::Handle<UIToggleSwap> mTglSound;
    /// The vibration switch.
    engine::Handle<UIToggleSwap> mTglVibrate;
    /// Opens the privacy policy in the system browser.
    engine::Handle<engine::Button> mBtnPrivacy;
    /// Closes the panel.
    engine::Handle<engine::Button> mBtnClose;

    /// Called by prefab loading and cloning; lists the two switches and the two buttons.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once, when the panel first becomes active: wires the privacy and close buttons.
    void Awake() override;
    /// Listens to both switches, then sets them to the stored settings (which runs both listeners).
    void OnOpen() override;

    /// The sound switch's listener: stores the value (the audio follows the stored switch).
    void OnSwitchSound(bool pIsOn);
    /// The vibration switch's listener: stores the value and switches vibration at once.
    void OnSwitchVibrate(bool pIsOn);

private:
    void OnClickPrivacy();
    void OnClickClose();
};

} // namespace game

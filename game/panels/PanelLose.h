#pragma once
/// PanelLose: the result panel of a lost match: play the same level again or go home.

#include "engine/core/Handle.h"
#include "engine/uikit/Button.h"
#include "ui/BasePanel.h"

namespace game
{

class PanelLose : public BasePanel
{
    ENGINE_COMPONENT(PanelLose)
public:
    /// Called by prefab loading and cloning; lists the two buttons.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once, when the panel first becomes active: wires the retry and home buttons.
    void Awake() override;

    /// The retry button: the next battle, which is the same level since the level was not raised.
    void OnClickRetry();
    /// The home button: back to the home scene.
    void OnClickHome();

    /// Plays the level again.
    engine::Handle<engine::Button> mBtnRetry;
    /// Goes home.
    engine::Handle<engine::Button> mBtnHome;
};

} // namespace game

#pragma once
/// PanelLeave: asks whether to leave the running match (the back key in a battle). The match stands still
/// while the question is open; leaving goes home without a result, staying closes the panel.

#include "engine/core/Handle.h"
#include "engine/uikit/Button.h"
#include "ui/BasePanel.h"

namespace game
{

class PanelLeave : public BasePanel
{
    ENGINE_COMPONENT(PanelLeave)
public:
    /// Called by prefab loading and cloning; lists the two buttons.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once, when the panel first becomes active: wires the two buttons.
    void Awake() override;
    /// Stops the game's time, remembering the scale it had.
    void OnOpen() override;
    /// Gives the time scale back.
    void OnClose() override;

    /// Leaves the match for the home scene, as the match panel's home button does.
    void OnClickLeave();
    /// Closes the question; the match goes on.
    void OnClickStay();

    /// Goes home.
    engine::Handle<engine::Button> mBtnLeave;
    /// Goes back to the match.
    engine::Handle<engine::Button> mBtnStay;
    /// The time scale before the panel opened.
    float mScaleBefore = 1.0f;
};

} // namespace game

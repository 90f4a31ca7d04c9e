#pragma once
/// BackKey: what the back key (Esc on a desktop, the back button on a phone) does in a scene. In a battle
/// whose match is running it asks whether to leave (PanelLeave), and pressed again it answers "stay".
/// Elsewhere it closes the top panel when that panel allows it (BasePanel::mCloseOnBack). Result
/// panels and ads on screen ignore it: they end only through their own buttons.

#include "engine/core/Component.h"

namespace game
{

class BackKey : public engine::Component
{
    ENGINE_COMPONENT(BackKey)
public:
    /// Reads the back key once a frame.
    void Update() override;
    /// One press of the back key.
    void Press();
};

} // namespace game

#pragma once
/// PanelLose: the result panel of a lost match: why it was lost, then play the same level again or go
/// home.

#include "engine/core/Handle.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Text.h"
#include "ui/BasePanel.h"

#include <string_view>

namespace game
{

/// How a match was lost, as the battle controller saw it end.
enum class LoseReason
{
    /// The match clock ran out.
    TimeUp,
    /// The other camp took the player's last fort.
    FortsFell,
};

class PanelLose : public BasePanel
{
    ENGINE_COMPONENT(PanelLose)
public:
    /// Text key of the line that says why, for pReason.
    static std::string_view ReasonKey(LoseReason pReason);

    /// Called by prefab loading and cloning; lists the reason line and the two buttons.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once, when the panel first becomes active: wires the retry and home buttons.
    void Awake() override;

    /// Called by the battle controller once the panel is open: the reason line shows the text of
    /// ReasonKey(pReason).
    void ShowReason(LoseReason pReason);

    /// The retry button: the next battle, which is the same level since the level was not raised.
    void OnClickRetry();
    /// The home button: back to the home scene.
    void OnClickHome();

    /// Why the match was lost, above the buttons.
    engine::Handle<engine::Text> mTxtReason;
    /// Plays the level again.
    engine::Handle<engine::Button> mBtnRetry;
    /// Goes home.
    engine::Handle<engine::Button> mBtnHome;
};

} // namespace game

#pragma once
/// PanelTips: a short floating message ("AdsNotReady") that rises, waits and fades, then closes its panel.

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/Text.h"
#include "ui/BasePanel.h"

#include <string>

namespace game
{

class PanelTips : public BasePanel
{
    ENGINE_COMPONENT(PanelTips)
public:
    /// Called by prefab loading and cloning.
    void Visit(engine::FieldVisitor& pVisitor) override;

    /// Shows pTip: the text starts at local height 0, transparent, rises by mMoveVal1 while fading in
    /// (0.5 s), stays 1 s, rises to mMoveVal2 while fading out (0.5 s); then the panel closes itself.
    /// A tip shown while another is running replaces it. The panel becomes the last child of its parent,
    /// so that it is drawn over every panel open at the time.
    void ShowTip(std::string pTip);

    engine::Handle<engine::Text> mTxtTips;
    /// World-height offsets of the two movements, from where the text stands when the tip starts.
    float mMoveVal1 = 60.0f;
    float mMoveVal2 = 120.0f;
    /// The running animation, or none.
    engine::Sequence mTweenSequence;
};

} // namespace game

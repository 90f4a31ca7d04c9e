#pragma once
/// PanelNewMonster: after a win, fills the progress bar towards the next monster skin. At 100 % the skin
/// is unlocked and can be obtained for a rewarded video; below it, one rewarded speed-up per opening adds
/// another step.

#include "engine/core/Handle.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "game/rewards/MatchRewards.h"
#include "ui/BasePanel.h"
#include "ui/UIManager.h"
#include "ui/effects/DelayShow.h"
#include "ui/effects/UIAvatarImage.h"

#include <cstdint>

namespace game
{

class PanelNewMonster : public BasePanel
{
    ENGINE_COMPONENT(PanelNewMonster)
public:
    /// Seconds before the skip button shows, counted from the end of the bar's fill.
    static constexpr float kSkipDelay = 1.5f;
    /// Seconds the bar takes to fill to the new progress.
    static constexpr float kFillSeconds = 1.0f;
    /// Scale of the monster preview.
    static constexpr float kMonsterScale = 4.0f;
    /// Rotation of the monster preview about z, in degrees.
    static constexpr float kMonsterRotationZ = 180.0f;

    /// Called by prefab loading and cloning; lists the bar, the texts, the buttons, the skip button's holder
    /// and the preview.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once, when the panel first becomes active: wires the speed-up, obtain and skip buttons.
    void Awake() override;
    /// Opens the panel through pManager after a won level. Nothing when the scene has no such panel.
    static void OpenAfterWin(UIManager& pManager);
    /// Shows the monster skin the match's win stepped and that step. Opened without a won result (by
    /// name, for a picture) it shows what a win would show and changes nothing.
    void OnOpen() override;

    /// Hides the obtain and speed-up buttons and fills the bar over kFillSeconds from the step's old to
    /// its new progress, then FinalShow.
    void ShowStep(const MonsterStep& pStep);
    /// After the fill: the obtain button at 100 % (the match's rewards unlocked the skin with the step),
    /// else the speed-up button unless used on this opening, each with its ad-shown event; the skip button
    /// shows after kSkipDelay.
    void FinalShow();

    /// The speed-up button: the "end_speedup" rewarded video; when it pays out, the match's rewards take
    /// one more step (noting the result ad) and the panel shows it. Nothing without a won result.
    void OnClickSpeedUp();
    /// The obtain button: the "end_monster" rewarded video; when it pays out, the match's rewards own and
    /// equip the skin (noting the result ad) and both ad buttons hide. Nothing without a won result.
    void OnClickObtain();
    /// The skip button: PanelBonus when the offer is due, else the next level.
    void OnClickSkip();

    /// Filled image: the progress towards the skin.
    engine::Handle<engine::Image> mImgProgress;
    /// The progress, "N%".
    engine::Handle<engine::Text> mTxtPercent;
    /// What one more speed-up would add, "+N%".
    engine::Handle<engine::Text> mTxtAddPercent;
    /// Asks for the speed-up video.
    engine::Handle<engine::Button> mBtnSpeedUp;
    /// Asks for the video that gives the unlocked skin.
    engine::Handle<engine::Button> mBtnObtain;
    /// Goes on from the panel.
    engine::Handle<engine::Button> mBtnSkip;
    /// Shows the skip button after a delay.
    engine::Handle<DelayShow> mDSSkipBtn;
    /// Preview of the monster skin.
    engine::Handle<UIAvatarImage> mAVIMonster;
    /// The monster skin in progress.
    std::int32_t mNewMonsterSkin = -1;
    /// Whether the progress reached 100 % on this opening.
    bool mHasGet = false;
    /// Whether the speed-up was used on this opening.
    bool mHasClickedSpeedUp = false;
};

} // namespace game

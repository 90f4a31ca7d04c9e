#pragma once
/// PanelWin: the result panel of a won match. It shows the win's coins (stored with the level before it
/// opens), offers the rest of the ad reward for a rewarded video, and after the skip button leads on to the
/// new-monster panel, the bonus skin offer or the next level.

#include "engine/core/Handle.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "ui/BasePanel.h"
#include "ui/effects/CoinFlight.h"
#include "ui/effects/Confetti.h"
#include "ui/effects/DelayShow.h"

#include <string_view>

namespace game
{

class PanelWin : public BasePanel
{
    ENGINE_COMPONENT(PanelWin)
public:
    /// Seconds before the skip button shows.
    static constexpr float kSkipDelay = 1.5f;
    /// Text key of the skip button while the coin video is still offered.
    static constexpr std::string_view kSkipKey = "Skip";
    /// Text key of the skip button once the coin video has paid.
    static constexpr std::string_view kContinueKey = "Continue";

    /// Called by prefab loading and cloning; lists the texts, the buttons and the skip button's holder.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once, when the panel first becomes active: wires the ad and skip buttons.
    void Awake() override;
    /// Shows "X " + NormalCoinReward and AdCoinReward and the ad button, the skip button (kSkipKey) after
    /// kSkipDelay; opens the store review when the match's first win made it due and sends the "end_coin"
    /// ad-shown event. Nothing is paid here: the match's rewards were stored before the panel opened.
    /// Confetti falls behind the card and the win's coins fly from the panel's coin to the top bar's
    /// counter, which then shows them.
    void OnOpen() override;

    /// The ad button: the "end_coin" rewarded video; when it pays out, the match's rewards add the rest of
    /// AdCoinReward and note the result ad (nothing without a won result), then the top bar is refreshed,
    /// the ad button hidden and the skip button relabelled kContinueKey. The panel stays open.
    void OnClickAd();
    /// The skip button: refreshes the top bar, then opens PanelNewMonster when the win stepped a monster
    /// skin, else PanelBonus when the offer is due, else goes to the next level.
    void OnClickSkip();

    /// "X " + the coins of a win.
    engine::Handle<engine::Text> mTxtNormalCoin;
    /// The coins of a win with the ad.
    engine::Handle<engine::Text> mTxtAdCoin;
    /// Asks for the coin ad.
    engine::Handle<engine::Button> mBtnAd;
    /// Goes on from the win.
    engine::Handle<engine::Button> mBtnSkip;
    /// Shows the skip button after a delay.
    engine::Handle<DelayShow> mDSSkipBtn;
    /// The burst behind the card.
    engine::Handle<Confetti> mConfetti;
    /// The coins that fly to the counter.
    engine::Handle<CoinFlight> mCoinFlight;
    /// Where they leave from: the coin beside the win's count.
    engine::Handle<engine::RectTransform> mRctWinCoin;

private:
    /// The confetti and the coins' flight of the opening.
    void Celebrate();
    /// Labels the skip button with the text of pKey.
    void SetSkipText(std::string_view pKey);
};

} // namespace game

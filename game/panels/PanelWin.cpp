/*
 * Fills in the win panel and leads on from it; the win itself was paid and stored earlier, so
 * opening the panel adds no coins. OnOpen sets the texts, puts both buttons into their starting
 * state and starts the celebration. The ad button asks the match's rewards to pay the video and
 * changes the buttons only if they did. The skip button reads the same rewards to choose the next
 * panel or level.
 */
#include "game/panels/PanelWin.h"

#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"
#include "game/flow/GameManager.h"
#include "game/panels/PanelBonus.h"
#include "game/panels/PanelSupport.h"
#include "game/panels/PanelTopBar.h"
#include "game/skins/PanelNewMonster.h"
#include "publisher/RavloSDKManager.h"
#include "storage/Const.h"
#include "storage/GameConfig.h"
#include "storage/LangText.h"
#include "storage/LanguageConfig.h"
#include "storage/PlayerData.h"
#include "storage/PlayerDataEvents.h"

#include <string>
#include <utility>

namespace game
{

using namespace engine;

void PanelWin::Visit(FieldVisitor& pVisitor)
{
    BasePanel::Visit(pVisitor);
    pVisitor.Field("mTxtNormalCoin", mTxtNormalCoin);
    pVisitor.Field("mTxtAdCoin", mTxtAdCoin);
    pVisitor.Field("mBtnAd", mBtnAd);
    pVisitor.Field("mBtnSkip", mBtnSkip);
    pVisitor.Field("mDSSkipBtn", mDSSkipBtn);
    pVisitor.Field("mConfetti", mConfetti);
    pVisitor.Field("mCoinFlight", mCoinFlight);
    pVisitor.Field("mRctWinCoin", mRctWinCoin);
}

void PanelWin::Awake()
{
    WireClick(mBtnAd, *this, &PanelWin::OnClickAd);
    WireClick(mBtnSkip, *this, &PanelWin::OnClickSkip);
}

void PanelWin::OnOpen()
{
    const GameConfig& config = GameConfig::Instance();
    if (Text* normal = mTxtNormalCoin.Get())
    {
        normal->mText = "X " + std::to_string(config.NormalCoinReward);
    }
    if (Text* ad = mTxtAdCoin.Get())
    {
        ad->mText = std::to_string(config.AdCoinReward);
    }
    if (DelayShow* skip = mDSSkipBtn.Get())
    {
        skip->SetDelay(kSkipDelay);
    }
    // A paid video hides this button and relabels the other one, so both are set back at each
    // opening.
    ShowButton(mBtnAd, true);
    SetSkipText(kSkipKey);
    Celebrate();
    // The win's rewards were stored with the level before this panel opened; opened any other way it
    // shows them and pays nothing.
    if (GameManager::Instance().Rewards().TakeReviewPrompt())
    {
        PlayerDataEvents::Current().OpenSystemReviewPop();
    }
    const PlayerData& player = PlayerData::Instance();
    RavloSDKManager::Instance().LogEventByUmengAdShow(std::string(Const::AdsValue::ResultCoin));
    Debug::Log("[PanelWin] open: level {} next, {} coins", player.CurrentLevel(), player.Coin());
}

void PanelWin::Celebrate()
{
    if (Confetti* confetti = mConfetti.Get())
    {
        confetti->Burst();
    }
    CoinFlight* flight = mCoinFlight.Get();
    const RectTransform* from = mRctWinCoin.Get();
    UIManager* manager = UIManager::Instance();
    PanelTopBar* topBar = manager != nullptr ? manager->GetUI<PanelTopBar>() : nullptr;
    const RectTransform* counter = topBar != nullptr ? topBar->CoinIcon() : nullptr;
    // Without a flight nothing here refreshes the counter; OnClickSkip does it before going on.
    // The landing callback captures nothing and looks the top bar up when it runs, so it does not
    // depend on this panel still being there.
    if (flight != nullptr && from != nullptr && counter != nullptr)
    {
        flight->Fly(from->ScreenRect().Center(), counter->ScreenRect().Center(), [] { RefreshTopBarCoin(); });
    }
}

void PanelWin::OnClickAd()
{
    const Handle<PanelWin> self(this);
    // The payment comes before the check of the panel: a viewer whose panel has gone by then still
    // gets the coins, and only the button changes are left out. A refused payment returns first,
    // so the ad button stays.
    auto onPaid = [self]
    {
        if (!GameManager::Instance().Rewards().PayCoinVideo(PlayerData::Instance(), GameConfig::Instance()))
        {
            return;
        }
        RefreshTopBarCoin();
        if (PanelWin* panel = self.Get())
        {
            ShowButton(panel->mBtnAd, false);
            // Nothing is declined any more: the one button left goes on.
            panel->SetSkipText(kContinueKey);
        }
    };
    RavloSDKManager::Instance().PlayRewardAd(std::string(Const::AdsValue::ResultCoin), std::move(onPaid));
}

void PanelWin::SetSkipText(std::string_view pKey)
{
    Button* skip = mBtnSkip.Get();
    LangText* label =
        skip != nullptr ? skip->GetGameObject().GetComponentInChildren<LangText>(true) : nullptr;
    if (label == nullptr)
    {
        return;
    }
    // The key too: a label that has not started yet localises itself from it when the button first shows.
    label->Key = std::string(pKey);
    if (Text* text = label->GetComponent<Text>())
    {
        text->mText = LanguageConfig::Instance().GetText(pKey);
    }
}

void PanelWin::OnClickSkip()
{
    // The coins may still be in flight, or never have flown, so the counter is brought up to date
    // before the panel goes.
    RefreshTopBarCoin();
    const PlayerData& player = PlayerData::Instance();
    // The skin is taken from the win because the record may have moved on: if the win's step
    // reached 100, that skin is already unlocked and a peek could name another one, or -1, and its
    // panel would be missed.
    const WinReward* win = GameManager::Instance().Rewards().Win();
    // After a win the step was taken with it; for a picture, what a win would show.
    const int monsterSkin = win != nullptr ? win->mMonster.mSkin : player.PeekMonsterSkin();
    // The monster panel comes before the bonus offer, so a win with a step does not reach the
    // offer from here; -1 means there was no step.
    if (monsterSkin != -1)
    {
        if (UIManager* manager = UIManager::Instance())
        {
            manager->CloseUI<PanelWin>();
            PanelNewMonster::OpenAfterWin(*manager);
        }
    }
    else if (player.NeedShowBonus())
    {
        SwitchPanel<PanelWin, PanelBonus>();
    }
    else
    {
        GameManager::Instance().ToNext();
    }
}

} // namespace game

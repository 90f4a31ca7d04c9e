/*
 * Shows the step a won match took towards the next monster skin and lets rewarded videos add to
 * it. OnOpen picks the step, ShowStep animates it, and FinalShow, run when the fill ends, decides
 * which button appears. A paid speed-up goes through ShowStep again with its new step. The
 * progress itself is changed by the match's rewards, not here; the panel keeps only what it needs
 * to choose its buttons.
 */
#include "game/skins/PanelNewMonster.h"

#include "battle/forts/FortTypes.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/UiTweens.h"
#include "game/flow/GameManager.h"
#include "game/panels/PanelBonus.h"
#include "game/panels/PanelSupport.h"
#include "publisher/RavloSDKManager.h"
#include "storage/Const.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace game
{

using namespace engine;

void PanelNewMonster::Visit(FieldVisitor& pVisitor)
{
    BasePanel::Visit(pVisitor);
    pVisitor.Field("mImgProgress", mImgProgress);
    pVisitor.Field("mTxtPercent", mTxtPercent);
    pVisitor.Field("mTxtAddPercent", mTxtAddPercent);
    pVisitor.Field("mBtnSpeedUp", mBtnSpeedUp);
    pVisitor.Field("mBtnObtain", mBtnObtain);
    pVisitor.Field("mBtnSkip", mBtnSkip);
    pVisitor.Field("mDSSkipBtn", mDSSkipBtn);
    pVisitor.Field("mAVIMonster", mAVIMonster);
}

void PanelNewMonster::Awake()
{
    WireClick(mBtnSpeedUp, *this, &PanelNewMonster::OnClickSpeedUp);
    WireClick(mBtnObtain, *this, &PanelNewMonster::OnClickObtain);
    WireClick(mBtnSkip, *this, &PanelNewMonster::OnClickSkip);
}

void PanelNewMonster::OpenAfterWin(UIManager& pManager)
{
    pManager.OpenUI<PanelNewMonster>();
}

void PanelNewMonster::OnOpen()
{
    // A won match took its step already; opened for a picture, the panel shows what a win would show.
    const WinReward* win = GameManager::Instance().Rewards().Win();
    // Holds the old and new progress in percent, either copied from the win or worked out below.
    MonsterStep step;
    if (win != nullptr)
    {
        step = win->mMonster;
    }
    else
    {
        // Read through a const reference: the step is only previewed, and the record's progress
        // stays as it is.
        const PlayerData& player = PlayerData::Instance();
        step.mSkin = player.PeekMonsterSkin();
        step.mFrom = player.MSkinProgress();
        step.mTo = player.MSkinProgressAfterStep();
    }
    mNewMonsterSkin = step.mSkin;
    if (UIAvatarImage* preview = mAVIMonster.Get())
    {
        preview->LoadAvatar(fmt::format(fmt::runtime(Const::Path::MonsterModel),
                                        Const::Path::FormatSkin(mNewMonsterSkin),
                                        CampName(GameManager::PlayerCamp())),
                            kMonsterScale, {0.0f, 0.0f, kMonsterRotationZ});
    }
    // Reset on every opening, since the same panel object may be opened again; FinalShow reads it
    // to allow one speed-up per opening.
    mHasClickedSpeedUp = false;
    ShowStep(step);
}

void PanelNewMonster::ShowStep(const MonsterStep& pStep)
{
    // Both buttons stay hidden during the fill, so no video can be asked for until FinalShow has
    // chosen the one that applies.
    ShowButton(mBtnObtain, false);
    ShowButton(mBtnSpeedUp, false);
    Image* bar = mImgProgress.Get();
    if (bar != nullptr)
    {
        // Ends a fill still running from an earlier step, which would otherwise keep writing the
        // bar alongside the new one.
        Tweens::Kill(*bar);
        // Progress is in percent and the fill runs from 0 to 1, so 30 becomes 0.3.
        bar->SetFillAmount(static_cast<float>(pStep.mFrom) * 0.01f);
    }
    if (Text* add = mTxtAddPercent.Get())
    {
        // Caps the promise at what is left to 100. With a delta of 20, progress 50 gives "+20%",
        // 90 gives "+10%" and 100 gives "+0%".
        const int next = std::min(100 - pStep.mTo, GameConfig::Instance().MonsterSkinProgressDelta);
        add->mText = "+" + std::to_string(next) + "%";
    }
    // Must be set before the fill starts: without a bar, finalShow runs inside this call and reads
    // it.
    mHasGet = pStep.mTo == 100;
    // The fill may outlast the panel, so its completion goes through a handle and does nothing
    // once the panel is gone.
    const Handle<PanelNewMonster> self(this);
    const auto finalShow = [self]
    {
        if (PanelNewMonster* panel = self.Get())
        {
            panel->FinalShow();
        }
    };
    if (bar != nullptr)
    {
        UiTweens::FillAmount(*bar, static_cast<float>(pStep.mTo) * 0.01f, kFillSeconds).OnComplete(finalShow);
    }
    else
    {
        // Without a bar there is no tween to wait for, yet the buttons still have to appear.
        finalShow();
    }
    if (Text* percent = mTxtPercent.Get())
    {
        // The text takes the new value at once, while the bar is still filling towards it.
        percent->mText = std::to_string(pStep.mTo) + "%";
    }
}

void PanelNewMonster::FinalShow()
{
    const bool obtain = mHasGet;
    // At 100 % the obtain button takes the place of the speed-up; below it, once the speed-up is
    // used, neither shows and only skip is left.
    const bool speedUp = !mHasGet && !mHasClickedSpeedUp;
    ShowButton(mBtnObtain, obtain);
    ShowButton(mBtnSpeedUp, speedUp);
    if (obtain)
    {
        RavloSDKManager::Instance().LogEventByUmengAdShow(std::string(Const::AdsValue::ResultMonster));
    }
    if (speedUp)
    {
        RavloSDKManager::Instance().LogEventByUmengAdShow(std::string(Const::AdsValue::ResultSpeedUp));
    }
    if (DelayShow* skip = mDSSkipBtn.Get())
    {
        // Set after each fill, so a speed-up's second fill sets the delay again.
        skip->SetDelay(kSkipDelay);
    }
}

void PanelNewMonster::OnClickSpeedUp()
{
    const Handle<PanelNewMonster> self(this);
    auto onPaid = [self]
    {
        // Paid before the panel is looked up, so the step counts even if the panel was closed
        // during the video. An empty result means no step was taken, and the panel stays as it
        // was.
        const std::optional<MonsterStep> step =
            GameManager::Instance().Rewards().PaySpeedUp(PlayerData::Instance());
        PanelNewMonster* panel = self.Get();
        if (step && panel != nullptr)
        {
            // Set before ShowStep, whose FinalShow would otherwise offer the speed-up a second
            // time.
            panel->mHasClickedSpeedUp = true;
            panel->ShowStep(*step);
        }
    };
    RavloSDKManager::Instance().PlayRewardAd(std::string(Const::AdsValue::ResultSpeedUp), std::move(onPaid));
}

void PanelNewMonster::OnClickObtain()
{
    const Handle<PanelNewMonster> self(this);
    auto onPaid = [self]
    {
        // As with the speed-up, the skin is given whether or not the panel is still there; when it
        // is refused, the buttons stay so the player can still use them.
        if (!GameManager::Instance().Rewards().PayMonsterSkin(PlayerData::Instance()))
        {
            return;
        }
        if (PanelNewMonster* panel = self.Get())
        {
            ShowButton(panel->mBtnObtain, false);
            ShowButton(panel->mBtnSpeedUp, false);
        }
    };
    RavloSDKManager::Instance().PlayRewardAd(std::string(Const::AdsValue::ResultMonster), std::move(onPaid));
}

void PanelNewMonster::OnClickSkip()
{
    if (!PlayerData::Instance().NeedShowBonus())
    {
        GameManager::Instance().ToNext();
    }
    else
    {
        SwitchPanel<PanelNewMonster, PanelBonus>();
    }
}

} // namespace game

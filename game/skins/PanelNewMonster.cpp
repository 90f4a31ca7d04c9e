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
    if (PanelNewMonster* panel = pManager.GetUI<PanelNewMonster>())
    {
        panel->mWinStepDue = true;
        pManager.OpenUI<PanelNewMonster>();
    }
}

void PanelNewMonster::OnOpen()
{
    // Only a won level earns progress: an opening for a picture must leave the record as it is.
    const bool afterWin = std::exchange(mWinStepDue, false);
    PlayerData& player = PlayerData::Instance();
    mNewMonsterSkin = afterWin ? player.NextMonsterSkin() : player.PeekMonsterSkin();
    if (UIAvatarImage* preview = mAVIMonster.Get())
    {
        preview->LoadAvatar(fmt::format(fmt::runtime(Const::Path::MonsterModel),
                                        Const::Path::FormatSkin(mNewMonsterSkin),
                                        CampName(GameManager::PlayerCamp())),
                            kMonsterScale, {0.0f, 0.0f, kMonsterRotationZ});
    }
    mHasClickedSpeedUp = false;
    FillBar(afterWin);
}

void PanelNewMonster::AddProgress()
{
    FillBar(true);
}

void PanelNewMonster::FillBar(bool pSaveStep)
{
    ShowButton(mBtnObtain, false);
    ShowButton(mBtnSpeedUp, false);
    PlayerData& player = PlayerData::Instance();
    const int oldProgress = player.MSkinProgress();
    Image* bar = mImgProgress.Get();
    if (bar != nullptr)
    {
        Tweens::Kill(*bar);
        bar->SetFillAmount(static_cast<float>(oldProgress) * 0.01f);
    }
    if (pSaveStep)
    {
        player.AddMSkinProgress();
    }
    const int newProgress = pSaveStep ? player.MSkinProgress() : player.MSkinProgressAfterStep();
    if (Text* add = mTxtAddPercent.Get())
    {
        const int next = std::min(100 - newProgress, GameConfig::Instance().MonsterSkinProgressDelta);
        add->mText = "+" + std::to_string(next) + "%";
    }
    mHasGet = newProgress == 100;
    mStepSaved = pSaveStep;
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
        UiTweens::FillAmount(*bar, static_cast<float>(newProgress) * 0.01f, kFillSeconds)
            .OnComplete(finalShow);
    }
    else
    {
        finalShow();
    }
    if (Text* percent = mTxtPercent.Get())
    {
        percent->mText = std::to_string(newProgress) + "%";
    }
}

void PanelNewMonster::FinalShow()
{
    const bool obtain = mHasGet;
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
    if (mHasGet && mStepSaved)
    {
        PlayerData::Instance().UnlockNewMonsterSkin(mNewMonsterSkin);
    }
    if (DelayShow* skip = mDSSkipBtn.Get())
    {
        skip->SetDelay(kSkipDelay);
    }
}

void PanelNewMonster::OnClickSpeedUp()
{
    const Handle<PanelNewMonster> self(this);
    auto onPaid = [self]
    {
        if (PanelNewMonster* panel = self.Get())
        {
            panel->mHasClickedSpeedUp = true;
            panel->AddProgress();
        }
        PlayerData::Instance().MarkResultAd();
    };
    RavloSDKManager::Instance().PlayRewardAd(std::string(Const::AdsValue::ResultSpeedUp), std::move(onPaid));
}

void PanelNewMonster::OnClickObtain()
{
    const Handle<PanelNewMonster> self(this);
    auto onPaid = [self, skinID = mNewMonsterSkin]
    {
        if (PanelNewMonster* panel = self.Get())
        {
            ShowButton(panel->mBtnObtain, false);
            ShowButton(panel->mBtnSpeedUp, false);
        }
        PlayerData::Instance().GetNewMonsterSkin(skinID);
        PlayerData::Instance().MarkResultAd();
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

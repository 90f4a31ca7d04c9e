/*
 * Keeps the match countdown and draws the battle's figures. Opening takes a fresh timer unit, and
 * StartTimer stores the two second counts and hooks a one-second tick to it. Each tick goes
 * through CountStep, which lowers the count, redraws it and at zero hands over to DelTimeOver.
 * Closing gives the unit up through DropTimer.
 */
#include "game/panels/PanelGame.h"

#include "battle/timers/TimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/FieldVisitor.h"
#include "game/panels/PanelSupport.h"
#include "storage/LanguageConfig.h"
#include "storage/PlayerData.h"

#include <string>

namespace game
{

using namespace engine;

void PanelGame::Visit(FieldVisitor& pVisitor)
{
    BasePanel::Visit(pVisitor);
    pVisitor.Field("mTxtLevel", mTxtLevel);
    pVisitor.Field("mTxtSeconds", mTxtSeconds);
    pVisitor.Field("mImgTroops", mImgTroops);
    pVisitor.Field("mBtnHome", mBtnHome);
}

void PanelGame::Awake()
{
    WireClick(mBtnHome, *this, &PanelGame::OnClickHome);
}

void PanelGame::OnClickHome()
{
    if (DelHome)
    {
        DelHome();
    }
}

void PanelGame::OnOpen()
{
    if (Text* level = mTxtLevel.Get())
    {
        level->mText = LanguageConfig::Instance().GetText("Level") + " " +
                       std::to_string(PlayerData::Instance().CurrentLevel());
    }
    // A second opening without a close between would otherwise replace a unit that was neither
    // cancelled nor destroyed.
    DropTimer();
    mGameTimer = TimerManager::Instance().CreateTimerUnit();
}

void PanelGame::OnClose()
{
    DropTimer();
}

void PanelGame::StartTimer(int pTotalSeconds, int pLastSeconds)
{
    mTotalSeconds = pTotalSeconds;
    mLastSeconds = pLastSeconds;
    ShowSeconds();
    if (!mGameTimer)
    {
        // Started before the panel was opened: the countdown still needs a unit.
        mGameTimer = TimerManager::Instance().CreateTimerUnit();
    }
    // The tick holds a handle instead of this, so one that arrives after the panel is gone does
    // nothing.
    const Handle<PanelGame> self(this);
    mGameTimer->StartTimer(
        [self]
        {
            if (PanelGame* panel = self.Get())
            {
                panel->CountStep();
            }
        },
        1.0f, pTotalSeconds, false, false);
}

void PanelGame::StopTimer()
{
    if (mGameTimer)
    {
        mGameTimer->CancelTimer();
    }
}

void PanelGame::UpdateTroop(float pPlayerRatio)
{
    if (Image* troops = mImgTroops.Get())
    {
        troops->SetFillAmount(pPlayerRatio);
    }
}

void PanelGame::TimeOver()
{
    if (DelTimeOver)
    {
        DelTimeOver();
    }
}

void PanelGame::ShowSeconds()
{
    Text* seconds = mTxtSeconds.Get();
    if (seconds == nullptr)
    {
        return;
    }
    seconds->GetGameObject().SetActive(true);
    seconds->mText = std::to_string(mTotalSeconds) + "s";
    // The test is strict: with a threshold of 10, 11 seconds show white and 10 already show red.
    seconds->mColor = mLastSeconds < mTotalSeconds ? kNormalColor : kWarningColor;
}

void PanelGame::CountStep()
{
    --mTotalSeconds;
    ShowSeconds();
    if (mTotalSeconds <= 0)
    {
        // Cancelled before TimeOver, so a countdown that DelTimeOver might start is not cancelled
        // straight after.
        if (mGameTimer)
        {
            mGameTimer->CancelTimer();
        }
        TimeOver();
    }
}

void PanelGame::DropTimer()
{
    if (mGameTimer)
    {
        mGameTimer->CancelTimer();
        mGameTimer->Destroy();
        mGameTimer.reset();
    }
}

} // namespace game

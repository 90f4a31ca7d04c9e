/*
 * Once a frame Update looks for the screen that is waiting and hands its panel and button to
 * Answer, which presses the button at most once per opening. mAnswered carries that memory between
 * frames: Answer sets it, and Update clears it once the panel has closed. Begin puts the component
 * on a persistent object.
 */
#include "game/autoplay/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/uikit/Button.h"
#include "game/home/PanelMain.h"
#include "game/panels/PanelBonus.h"
#include "game/panels/PanelLose.h"
#include "game/panels/PanelWin.h"
#include "game/skins/PanelNewMonster.h"
#include "ui/UIManager.h"

namespace game
{

void AutoPlayer::Begin()
{
    if (engine::InstanceSlot<AutoPlayer>::Peek() == nullptr)
    {
        engine::FindOrCreatePersistent<AutoPlayer>("AutoPlayer");
    }
}

bool AutoPlayer::Answer(BasePanel* pPanel, engine::Button* pButton)
{
    // A refusal returns false, so Update goes on to the next panel type in the same frame.
    if (pPanel == nullptr || !pPanel->IsOpened() || mAnswered.Get() == pPanel)
    {
        return false;
    }
    // A button that is not ready leaves mAnswered untouched, so the same panel is tried again on
    // the next frame.
    if (pButton == nullptr || !pButton->IsActiveAndEnabled() || !pButton->IsInteractable())
    {
        return false;
    }
    // Marked before the press, so a call for the same panel from inside Click would already be
    // refused.
    mAnswered = pPanel;
    pButton->Click();
    return true;
}

void AutoPlayer::Update()
{
    // A closed panel opens afresh and is answered again; one still open waits for what the press began.
    if (const BasePanel* answered = mAnswered.Get(); answered != nullptr && !answered->IsOpened())
    {
        mAnswered = nullptr;
    }
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        return;
    }
    // The newest screen first: a panel opened over another is the one waiting for an answer.
    if (auto* panel = ui->GetUI<PanelNewMonster>(); panel != nullptr && Answer(panel, panel->mBtnSkip.Get()))
    {
        return;
    }
    if (auto* panel = ui->GetUI<PanelBonus>(); panel != nullptr && Answer(panel, panel->mBtnSkip.Get()))
    {
        return;
    }
    if (auto* panel = ui->GetUI<PanelWin>(); panel != nullptr && Answer(panel, panel->mBtnSkip.Get()))
    {
        return;
    }
    if (auto* panel = ui->GetUI<PanelLose>(); panel != nullptr && Answer(panel, panel->mBtnRetry.Get()))
    {
        return;
    }
    if (auto* panel = ui->GetUI<PanelMain>(); panel != nullptr)
    {
        Answer(panel, panel->mBtnPlay.Get());
    }
}

} // namespace game

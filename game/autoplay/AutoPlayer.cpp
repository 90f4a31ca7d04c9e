/*
 * Moves the menus along by checking the panels in a fixed order each frame and clicking the button
 * of the first one that accepts a press. A successful press ends the frame's work, so at most one
 * button is clicked per update. An open panel whose button cannot be pressed yet does not end the
 * search; the panels after it are still tried.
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

bool AutoPlayer::Press(engine::Button* pButton)
{
    if (pButton == nullptr || !pButton->IsActiveAndEnabled() || !pButton->IsInteractable())
    {
        return false;
    }
    pButton->Click();
    return true;
}

void AutoPlayer::Update()
{
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        return;
    }
    // The newest screen first: a panel opened over another is the one waiting for an answer.
    if (auto* panel = ui->GetUI<PanelNewMonster>();
        panel != nullptr && panel->IsOpened() && Press(panel->mBtnSkip.Get()))
    {
        return;
    }
    if (auto* panel = ui->GetUI<PanelBonus>();
        panel != nullptr && panel->IsOpened() && Press(panel->mBtnSkip.Get()))
    {
        return;
    }
    if (auto* panel = ui->GetUI<PanelWin>();
        panel != nullptr && panel->IsOpened() && Press(panel->mBtnSkip.Get()))
    {
        return;
    }
    if (auto* panel = ui->GetUI<PanelLose>();
        panel != nullptr && panel->IsOpened() && Press(panel->mBtnRetry.Get()))
    {
        return;
    }
    // Play comes last, so it is pressed only when none of the panels above took a press this
    // frame.
    if (auto* panel = ui->GetUI<PanelMain>(); panel != nullptr && panel->IsOpened())
    {
        Press(panel->mBtnPlay.Get());
    }
}

} // namespace game

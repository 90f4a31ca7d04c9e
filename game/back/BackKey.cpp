/*
 * Turns the Escape key into one action per press, tried in a fixed order. Press first finds the
 * top opened panel that counts as a screen; a PanelLeave is answered with "stay", and another
 * panel is closed or simply swallows the key. Only with no such panel open does a running match
 * get PanelLeave.
 */
#include "game/back/BackKey.h"

#include "battle/hud/PanelHUD.h"
#include "engine/input/Input.h"
#include "game/controllers/GameLogic.h"
#include "game/flow/GameManager.h"
#include "game/panels/PanelGame.h"
#include "game/panels/PanelLeave.h"
#include "game/panels/PanelTopBar.h"
#include "publisher/RavloSDKManager.h"
#include "ui/PanelTips.h"
#include "ui/UIManager.h"

#include <vector>

namespace game
{

void BackKey::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
    {
        Press();
    }
}

void BackKey::Press()
{
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr ||
        (RavloSingleton<RavloSDKManager>::HasInstance() && RavloSDKManager::Instance().IsShowingAd()))
    {
        return;
    }
    // The top panel that is a screen of its own: the fort labels, the match panel, the top bar and tips
    // stay open under the others.
    BasePanel* top = nullptr;
    const std::vector<BasePanel*> opened = ui->OpenedPanels();
    // Walked from the back, so the last entry counts as the top. With PanelTopBar, PanelGame and
    // PanelLeave in the list, PanelLeave is taken; with only the first two, top stays null.
    for (auto it = opened.rbegin(); it != opened.rend(); ++it)
    {
        if (dynamic_cast<PanelHUD*>(*it) == nullptr && dynamic_cast<PanelGame*>(*it) == nullptr &&
            dynamic_cast<PanelTopBar*>(*it) == nullptr && dynamic_cast<PanelTips*>(*it) == nullptr)
        {
            top = *it;
            break;
        }
    }
    // Tested before mCloseOnBack, so the leave panel goes through its own handler. A null top
    // casts to null and falls through.
    if (auto* leave = dynamic_cast<PanelLeave*>(top))
    {
        leave->OnClickStay();
        return;
    }
    if (top != nullptr)
    {
        if (top->mCloseOnBack)
        {
            ui->CloseUI(*top);
        }
        // The press is used up even when the panel stays open, so PanelLeave is not opened over
        // it.
        return;
    }
    const auto* logic = dynamic_cast<const GameLogic*>(GameManager::Instance().CurrentGame());
    if (logic != nullptr && !logic->mIsOver)
    {
        ui->OpenUI<PanelLeave>();
    }
}

} // namespace game

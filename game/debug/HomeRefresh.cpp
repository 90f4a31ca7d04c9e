/*
 * Redraws the home panel and the home map on request, looking each one up at the moment of the
 * call and quietly doing nothing when it is not there.
 */
#include "game/debug/HomeRefresh.h"

#include "game/flow/GameManager.h"
#include "game/home/MainLogic.h"
#include "game/home/PanelMain.h"
#include "ui/UIManager.h"

namespace game
{

void RefreshHomePanel()
{
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        return;
    }
    if (PanelMain* panel = ui->GetUI<PanelMain>(); panel != nullptr && panel->IsOpened())
    {
        panel->Refresh();
    }
}

void RefreshHomeMap(int pMapId)
{
    if (auto* main = dynamic_cast<MainLogic*>(GameManager::Instance().CurrentMain()))
    {
        main->RefreshMap(pMapId);
    }
}

} // namespace game

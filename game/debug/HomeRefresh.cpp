#include "game/debug/HomeRefresh.h"

#include "battle/game/GameManager.h"
#include "game/home/MainLogic.h"
#include "game/home/PanelMain.h"
#include "ui/UIManager.h"

namespace game
{

namespace
{

// The home screen gains Refresh and RefreshMap with its level display and models; until a build has
// them there is nothing on it that shows the level, the map or the skins, so there is nothing to redo.
template <class TPanel> void CallRefresh(TPanel& pPanel)
{
    if constexpr (requires { pPanel.Refresh(); })
    {
        pPanel.Refresh();
    }
}

template <class TMain> void CallRefreshMap(TMain& pMain, int pMapId)
{
    if constexpr (requires { pMain.RefreshMap(pMapId); })
    {
        pMain.RefreshMap(pMapId);
    }
    else
    {
        (void)pMain;
        (void)pMapId;
    }
}

} // namespace

void RefreshHomePanel()
{
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        return;
    }
    if (PanelMain* panel = ui->GetUI<PanelMain>(); panel != nullptr && panel->IsOpened())
    {
        CallRefresh(*panel);
    }
}

void RefreshHomeMap(int pMapId)
{
    if (auto* main = dynamic_cast<MainLogic*>(GameManager::Instance().CurrentMain()))
    {
        CallRefreshMap(*main, pMapId);
    }
}

} // namespace game

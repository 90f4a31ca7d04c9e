#include "game/home/MainLogic.h"

#include "battle/game/GameManager.h"
#include "game/home/PanelMain.h"
#include "game/panels/PanelTopBar.h"
#include "ui/UIManager.h"
#include "ui/audio/AudioManager.h"

namespace game
{

void MainLogic::Start()
{
    GameManager& manager = GameManager::Instance();
    manager.SetGame(nullptr);
    manager.SetMain(this);
    if (UIManager* ui = UIManager::Instance())
    {
        ui->OpenUI<PanelMain>();
        if (PanelTopBar* topBar = ui->OpenUI<PanelTopBar>())
        {
            topBar->ShowSettings(true);
        }
    }
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlayBGMusic(SoundType::Music_Background, 1.0f);
    }
}

} // namespace game

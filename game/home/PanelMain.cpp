/*
 * Binds the play button from the prefab's fields and passes its click on to the game manager.
 */
#include "game/home/PanelMain.h"

#include "battle/game/GameManager.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/Button.h"

namespace game
{

void PanelMain::Visit(engine::FieldVisitor& pVisitor)
{
    BasePanel::Visit(pVisitor);
    pVisitor.Field("mBtnPlay", mBtnPlay);
}

void PanelMain::Awake()
{
    if (mBtnPlay)
    {
        // The listener tests this handle, so a click that outlives the panel does nothing.
        const engine::Handle<PanelMain> self(this);
        mBtnPlay->mOnClick.AddListener(
            [self]
            {
                if (self)
                {
                    self->OnPlay();
                }
            });
    }
}

void PanelMain::OnPlay()
{
    GameManager::Instance().LoadGame();
}

} // namespace game

#pragma once
/// PanelMain: the home screen's panel. Today it holds the play button, which starts the battle of the
/// current level; the map, level dots and skins join it with the home screen.

#include "engine/core/Handle.h"
#include "ui/BasePanel.h"

namespace engine
{
class Button;
}

namespace game
{

class PanelMain : public BasePanel
{
    ENGINE_COMPONENT(PanelMain)
public:
    /// Starts the battle.
    engine::Handle<engine::Button> mBtnPlay;

    /// Called by prefab loading and cloning: mBtnPlay.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// When the panel first becomes active: wires the play button.
    void Awake() override;
    /// The play button: GameManager.LoadGame.
    void OnPlay();
};

} // namespace game

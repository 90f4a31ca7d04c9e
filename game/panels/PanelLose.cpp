#include "game/panels/PanelLose.h"

#include "engine/resources/FieldVisitor.h"
#include "game/flow/GameManager.h"
#include "game/panels/PanelSupport.h"

namespace game
{

using namespace engine;

void PanelLose::Visit(FieldVisitor& pVisitor)
{
    BasePanel::Visit(pVisitor);
    pVisitor.Field("mBtnRetry", mBtnRetry);
    pVisitor.Field("mBtnHome", mBtnHome);
}

void PanelLose::Awake()
{
    WireClick(mBtnRetry, *this, &PanelLose::OnClickRetry);
    WireClick(mBtnHome, *this, &PanelLose::OnClickHome);
}

void PanelLose::OnClickRetry()
{
    GameManager::Instance().ToNext();
}

void PanelLose::OnClickHome()
{
    GameManager::Instance().ToHome();
}

} // namespace game

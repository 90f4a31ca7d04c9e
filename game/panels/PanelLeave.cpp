/*
 * Freezes the match while the player decides whether to leave. OnOpen saves the time scale and
 * sets it to 0, and OnClose puts it back, so both buttons close the panel to get time running
 * again.
 */
#include "game/panels/PanelLeave.h"

#include "engine/core/Time.h"
#include "engine/resources/FieldVisitor.h"
#include "game/controllers/GameLogic.h"
#include "game/flow/GameManager.h"
#include "game/panels/PanelSupport.h"
#include "ui/UIManager.h"

namespace game
{

using namespace engine;

void PanelLeave::Visit(FieldVisitor& pVisitor)
{
    BasePanel::Visit(pVisitor);
    pVisitor.Field("mBtnLeave", mBtnLeave);
    pVisitor.Field("mBtnStay", mBtnStay);
}

void PanelLeave::Awake()
{
    WireClick(mBtnLeave, *this, &PanelLeave::OnClickLeave);
    WireClick(mBtnStay, *this, &PanelLeave::OnClickStay);
}

void PanelLeave::OnOpen()
{
    // Saved rather than assumed to be 1, so a match at 0.5 resumes at 0.5. Opens and closes must
    // pair up: a second open would save the 0.
    mScaleBefore = Time::TimeScale();
    Time::SetTimeScale(0.0f);
}

void PanelLeave::OnClose()
{
    Time::SetTimeScale(mScaleBefore);
}

void PanelLeave::OnClickLeave()
{
    // The home scene's load comes at the end of the frame; the time scale must not stay frozen there.
    if (UIManager* ui = UIManager::Instance())
    {
        ui->CloseUI<PanelLeave>();
    }
    // With no battle controller registered, as after MainLogic::Start, the cast gives null and the
    // manager goes home directly.
    if (auto* logic = dynamic_cast<GameLogic*>(GameManager::Instance().CurrentGame()))
    {
        logic->ToHome();
    }
    else
    {
        GameManager::Instance().ToHome();
    }
}

void PanelLeave::OnClickStay()
{
    if (UIManager* ui = UIManager::Instance())
    {
        ui->CloseUI<PanelLeave>();
    }
}

} // namespace game

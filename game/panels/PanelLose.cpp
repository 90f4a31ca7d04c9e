/*
 * Shows why a match was lost and passes the two buttons on to GameManager, to play again or go
 * home.
 */
#include "game/panels/PanelLose.h"

#include "engine/resources/FieldVisitor.h"
#include "game/flow/GameManager.h"
#include "game/panels/PanelSupport.h"
#include "storage/LanguageConfig.h"

namespace game
{

using namespace engine;

std::string_view PanelLose::ReasonKey(LoseReason pReason)
{
    // Every reason other than TimeUp gets the forts text, so a new LoseReason needs its own case
    // here.
    return pReason == LoseReason::TimeUp ? "LoseTimeUp" : "LoseFortsFell";
}

void PanelLose::Visit(FieldVisitor& pVisitor)
{
    BasePanel::Visit(pVisitor);
    pVisitor.Field("mTxtReason", mTxtReason);
    pVisitor.Field("mBtnRetry", mBtnRetry);
    pVisitor.Field("mBtnHome", mBtnHome);
}

void PanelLose::Awake()
{
    WireClick(mBtnRetry, *this, &PanelLose::OnClickRetry);
    WireClick(mBtnHome, *this, &PanelLose::OnClickHome);
}

void PanelLose::ShowReason(LoseReason pReason)
{
    // Nothing else here sets this line, so each loss has to call ShowReason or the previous text
    // stays.
    if (Text* reason = mTxtReason.Get())
    {
        reason->mText = LanguageConfig::Instance().GetText(ReasonKey(pReason));
    }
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

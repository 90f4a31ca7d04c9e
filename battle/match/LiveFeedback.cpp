/*
 * Forwards each feedback call to the service that carries it out and keeps no state of its own.
 */
#include "battle/match/LiveFeedback.h"

#include "battle/audio/BattleSounds.h"
#include "battle/hud/PanelHUD.h"
#include "publisher/RavloSDKManager.h"
#include "publisher/VibrateManager.h"
#include "storage/Const.h"
#include "storage/PlayerData.h"
#include "ui/UIManager.h"

#include <string>

namespace game
{

void LiveFeedback::Vibrate(VibrateType pType, float pIntensity)
{
    VibrateManager::Instance().Vibrate(pType, pIntensity);
}

void LiveFeedback::Shake()
{
    VibrateManager::Instance().Shake();
}

void LiveFeedback::PlaySound(SoundType pType)
{
    BattleSounds::Play(pType);
}

HUDFort* LiveFeedback::ShowFortLabel(engine::Transform& pFort)
{
    UIManager* ui = UIManager::Instance();
    PanelHUD* panel = ui != nullptr ? ui->GetUI<PanelHUD>() : nullptr;
    // Either the UI manager or the panel may be absent; both cases give null, so callers must
    // check the label before using it.
    return panel != nullptr ? panel->ShowHUDFort(pFort, 0.0f) : nullptr;
}

void LiveFeedback::LogLevelEvent(std::string_view pEvent)
{
    // The level is read at the moment of the call, so an event logged after the level has advanced
    // carries the new number.
    RavloSDKManager::Instance().LogEventByUmeng(std::string(pEvent), std::string(Const::AdsKey::Level),
                                                std::to_string(PlayerData::Instance().CurrentLevel()));
}

} // namespace game

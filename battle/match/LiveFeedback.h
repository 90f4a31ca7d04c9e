#pragma once
/// LiveFeedback: the match's feedback on the program's own services: the battle's sounds, the vibration
/// switch, the HUD panel of the scene and the publisher's analytics.

#include "battle/match/MatchFeedback.h"

namespace game
{

class LiveFeedback final : public MatchFeedback
{
public:
    void Vibrate(VibrateType pType, float pIntensity) override;
    void Shake() override;
    void PlaySound(SoundType pType) override;
    HUDFort* ShowFortLabel(engine::Transform& pFort) override;
    void LogLevelEvent(std::string_view pEvent) override;
};

} // namespace game

#pragma once
/// MatchFeedback: what the match tells the person playing it, through one door: sounds, vibration, the
/// forts' labels on the HUD and the analytics events of the level. The match is handed one at its start;
/// tests hand in one that only records what it was told.

#include "publisher/VibrateType.h"
#include "ui/audio/SoundType.h"

#include <string_view>

namespace engine
{
class Transform;
}

namespace game
{

class HUDFort;

class MatchFeedback
{
public:
    virtual ~MatchFeedback() = default;

    /// A haptic tick of pType at pIntensity (touches, selections).
    virtual void Vibrate(VibrateType pType, float pIntensity) = 0;
    /// The device's refusal shake (a dig that cannot be ordered).
    virtual void Shake() = 0;
    /// A sound of the match, spaced as the battle's sounds are.
    virtual void PlaySound(SoundType pType) = 0;
    /// A label that follows pFort on the HUD, or null when the scene shows none.
    virtual HUDFort* ShowFortLabel(engine::Transform& pFort) = 0;
    /// An analytics event pEvent keyed by the player's current level.
    virtual void LogLevelEvent(std::string_view pEvent) = 0;
};

} // namespace game

#pragma once
/// VibrateManager: the switchable door to haptic feedback (touches, digging, hits).

#include "publisher/VibrateType.h"

namespace game
{

class VibrateManager
{
public:
    /// Made by Instance: takes the stored vibration switch, and follows it whenever it is stored anew.
    VibrateManager();

    /// The single instance, made on first use; a new engine gets a new one, with the stored switch.
    static VibrateManager& Instance();

    /// Called by touches, digging and hits; vibrates through NativeTool when vibration is on.
    void Vibrate(VibrateType pType, float pIntensity);
    /// Called when a dig is refused; the device's default vibration when vibration is on.
    void Shake();
    /// Called by the settings panel and on a change of the stored switch; applies from the next call on.
    void SetVibrateOn(bool pIsOn) { mIsVibrateOn = pIsOn; }
    /// Whether vibration is on.
    bool IsVibrateOn() const { return mIsVibrateOn; }

    /// Length of the device's default vibration in milliseconds.
    static constexpr int DefaultVibrationMilliseconds = 400;

private:
    bool mIsVibrateOn = true;
};

} // namespace game

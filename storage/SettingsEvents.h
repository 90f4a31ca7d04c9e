#pragma once
/// SettingsEvents: who hears that a stored switch changed. The sound and vibration services sit above
/// storage, so they assign these hooks themselves when they start; storage does not depend on them. Each
/// hook holds one listener (assigning replaces it) and is skipped when not set.

#include "storage/SettingKey.h"

#include <functional>

namespace game
{

struct SettingsEvents
{
    /// Heard after Settings stored a new value of Toggle_Sound, with that value.
    std::function<void(bool)> DelSoundSwitched;
    /// Heard after Settings stored a new value of Toggle_Vibrate, with that value.
    std::function<void(bool)> DelVibrateSwitched;

    /// The hooks of the current engine.
    static SettingsEvents& Current();

    /// Called by Settings after pKey was stored as a different boolean: runs the hook of that key, if set.
    void Switched(SettingKey pKey, bool pOn) const;
};

} // namespace game

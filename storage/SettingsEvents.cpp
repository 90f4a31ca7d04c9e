/*
 * Passes a changed switch to its key's hook, kept per engine.
 */
#include "storage/SettingsEvents.h"

#include "engine/core/Engine.h"

namespace game
{

SettingsEvents& SettingsEvents::Current()
{
    return engine::Engine::Get().State<SettingsEvents>();
}

void SettingsEvents::Switched(SettingKey pKey, bool pOn) const
{
    const std::function<void(bool)>& hook =
        pKey == SettingKey::Toggle_Sound ? DelSoundSwitched : DelVibrateSwitched;
    // Guide_FirstMatchDone also selects the vibration hook above, so the key is tested again here.
    if ((pKey == SettingKey::Toggle_Sound || pKey == SettingKey::Toggle_Vibrate) && hook)
    {
        hook(pOn);
    }
}

} // namespace game

/*
 * Gates both kinds of vibration behind one cached flag, which starts from the stored setting and
 * is then kept current by the settings hook, so a vibration request does not read the settings
 * itself.
 */
#include "publisher/VibrateManager.h"

#include "engine/core/Engine.h"
#include "publisher/NativeTool.h"
#include "storage/Settings.h"
#include "storage/SettingsEvents.h"

#include <memory>

namespace game
{

VibrateManager::VibrateManager() : mIsVibrateOn(Settings::Instance().GetBool(SettingKey::Toggle_Vibrate))
{
    // Through Instance, not this: the hook may outlive the manager while the engine shuts down.
    SettingsEvents::Current().DelVibrateSwitched = [](bool pOn)
    { VibrateManager::Instance().SetVibrateOn(pOn); };
}

VibrateManager& VibrateManager::Instance()
{
    return engine::Engine::Get().State<VibrateManager>();
}

void VibrateManager::Vibrate(VibrateType pType, float pIntensity)
{
    if (mIsVibrateOn)
    {
        // The enum's number is passed on, so renumbering VibrateType changes what NativeTool
        // receives.
        NativeTool::Shake(static_cast<int>(pType), pIntensity);
    }
}

void VibrateManager::Shake()
{
    if (mIsVibrateOn)
    {
        engine::Engine::Get().GetDevice().Vibrate(DefaultVibrationMilliseconds);
    }
}

} // namespace game

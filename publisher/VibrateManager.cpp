/*
 * Both ways to vibrate check mIsVibrateOn of the engine's single instance first, so a call while
 * vibration is off does nothing and is not made up for later.
 */
#include "publisher/VibrateManager.h"

#include "engine/core/Engine.h"
#include "publisher/NativeTool.h"

#include <memory>

namespace game
{

VibrateManager& VibrateManager::Instance()
{
    return engine::Engine::Get().State<VibrateManager>();
}

void VibrateManager::Vibrate(VibrateType pType, float pIntensity)
{
    if (mIsVibrateOn)
    {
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

#include "publisher/VibrateManager.h"

#include "engine/core/Engine.h"
#include "publisher/NativeTool.h"
#include "storage/EngineBinding.h"

#include <memory>

namespace game
{

VibrateManager& VibrateManager::Instance()
{
    static std::unique_ptr<VibrateManager> instance;
    static EngineBinding binding;
    if (!instance || (engine::Engine::HasCurrent() && !binding.IsCurrent()))
    {
        instance = std::make_unique<VibrateManager>();
        if (engine::Engine::HasCurrent())
        {
            binding.BindToCurrent();
        }
    }
    return *instance;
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

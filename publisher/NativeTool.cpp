/*
 * Turns a vibration type and intensity into a duration and passes it to the plug-in, whose pointer
 * is cached in the current engine's state.
 */
#include "publisher/NativeTool.h"

#include "engine/core/Engine.h"
#include "publisher/backends/NativeVibrationPlugin.h"

namespace game
{

std::int64_t NativeTool::DurationMilliseconds(int pType, float pIntensity)
{
    // Only the intensity part is truncated; type 2 at 0.5 gives 15 + 80 = 95.
    return static_cast<std::int64_t>(static_cast<float>(pType + 1) * pIntensity * 10.0f) +
           static_cast<std::int64_t>(pType) * pType * 20;
}

void NativeTool::Shake(int pType, float pIntensity)
{
    const std::int64_t milliseconds = DurationMilliseconds(pType, pIntensity);
    BridgeState& state = State();
    if (state.mInstance == nullptr)
    {
        state.mInstance = &NativeVibrationPlugin::GetInstance();
    }
    state.mInstance->Shake(milliseconds);
}

NativeTool::BridgeState& NativeTool::State()
{
    return engine::Engine::Get().State<BridgeState>();
}

} // namespace game

/*
 * Turns a 64-bit vibration request into the int call of the current engine's device, ignoring
 * requests without a positive length or an engine.
 */
#include "publisher/backends/NativeVibrationPlugin.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <limits>

namespace game
{

NativeVibrationPlugin& NativeVibrationPlugin::GetInstance()
{
    return engine::Engine::Get().State<NativeVibrationPlugin>();
}

void NativeVibrationPlugin::Shake(std::int64_t pMilliseconds)
{
    if (pMilliseconds <= 0 || !engine::Engine::HasCurrent())
    {
        return;
    }
    // Clamped before the cast: with a 32-bit int, 3000000000 becomes 2147483647 instead of a
    // negative length.
    const std::int64_t capped = std::min<std::int64_t>(pMilliseconds, std::numeric_limits<int>::max());
    engine::Engine::Get().GetDevice().Vibrate(static_cast<int>(capped));
}

} // namespace game

#pragma once
/// VibrateType: the strengths of haptic feedback.

#include <cstdint>

namespace game
{

/// Passed to VibrateManager::Vibrate; the value also enters the duration formula of NativeTool.
enum class VibrateType : std::int32_t
{
    Light = 0,
    Medium = 1,
    Heavy = 2,
};

} // namespace game

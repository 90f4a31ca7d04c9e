#pragma once
/// NativeTool: the bridge to the native vibration plug-in "doz.ezazovudaz.NativeTool".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game
{

class NativeVibrationPlugin;

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer.
class NativeTool
{
public:
    /// Called by VibrateManager; asks the plug-in for truncate((pType + 1) x pIntensity x 10) + pType x pType
    /// x 20 milliseconds (Heavy at 0.5: 95 ms), fetching the plug-in singleton on first use.
    static void Shake(int pType, float pIntensity);
    /// The duration Shake asks for, in milliseconds.
    static std::int64_t DurationMilliseconds(int pType, float pIntensity);

    /// The plug-in class the bridge talks to.
    static constexpr std::string_view javaObj = "doz.ezazovudaz.NativeTool";

private:
    /// What the bridge keeps for the current engine.
    struct BridgeState
    {
        NativeVibrationPlugin* mInstance = nullptr; // the plug-in's singleton, owned by the engine's state
        std::function<void(const std::string&)> mShareResultDel;
    };
    static BridgeState& State();
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

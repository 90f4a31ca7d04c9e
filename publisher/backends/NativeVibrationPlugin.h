#pragma once
/// NativeVibrationPlugin: the local stand-in for the Android vibration plug-in; it vibrates the engine's
/// device.

#include <cstdint>

namespace game
{

class NativeVibrationPlugin
{
public:
    /// The plug-in's single instance for the current engine; the same object on every call.
    static NativeVibrationPlugin& GetInstance();

    /// Called by NativeTool; vibrates the current engine's device for pMilliseconds (nothing for 0 or less,
    /// longer requests are capped to the device's range).
    void Shake(std::int64_t pMilliseconds);
};

} // namespace game

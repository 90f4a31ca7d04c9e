#include "publisher/NativeTool.h"

#include "publisher/backends/NativeVibrationPlugin.h"

namespace game
{

std::int64_t NativeTool::DurationMilliseconds(int pType, float pIntensity)
{
    return static_cast<std::int64_t>(static_cast<float>(pType + 1) * pIntensity * 10.0f) +
           static_cast<std::int64_t>(pType) * pType * 20;
}

void NativeTool::Shake(int pType, float pIntensity)
{
    const std::int64_t milliseconds = DurationMilliseconds(pType, pIntensity);
    if (mInstance == nullptr)
    {
        mInstance = &NativeVibrationPlugin::GetInstance();
    }
    mInstance->Shake(milliseconds);
}

} // namespace game

/*
 * Turns SDL's performance counter into the length of each frame in seconds, with mLast keeping the
 * previous call's reading and zero meaning there was none.
 */
#include "engine/backends/SdlFrameClock.h"

#include <SDL2/SDL_timer.h>

#include <algorithm>

namespace engine
{

SdlFrameClock::SdlFrameClock(bool pPace) : mPace(pPace) {}

float SdlFrameClock::Limit(double pSeconds)
{
    return static_cast<float>(std::clamp(pSeconds, 0.0, static_cast<double>(kMaxStep)));
}

float SdlFrameClock::BeginFrame(int pTargetFrameRate)
{
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (mLast == 0)
    {
        mLast = now;
        return kFirstStep;
    }
    if (mPace && pTargetFrameRate > 0)
    {
        const double frame = 1.0 / pTargetFrameRate;
        const double elapsed = static_cast<double>(now - mLast) / frequency;
        if (elapsed < frame)
        {
            // The cast drops part milliseconds: at 60 frames per second with 10 ms gone, 6.67 ms
            // remain and the delay is 6. The counter is read again so that the step includes the
            // real wait.
            SDL_Delay(static_cast<Uint32>((frame - elapsed) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
    }
    const double seconds = static_cast<double>(now - mLast) / frequency;
    mLast = now;
    return Limit(seconds);
}

} // namespace engine

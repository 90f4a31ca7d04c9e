/*
 * Static access to the time values held by the current engine, so each call needs an engine to be
 * current and nothing is stored here.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine
{

float Time::DeltaTime()
{
    return Engine::Get().GetTime().mDeltaTime;
}
float Time::UnscaledDeltaTime()
{
    return Engine::Get().GetTime().mUnscaledDeltaTime;
}
float Time::TimeScale()
{
    return Engine::Get().GetTime().mTimeScale;
}
void Time::SetTimeScale(float pScale)
{
    // Negative scales become zero, so -0.5 stores 0; there is no upper limit.
    Engine::Get().GetTime().mTimeScale = std::max(0.0f, pScale);
}
double Time::TimeSinceStart()
{
    return Engine::Get().GetTime().mTime;
}
double Time::UnscaledTime()
{
    return Engine::Get().GetTime().mUnscaledTime;
}
long Time::FrameCount()
{
    return Engine::Get().GetTime().mFrameCount;
}
int Time::TargetFrameRate()
{
    return Engine::Get().GetTime().mTargetFrameRate;
}
void Time::SetTargetFrameRate(int pFramesPerSecond)
{
    Engine::Get().GetTime().mTargetFrameRate = pFramesPerSecond;
}

} // namespace engine

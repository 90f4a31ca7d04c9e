#pragma once
/// Frame time as game code reads it: scaled and unscaled deltas, the global time scale and the clocks.

namespace engine
{

/// Per-engine time state, advanced once per frame.
struct TimeState
{
    float mDeltaTime = 0.0f;
    float mUnscaledDeltaTime = 0.0f;
    float mTimeScale = 1.0f;
    double mTime = 0.0;
    double mUnscaledTime = 0.0;
    long mFrameCount = 0;
    int mTargetFrameRate = 60;
};

/// Static access to the current engine's time.
class Time
{
public:
    /// Scaled seconds since the last frame (0 while the time scale is 0).
    static float DeltaTime();
    /// Real seconds since the last frame, whatever the time scale.
    static float UnscaledDeltaTime();
    /// Global time scale; 0 pauses everything that counts scaled time.
    static float TimeScale();
    /// Sets the global time scale (negative values count as 0); applies from the next frame.
    static void SetTimeScale(float pScale);
    /// Scaled seconds since start.
    static double TimeSinceStart();
    /// Unscaled seconds since start.
    static double UnscaledTime();
    /// Number of the current frame; the first frame is 1.
    static long FrameCount();
    /// Frame-rate target the real-time clock paces to.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int pFramesPerSecond);
};

} // namespace engine

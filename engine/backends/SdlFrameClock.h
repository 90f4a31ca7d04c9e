#pragma once
/// SdlFrameClock: real frame time for windowed runs, from SDL's performance counter. A frame never counts
/// for more than kMaxStep: after the program was paused (a debugger, a window being dragged, a phone
/// sending the game to the background) the game carries on instead of jumping ahead.

#include "engine/core/Clock.h"

#include <cstdint>

namespace engine
{

class SdlFrameClock final : public IFrameClock
{
public:
    /// Longest frame the game is told about, in seconds.
    static constexpr float kMaxStep = 0.1f;
    /// Time of the first frame, which has no previous frame to measure from.
    static constexpr float kFirstStep = 1.0f / 60.0f;

    /// With pPace the clock waits out the rest of each frame at the target frame rate itself (for a
    /// window whose presenting does not wait for the display).
    explicit SdlFrameClock(bool pPace);

    /// Called at the start of each frame: the real seconds since the previous call, limited to kMaxStep.
    float BeginFrame(int pTargetFrameRate) override;

    /// pSeconds limited to 0..kMaxStep.
    static float Limit(double pSeconds);

private:
    bool mPace;
    std::uint64_t mLast = 0;
};

} // namespace engine

#pragma once
/// Frame clocks: where a frame's real elapsed time comes from.

namespace engine
{

class IFrameClock
{
public:
    virtual ~IFrameClock() = default;
    /// Called at the start of each frame; returns the real seconds since the previous frame.
    virtual float BeginFrame(int pTargetFrameRate) = 0;
};

/// A fixed time step for headless runs, tests and simulations: every frame lasts exactly mStep.
class FixedStepClock final : public IFrameClock
{
public:
    explicit FixedStepClock(float pStep = 1.0f / 60.0f) : mStep(pStep) {}
    float BeginFrame(int pTargetFrameRate) override
    {
        (void)pTargetFrameRate;
        return mStep;
    }
    void SetStep(float pStep) { mStep = pStep; }

private:
    float mStep;
};

} // namespace engine

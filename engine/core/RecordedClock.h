#pragma once
/// Frame clocks for recorded runs: ClockTap tells the step of each frame that did not last the fixed step,
/// and StepListClock plays such a list back, every other frame lasting the fixed step. A window run's
/// real frame times so become a replay's frame times.

#include "engine/core/Clock.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine
{

/// The step of a frame that no list names.
constexpr float kFixedStep = 1.0f / 60.0f;

class ClockTap final : public IFrameClock
{
public:
    using StepDel = std::function<void(long pFrame, float pSeconds)>;

    ClockTap(std::unique_ptr<IFrameClock> pInner, StepDel pDelStep)
        : mInner(std::move(pInner)), mDelStep(std::move(pDelStep))
    {
    }

    float BeginFrame(int pTargetFrameRate) override
    {
        const float seconds = mInner->BeginFrame(pTargetFrameRate);
        ++mFrame;
        if (seconds != kFixedStep && mDelStep)
        {
            mDelStep(mFrame, seconds);
        }
        return seconds;
    }

private:
    std::unique_ptr<IFrameClock> mInner;
    StepDel mDelStep;
    long mFrame = 0;
};

class StepListClock final : public IFrameClock
{
public:
    /// pSteps: frame (first frame 1) and its step, in increasing frame order.
    explicit StepListClock(std::vector<std::pair<long, float>> pSteps) : mSteps(std::move(pSteps)) {}

    float BeginFrame(int pTargetFrameRate) override
    {
        (void)pTargetFrameRate;
        ++mFrame;
        while (mNext < mSteps.size() && mSteps[mNext].first < mFrame)
        {
            ++mNext;
        }
        if (mNext < mSteps.size() && mSteps[mNext].first == mFrame)
        {
            return mSteps[mNext++].second;
        }
        return kFixedStep;
    }

private:
    std::vector<std::pair<long, float>> mSteps;
    std::size_t mNext = 0;
    long mFrame = 0;
};

} // namespace engine

#pragma once
/// PointerFeed: pointer events that program code plays as the primary pointer, as a hand on the screen
/// would (a player bot). Events added during a frame reach the pointer at the next frame's input stage,
/// one edge a frame, as a device's do (PointerQueue). FedInput puts a feed over the run's own input source.

#include "engine/input/Input.h"
#include "engine/input/PointerQueue.h"
#include "engine/math/Math.h"

#include <memory>

namespace engine
{

class PointerFeed
{
public:
    /// The pointer goes down at pScreen (pixels, origin bottom-left).
    void Press(Vector2 pScreen) { mQueue.Add(PointerQueue::Kind::Press, pScreen); }
    /// The pointer moves to pScreen.
    void Move(Vector2 pScreen) { mQueue.Add(PointerQueue::Kind::Move, pScreen); }
    /// The pointer goes up at pScreen.
    void Release(Vector2 pScreen) { mQueue.Add(PointerQueue::Kind::Release, pScreen); }

    /// Called at the input stage after the run's own source: applies the queued events of this frame.
    void Apply(InputFrame& pState) { mQueue.Apply(pState); }
    /// Events not yet applied.
    std::size_t Pending() const { return mQueue.Pending(); }

private:
    PointerQueue mQueue;
};

/// An input source that reads the run's own source (device or script: keys, quit, a real pointer) and
/// then the feed, whose pointer events come last and so win within a frame.
class FedInput final : public IInputSource
{
public:
    FedInput(std::unique_ptr<IInputSource> pInner, std::shared_ptr<PointerFeed> pFeed)
        : mInner(std::move(pInner)), mFeed(std::move(pFeed))
    {
    }

    void Poll(long pFrame, InputFrame& pState) override
    {
        if (mInner)
        {
            mInner->Poll(pFrame, pState);
        }
        mFeed->Apply(pState);
    }
    bool QuitRequested() const override { return mInner && mInner->QuitRequested(); }

private:
    std::unique_ptr<IInputSource> mInner;
    std::shared_ptr<PointerFeed> mFeed;
};

} // namespace engine

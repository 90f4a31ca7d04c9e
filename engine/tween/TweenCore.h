#pragma once
/// TweenCore: the record behind a TweenHandle, a value tween or a sequence, and its playback rules.
/// Private to engine/tween; game code goes through TweenHandle, Sequence and Tweens.

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine
{

/// Tolerance for "a moment is reached", so that sums of fixed steps land on the expected frame.
inline constexpr float TweenTimeEpsilon = 1e-5f;
/// Marks a sequence slot that has not been drawn in the current pass of the timeline.
inline constexpr float TweenUntouched = -1.0f;

/// One entry of a sequence's timeline: a nested tween, or a callback when mTween is empty.
struct SequenceItem
{
    std::shared_ptr<TweenCore> mTween;    ///< the nested tween or sequence, owned by the sequence
    std::function<void()> DelCallback;    ///< runs when the timeline passes mStart (callback items)
    float mStart = 0.0f;                  ///< start of the slot on the timeline, in seconds
    float mLastPosition = TweenUntouched; ///< nested tweens: position last shown in this pass
    int mFiredDirection = 0;              ///< callbacks: +1 fired forward, -1 backward, 0 not yet
};

/// Shared by the handles of one tween or sequence; the manager or a parent sequence advances it.
struct TweenCore
{
    std::function<void()> DelReadStart;  ///< reads the start value once the delay is over
    std::function<void(float)> DelWrite; ///< writes the value at eased progress (exact ends)
    std::function<void()> DelComplete;   ///< OnComplete of the handle

    std::shared_ptr<ObjectAnchor> mTarget; ///< target's anchor; empty for sequences without one
    std::weak_ptr<TweenCore> mParent;      ///< the sequence that drives it, if any

    Ease mEase = Ease::OutQuad;             ///< ease of one loop (sequences: of the timeline)
    float mDuration = 0.0f;                 ///< one loop in seconds (sequences: the timeline end)
    float mDelay = 0.0f;                    ///< seconds before the first loop
    int mLoops = 1;                         ///< loop count, -1 for endless
    LoopType mLoopType = LoopType::Restart; ///< how loops repeat
    bool mIgnoreTimeScale = false;          ///< counts unscaled time

    bool mActive = true;     ///< false once completed or killed
    bool mPaused = false;    ///< holds its state while true
    bool mOwned = false;     ///< driven by a sequence, not by the manager
    bool mStepped = false;   ///< advanced by the manager at least once
    bool mStarted = false;   ///< delay over and start value read
    float mDelayLeft = 0.0f; ///< delay still to wait
    int mLoopIndex = 0;      ///< current loop, from 0
    float mElapsed = 0.0f;   ///< time into the current loop
    int mBusy = 0;           ///< playback calls on the stack; closures go only at 0

    bool mIsSequence = false;         ///< a timeline of mItems instead of a value
    std::vector<SequenceItem> mItems; ///< the timeline in insertion order
    std::vector<std::size_t> mOrder;  ///< item indices by start time, ties in insertion order
    float mLastStart = 0.0f;          ///< where Join places the next tween
    float mLastTime = TweenUntouched; ///< timeline time last drawn in this pass

    /// Whether the target (if any) still lives.
    bool TargetAlive() const { return !mTarget || mTarget->mTarget != nullptr; }
    /// Active and the target alive.
    bool IsAlive() const { return mActive && TargetAlive(); }
    /// Whether this record or a sequence holding it has been advanced already.
    bool HasStartedRunning() const;
    /// Length of all loops, infinite counted once.
    float SpanLength() const;

    /// Called by the manager once per step on a top-level record with its (scaled or unscaled) delta.
    void Advance(float pDeltaTime);
    /// Called by the parent sequence: shows the state at pPosition (0..SpanLength, delay excluded).
    void RenderAt(float pPosition);
    /// Stops now; with pComplete fast-forwards to the end first and runs OnComplete (target alive only).
    void Kill(bool pComplete);
    /// Marks it and its nested records inactive without callbacks.
    void Deactivate();

private:
    void Begin();
    void GoTo(int pLoop, float pLocal);
    void Render(int pLoop, float pLocal);
    void RenderTimeline(float pTime);
    void ResetPass();
    void Finish();
    void Release();
    friend struct TweenBusyScope;
};

} // namespace engine

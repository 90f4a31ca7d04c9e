/*
 * Plays one tween record, be it a single value or a whole timeline. Time enters through Advance,
 * which adds a delta to a top-level record, or through RenderAt, where a parent sequence gives an
 * absolute position. Both call Begin once, then GoTo and Render, which write an eased value or
 * place the nested records by calling their RenderAt in turn. User callbacks may kill the record
 * that runs them, so mActive is checked again after calls that can run one, and TweenBusyScope
 * holds back Release until the outermost playback call returns.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine
{

/// Keeps the record's closures alive while its playback is on the stack; releases them at the end if
/// a callback deactivated it meanwhile.
struct TweenBusyScope
{
    explicit TweenBusyScope(TweenCore& pCore) : mCore(pCore) { ++mCore.mBusy; }
    ~TweenBusyScope()
    {
        // A Kill made by a callback inside Advance raises mBusy to 2 and drops it to 1, so the
        // closures survive until Advance itself returns.
        if (--mCore.mBusy == 0 && !mCore.mActive)
        {
            mCore.Release();
        }
    }
    TweenBusyScope(const TweenBusyScope&) = delete;
    TweenBusyScope& operator=(const TweenBusyScope&) = delete;

    TweenCore& mCore;
};

namespace
{
int LoopCount(const TweenCore& pCore)
{
    return std::max(pCore.mLoops, 1);
}
bool IsBackwardLoop(const TweenCore& pCore, int pLoop)
{
    return pCore.mLoopType == LoopType::Yoyo && pLoop % 2 == 1;
}
} // namespace

bool TweenCore::HasStartedRunning() const
{
    // Only Advance sets mStepped, and nested records are driven by RenderAt, so they have to ask
    // up the chain of parents.
    if (mStepped)
    {
        return true;
    }
    const std::shared_ptr<TweenCore> parent = mParent.lock();
    return parent && parent->HasStartedRunning();
}

float TweenCore::SpanLength() const
{
    // Three loops of 0.5 s span 1.5 s; endless ones span 0.5 s, because LoopCount turns -1 into 1.
    return mDuration * static_cast<float>(LoopCount(*this));
}

void TweenCore::Advance(float pDeltaTime)
{
    TweenBusyScope busy(*this);
    if (!mActive)
    {
        return;
    }
    if (!TargetAlive())
    {
        Deactivate();
        return;
    }
    mStepped = true;
    float dt = std::max(pDeltaTime, 0.0f);
    if (mDelayLeft > 0.0f)
    {
        mDelayLeft -= dt;
        if (mDelayLeft > TweenTimeEpsilon)
        {
            return;
        }
        // The overshoot goes into the first loop: with 0.1 s of delay left and a step of 0.25 s,
        // dt becomes 0.15 s.
        dt = std::max(-mDelayLeft, 0.0f);
        mDelayLeft = 0.0f;
    }
    const bool justStarted = !mStarted;
    if (justStarted)
    {
        Begin();
        if (!mActive)
        {
            return;
        }
    }
    const int lastLoop = mLoops < 0 ? -1 : LoopCount(*this) - 1;
    // An endless record of zero length also finishes here; the loop below would subtract nothing
    // from local and never end.
    if (mDuration <= TweenTimeEpsilon)
    {
        GoTo(lastLoop < 0 ? mLoopIndex : lastLoop, mDuration);
        Finish();
        return;
    }
    // The first step draws even with dt at 0, so the start value appears on the frame the delay
    // ends.
    if (dt <= 0.0f && !justStarted)
    {
        return;
    }
    int loop = mLoopIndex;
    float local = mElapsed + dt;
    // One long step may cross several loops. With 3 loops of 0.5 s, mElapsed 0.4 and dt 0.7, local
    // goes 1.1, 0.6, 0.1 and loop ends at 2. For endless records lastLoop is -1, which loop never
    // equals.
    while (local >= mDuration - TweenTimeEpsilon)
    {
        if (loop == lastLoop)
        {
            GoTo(loop, mDuration);
            Finish();
            return;
        }
        local -= mDuration;
        ++loop;
    }
    // The tolerance can end a loop slightly early and leave local just below 0.
    GoTo(loop, std::max(local, 0.0f));
}

void TweenCore::RenderAt(float pPosition)
{
    TweenBusyScope busy(*this);
    if (!mActive)
    {
        return;
    }
    if (!TargetAlive())
    {
        Deactivate();
        return;
    }
    if (!mStarted)
    {
        Begin();
        if (!mActive)
        {
            return;
        }
    }
    const int loops = LoopCount(*this);
    // Reaching the end does not call Finish: the record stays active, so a parent that loops or
    // plays backwards can show it again.
    if (mDuration <= TweenTimeEpsilon || pPosition >= SpanLength())
    {
        GoTo(loops - 1, mDuration);
        return;
    }
    const int loop = std::min(static_cast<int>(pPosition / mDuration), loops - 1);
    GoTo(loop, std::max(pPosition - static_cast<float>(loop) * mDuration, 0.0f));
}

void TweenCore::Kill(bool pComplete)
{
    TweenBusyScope busy(*this);
    if (!mActive)
    {
        return;
    }
    if (!pComplete || !TargetAlive())
    {
        Deactivate();
        return;
    }
    if (!mStarted)
    {
        mDelayLeft = 0.0f;
        // The jump to the end still needs Begin, since a sequence without a filled mOrder would
        // draw none of its items.
        Begin();
        if (!mActive)
        {
            return;
        }
    }
    // Endless loops end on the next loop that finishes at the end value.
    int finalLoop = LoopCount(*this) - 1;
    // An endless Yoyo killed in loop 3, a backward one, ends on loop 4; killed in loop 2 it ends
    // there.
    if (mLoops < 0)
    {
        finalLoop = mLoopIndex + (IsBackwardLoop(*this, mLoopIndex) ? 1 : 0);
    }
    // SetLoops may have lowered the count below the loops already played; the maximum keeps the
    // jump from going back.
    GoTo(std::max(finalLoop, mLoopIndex), mDuration);
    Finish();
}

void TweenCore::Deactivate()
{
    if (!mActive)
    {
        return;
    }
    mActive = false;
    for (const SequenceItem& item : mItems)
    {
        if (item.mTween)
        {
            item.mTween->Deactivate();
        }
    }
    if (mBusy == 0)
    {
        Release();
    }
}

void TweenCore::Begin()
{
    mStarted = true;
    if (mIsSequence)
    {
        mOrder.resize(mItems.size());
        std::iota(mOrder.begin(), mOrder.end(), std::size_t{0});
        // Stable sorting keeps insertion order on ties: starts of 0, 1, 0 give the order 0, 2, 1.
        std::stable_sort(mOrder.begin(), mOrder.end(),
                         [this](std::size_t pA, std::size_t pB)
                         { return mItems[pA].mStart < mItems[pB].mStart; });
        ResetPass();
        return;
    }
    if (DelReadStart)
    {
        DelReadStart();
    }
}

void TweenCore::GoTo(int pLoop, float pLocal)
{
    // Crossing loop boundaries shows the end of every loop passed, so callbacks on the way fire.
    while (mLoopIndex < pLoop)
    {
        Render(mLoopIndex, mDuration);
        if (!mActive)
        {
            return;
        }
        ++mLoopIndex;
        // A Restart loop is a new pass in which callbacks may fire again; Yoyo keeps its pass, as
        // the timeline turns round at the end.
        if (mIsSequence && mLoopType == LoopType::Restart)
        {
            ResetPass();
        }
    }
    if (pLoop < mLoopIndex)
    {
        mLoopIndex = pLoop;
        if (mIsSequence && mLoopType == LoopType::Restart)
        {
            ResetPass();
        }
    }
    Render(pLoop, pLocal);
}

void TweenCore::Render(int pLoop, float pLocal)
{
    if (!TargetAlive())
    {
        Deactivate();
        return;
    }
    mLoopIndex = pLoop;
    mElapsed = pLocal;
    float progress = mDuration > 0.0f ? std::clamp(pLocal / mDuration, 0.0f, 1.0f) : 1.0f;
    // The flip comes before the ease, so a backward loop retraces the forward curve: progress 0.25
    // is eased as 0.75.
    if (IsBackwardLoop(*this, pLoop))
    {
        progress = 1.0f - progress;
    }
    const float eased = EvaluateEase(mEase, progress);
    if (mIsSequence)
    {
        RenderTimeline(eased >= 1.0f ? mDuration : eased * mDuration);
    }
    else if (DelWrite)
    {
        DelWrite(eased);
    }
}

void TweenCore::RenderTimeline(float pTime)
{
    const float time = pTime >= mDuration - TweenTimeEpsilon ? mDuration : pTime;
    // mLastTime moves only once the whole timeline is drawn: a callback that completes this sequence
    // re-enters here and must still see the items after it as not yet passed.
    const float last = mLastTime;
    const bool forward = time >= last;
    const int direction = forward ? 1 : -1;
    const std::size_t count = mOrder.size();
    for (std::size_t k = 0; k < count; ++k)
    {
        const std::size_t index = forward ? mOrder[k] : mOrder[count - 1 - k];
        if (!mActive || index >= mItems.size())
        {
            return;
        }
        const float start = mItems[index].mStart;
        if (!mItems[index].mTween)
        {
            // Each direction counts the point as passed a little early, so fixed steps hit it on time.
            const bool passed = forward
                                    ? (start - TweenTimeEpsilon > last && start - TweenTimeEpsilon <= time)
                                    : (start + TweenTimeEpsilon >= time && start + TweenTimeEpsilon < last);
            if (passed && mItems[index].mFiredDirection != direction && mItems[index].DelCallback)
            {
                // Marked before the call, because mLastTime is still the old one and a re-entering
                // callback would pass this item a second time.
                mItems[index].mFiredDirection = direction;
                const std::function<void()> callback = mItems[index].DelCallback;
                callback();
            }
            continue;
        }
        const std::shared_ptr<TweenCore> child = mItems[index].mTween;
        if (!child->mActive)
        {
            continue;
        }
        // A nested delay is applied here, as mDelayLeft does not count down under a parent. At
        // time 2.0, start 0.5 and delay 0.3 give position 1.2.
        const float position = time - start - child->mDelay;
        const float span = child->SpanLength();
        const float lastPosition = mItems[index].mLastPosition;
        float shown = 0.0f;
        if (position < -TweenTimeEpsilon)
        {
            // Not reached yet: untouched going forward; held at its start when played backwards.
            if (forward || lastPosition == TweenUntouched)
            {
                continue;
            }
        }
        else
        {
            shown = position >= span - TweenTimeEpsilon ? span : std::max(position, 0.0f);
        }
        // A nested tween resting at its end is skipped, which also keeps its completion callback
        // from running on each later frame.
        if (shown == lastPosition)
        {
            continue;
        }
        mItems[index].mLastPosition = shown;
        child->RenderAt(shown);
        if (!mActive)
        {
            return;
        }
        // Nested records never pass through Finish while the parent plays them, so completion runs
        // here, from a copy that leaves DelComplete in place for the next pass.
        if (forward && shown == span && child->mActive && child->DelComplete)
        {
            const std::function<void()> callback = child->DelComplete;
            callback();
        }
    }
    if (mActive)
    {
        mLastTime = time;
    }
}

void TweenCore::ResetPass()
{
    // Being below 0, this value lets a callback placed at time 0 count as passed on the first
    // draw.
    mLastTime = TweenUntouched;
    for (SequenceItem& item : mItems)
    {
        item.mLastPosition = TweenUntouched;
        item.mFiredDirection = 0;
        if (item.mTween && item.mTween->mIsSequence && item.mTween->mStarted)
        {
            item.mTween->mLoopIndex = 0;
            item.mTween->mElapsed = 0.0f;
            item.mTween->ResetPass();
        }
    }
}

void TweenCore::Finish()
{
    if (!mActive)
    {
        return;
    }
    // Taken out first because Deactivate may release the closures; the callback then runs with the
    // record already inactive.
    const std::function<void()> callback = std::move(DelComplete);
    DelComplete = nullptr;
    Deactivate();
    if (callback)
    {
        callback();
    }
}

void TweenCore::Release()
{
    // Callbacks often capture handles to their own tween; dropping them breaks those cycles.
    DelReadStart = nullptr;
    DelWrite = nullptr;
    DelComplete = nullptr;
    mItems.clear();
    mOrder.clear();
}

} // namespace engine

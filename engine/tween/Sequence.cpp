/*
 * Builds the timeline of a sequence: items with start times, the total duration and the start of
 * the last appended tween. An adding method first asks Editable whether the sequence can still
 * change, then lets Adopt claim the tween, if there is one, and only then alters the timeline. A
 * refused call leaves the timeline as it was and still returns the sequence, so a chain of calls
 * goes on. Loops, delay, update mode and the completion callback go straight to the handle.
 */
#include "engine/log/Debug.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>

namespace engine
{
namespace
{

/// The sequence record when it can still take items; warns when it is already running.
TweenCore* Editable(const TweenHandle& pHandle)
{
    TweenCore* core = pHandle.Core().get();
    // These cases are refused silently; only a running sequence causes a warning.
    if (core == nullptr || !core->mIsSequence || !core->mActive)
    {
        return nullptr;
    }
    if (core->HasStartedRunning())
    {
        Debug::LogWarning("Tween: ignored an addition to a sequence that is already running");
        return nullptr;
    }
    return core;
}

// Climbs from pInner through its parents, so pOuter is found at any depth. The loop ends when
// lock() gives null, and the shared pointer keeps each parent alive while it is read. pInner
// itself is not compared.
bool Contains(const TweenCore& pOuter, const TweenCore& pInner)
{
    for (std::shared_ptr<TweenCore> at = pInner.mParent.lock(); at; at = at->mParent.lock())
    {
        if (at.get() == &pOuter)
        {
            return true;
        }
    }
    return false;
}

/// Takes pTween over from the manager, or returns null (with a warning) when it cannot join.
std::shared_ptr<TweenCore> Adopt(const std::shared_ptr<TweenCore>& pSequence, const TweenHandle& pTween)
{
    const std::shared_ptr<TweenCore>& child = pTween.Core();
    if (!child || !child->mActive)
    {
        Debug::LogWarning("Tween: ignored a tween that is not active for a sequence");
        return nullptr;
    }
    if (child->mOwned)
    {
        Debug::LogWarning("Tween: ignored a tween that already belongs to a sequence");
        return nullptr;
    }
    if (child->mStepped)
    {
        Debug::LogWarning("Tween: ignored a tween that already runs on its own for a sequence");
        return nullptr;
    }
    // If A already holds B, adding A to B is refused here, since the parent links would form a
    // ring.
    if (child == pSequence || Contains(*child, *pSequence))
    {
        Debug::LogWarning("Tween: a sequence cannot contain itself");
        return nullptr;
    }
    // An endless tween has no end after which the next item could start, so the count must be set
    // before the caller asks for the slot length.
    if (child->mLoops < 0)
    {
        Debug::LogWarning("Tween: endless loops are not allowed inside a sequence; playing it once");
        child->mLoops = 1;
    }
    // Set only after every refusal, so a rejected tween stays unowned; from here on another Adopt
    // turns this one down.
    child->mOwned = true;
    child->mParent = pSequence;
    return child;
}

float SlotLength(const TweenCore& pChild)
{
    // The child's own delay takes up room on the timeline: a delay of 0.5 and a span of 2 fill 2.5
    // seconds.
    return pChild.mDelay + pChild.SpanLength();
}

} // namespace

Sequence& Sequence::Append(const TweenHandle& pTween)
{
    if (TweenCore* core = Editable(mHandle))
    {
        if (std::shared_ptr<TweenCore> child = Adopt(mHandle.Core(), pTween))
        {
            // With a duration of 2 and a slot of 1.5, the tween starts at 2 and the duration
            // becomes 3.5. The slot is measured before child is moved into the item.
            const float start = core->mDuration;
            core->mDuration = start + SlotLength(*child);
            core->mLastStart = start;
            core->mItems.push_back({std::move(child), nullptr, start});
        }
    }
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& pTween)
{
    if (TweenCore* core = Editable(mHandle))
    {
        if (std::shared_ptr<TweenCore> child = Adopt(mHandle.Core(), pTween))
        {
            // Starts together with the last appended tween and leaves mLastStart alone, so several
            // joins in a row share one start. The duration grows only if this slot ends later than
            // the rest.
            const float start = core->mLastStart;
            core->mDuration = std::max(core->mDuration, start + SlotLength(*child));
            core->mItems.push_back({std::move(child), nullptr, start});
        }
    }
    return *this;
}

Sequence& Sequence::Insert(float pAtSeconds, const TweenHandle& pTween)
{
    if (TweenCore* core = Editable(mHandle))
    {
        if (std::shared_ptr<TweenCore> child = Adopt(mHandle.Core(), pTween))
        {
            // A negative time counts as 0. mLastStart stays put, so a later Join still lines up
            // with the last appended tween, not with this one.
            const float start = std::max(pAtSeconds, 0.0f);
            core->mDuration = std::max(core->mDuration, start + SlotLength(*child));
            core->mItems.push_back({std::move(child), nullptr, start});
        }
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float pSeconds)
{
    if (TweenCore* core = Editable(mHandle))
    {
        // A gap needs no item: the longer duration alone moves the next Append back.
        core->mDuration += std::max(pSeconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float pSeconds)
{
    if (TweenCore* core = Editable(mHandle))
    {
        const float shift = std::max(pSeconds, 0.0f);
        for (SequenceItem& item : core->mItems)
        {
            item.mStart += shift;
        }
        // Moved along with the items, so that a later Join still meets its tween.
        core->mLastStart += shift;
        core->mDuration += shift;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> pCallback)
{
    if (TweenCore* core = Editable(mHandle); core != nullptr && pCallback)
    {
        // Placed at the current end and takes no time, so a tween appended next starts at the same
        // moment.
        core->mItems.push_back({nullptr, std::move(pCallback), core->mDuration});
    }
    return *this;
}

Sequence& Sequence::SetLoops(int pLoops, LoopType pType)
{
    mHandle.SetLoops(pLoops, pType);
    return *this;
}

Sequence& Sequence::SetDelay(float pSeconds)
{
    mHandle.SetDelay(pSeconds);
    return *this;
}

Sequence& Sequence::SetUpdate(bool pIgnoreTimeScale)
{
    mHandle.SetUpdate(pIgnoreTimeScale);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> pCallback)
{
    mHandle.OnComplete(std::move(pCallback));
    return *this;
}

} // namespace engine

#include "engine/tween/Tween.h"

#include "engine/tween/TweenCore.h"

#include <algorithm>

namespace engine
{

// Settings only reach records that still run: a callback stored on a dead record would never be
// released and could keep its own handle alive.

TweenHandle& TweenHandle::SetEase(Ease pEase)
{
    if (mCore && mCore->mActive)
    {
        mCore->mEase = pEase;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float pSeconds)
{
    if (mCore && mCore->mActive && !mCore->mStarted)
    {
        mCore->mDelay = std::max(pSeconds, 0.0f);
        mCore->mDelayLeft = mCore->mDelay;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int pLoops, LoopType pType)
{
    if (mCore && mCore->mActive)
    {
        mCore->mLoops = pLoops < 0 ? -1 : std::max(pLoops, 1);
        mCore->mLoopType = pType;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> pCallback)
{
    if (mCore && mCore->mActive)
    {
        mCore->DelComplete = std::move(pCallback);
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool pIgnoreTimeScale)
{
    if (mCore && mCore->mActive)
    {
        mCore->mIgnoreTimeScale = pIgnoreTimeScale;
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object& pTarget)
{
    if (mCore && mCore->mActive)
    {
        mCore->mTarget = pTarget.Anchor();
    }
    return *this;
}

bool TweenHandle::IsActive() const
{
    return mCore && mCore->IsAlive();
}

bool TweenHandle::IsPlaying() const
{
    return IsActive() && !mCore->mPaused;
}

void TweenHandle::Pause()
{
    if (mCore)
    {
        mCore->mPaused = true;
    }
}

void TweenHandle::Play()
{
    if (mCore)
    {
        mCore->mPaused = false;
    }
}

void TweenHandle::Kill(bool pComplete)
{
    // A local owner: the kill may run callbacks that destroy the object holding this handle.
    if (const std::shared_ptr<TweenCore> core = mCore)
    {
        core->Kill(pComplete);
    }
}

float TweenHandle::Elapsed() const
{
    return mCore ? mCore->mElapsed : 0.0f;
}

float TweenHandle::Duration() const
{
    return mCore ? mCore->mDuration : 0.0f;
}

} // namespace engine

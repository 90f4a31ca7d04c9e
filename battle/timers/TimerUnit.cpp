/*
 * Runs a countdown on frame time and calls a stored action on expiry. StartTimer arms it, Update
 * drains it, and Done re-arms it for the next period or leaves it stopped. Destroy only stops it
 * and sets a flag, which the manager acts on later.
 */
#include "battle/timers/TimerUnit.h"

#include <utility>

namespace game
{

void TimerUnit::StartTimer(std::function<void()> pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale,
                           bool pAutoDestroy)
{
    mDelDone = std::move(pDelDone);
    mTotalTime = pSeconds;
    mCount = pCount;
    mIgnoreTimeScale = pIgnoreTimeScale;
    mAutoDestroy = pAutoDestroy;
    if (pSeconds <= 0.0f)
    {
        Done();
        return;
    }
    mStarted = true;
    mTimeCounter = pSeconds;
}

void TimerUnit::CancelTimer()
{
    mStarted = false;
    mDelDone = nullptr;
    mTotalTime = 0.0f;
    mTimeCounter = -1.0f;
}

void TimerUnit::Destroy()
{
    mStarted = false;
    mDestroyed = true;
}

void TimerUnit::ResetTimeDelta(float pSeconds)
{
    mTotalTime = pSeconds;
}

void TimerUnit::ExecuteOnce()
{
    mStarted = true;
    mTimeCounter = mTotalTime;
}

void TimerUnit::Update(float pDeltaTime, float pUnscaledDeltaTime)
{
    // The negated comparison also turns away a NaN counter.
    if (!mStarted || !(mTimeCounter > 0.0f))
    {
        return;
    }
    mTimeCounter -= mIgnoreTimeScale ? pUnscaledDeltaTime : pDeltaTime;
    if (mTimeCounter <= 0.0f)
    {
        Done();
    }
}

void TimerUnit::Done()
{
    mStarted = false;
    if (mDelDone)
    {
        // The action may cancel or restart this unit, which replaces mDelDone while it runs.
        const std::function<void()> action = mDelDone;
        action();
    }
    // Read after the action: a restart inside it decides what happens next.
    mCount = mCount - 1;
    if (mCount >= 1)
    {
        // Time past zero is not carried over: a 1 s period that expires at -0.1 starts again from
        // 1.0. A count of 3 gives three runs, going 2, 1, 0.
        mStarted = true;
        mTimeCounter = mTotalTime;
    }
    else if (mAutoDestroy)
    {
        mStarted = false;
        mDestroyed = true;
    }
}

} // namespace game

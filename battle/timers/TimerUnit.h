#pragma once
/// TimerUnit: one countdown of the timer service. Its owner keeps it and restarts it as needed; the
/// TimerManager advances it once per frame and drops it once it is destroyed.

#include <functional>

namespace game
{

class TimerManager;

class TimerUnit
{
public:
    /// Action run at each expiry, or none.
    std::function<void()> mDelDone;
    /// Whether the countdown is running; read through IsRunning().
    bool mStarted = false;
    /// Whether the manager should drop the unit; read through IsAvailable().
    bool mDestroyed = false;
    /// Period in seconds; the countdown restarts from it after each expiry.
    float mTotalTime = 0.0f;
    /// Seconds left; -1 for a unit that never ran.
    float mTimeCounter = -1.0f;
    /// Expiries left, the current one included.
    int mCount = 0;
    /// Counts unscaled frame time, so a time scale of 0 does not stop it.
    bool mIgnoreTimeScale = false;
    /// Marks the unit destroyed after its last expiry.
    bool mAutoDestroy = false;

    /// Called by owners to (re)start the unit; a period of 0 or less expires once inside this call.
    void StartTimer(std::function<void()> pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale,
                    bool pAutoDestroy);
    /// Called by owners to stop the countdown and forget the action; the unit can be started again.
    void CancelTimer();
    /// Called by owners when done with the unit; the manager drops it at its next step.
    void Destroy();
    /// Called by owners to change the period used from the next restart; the running countdown is kept.
    void ResetTimeDelta(float pSeconds);
    /// Called by owners to run one more countdown of the current period.
    void ExecuteOnce();

    /// Whether the countdown is running.
    bool IsRunning() const { return mStarted; }
    /// Whether the unit has not been destroyed.
    bool IsAvailable() const { return !mDestroyed; }

private:
    friend class TimerManager;

    /// Advances the countdown by one frame; expires at most once.
    void Update(float pDeltaTime, float pUnscaledDeltaTime);
    /// One expiry: runs the action, then restarts, stops or destroys the unit.
    void Done();

    // Scratch count the manager uses while removing destroyed units; zero outside its step.
    int mPendingRemovals = 0;
};

} // namespace game

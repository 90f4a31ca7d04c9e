#pragma once
/// AdShowContinuation: the game's callback of one ad show, shared by the continuation the ad manager hands
/// to the adapter and by the manager itself. While the manager lives every status is passed on; once it is
/// gone the game hears FAIL (unless it heard the show's outcome already) and nothing after, so the game's
/// callback always ends.

#include <functional>
#include <utility>

namespace game
{

template <class Status> class AdShowContinuation
{
public:
    using Callback = std::function<void(Status)>;
    using OutcomeTest = bool (*)(Status);

    /// Made by the ad manager for each show it hands to the adapter; pIsOutcome names the statuses that end
    /// a show for the game.
    AdShowContinuation(Callback pCallback, OutcomeTest pIsOutcome)
        : mCallback(std::move(pCallback)), mIsOutcome(pIsOutcome)
    {
    }

    /// Called with each status while the manager lives: passed on, unless the show was abandoned.
    void Pass(Status pStatus)
    {
        if (mAbandoned)
        {
            return;
        }
        mHeardOutcome = mHeardOutcome || mIsOutcome(pStatus);
        if (mCallback)
        {
            // A copy: the game's callback may drop the last owner of this continuation.
            const Callback callback = mCallback;
            callback(pStatus);
        }
    }
    /// Called when the manager is gone: the game hears FAIL once unless it heard an outcome; nothing is
    /// passed on afterwards. Touches nothing but the game's callback, so it is safe during teardown.
    void Abandon()
    {
        if (mAbandoned)
        {
            return;
        }
        mAbandoned = true;
        Callback callback = std::move(mCallback);
        mCallback = nullptr;
        if (!mHeardOutcome && callback)
        {
            callback(Status::FAIL);
        }
    }
    /// Whether the game heard the show's outcome or the show was abandoned.
    bool IsOver() const { return mAbandoned || mHeardOutcome; }

private:
    Callback mCallback;
    OutcomeTest mIsOutcome;
    bool mHeardOutcome = false;
    bool mAbandoned = false;
};

} // namespace game

#pragma once
/// RavloInterstitialTimer: the pacing gate of interstitials (first N reaches refused, then at most every
/// M-th reach, never sooner than L seconds of game clock after the last ad closed).

#include "publisher/RavloSDKManager.h"
#include "publisher/RavloSingleton.h"

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer.
class RavloInterstitialTimer : public RavloSingletonComponent<RavloInterstitialTimer>
{
    ENGINE_COMPONENT(RavloInterstitialTimer)
public:
    /// Called once per reached ad point; the pacing decision (updates the counters and stored flags).
    bool CanShow(RavloSDKManager::IVType _ivType);
    /// Called by CanShow only: the first-N rule; counts the reach since installation.
    bool CheckIfReachFirstNTimes(RavloSDKManager::IVType _ivType);
    /// Called when an interstitial or rewarded video closed: records the game-clock time.
    void StartTimer();

    /// IV1 reaches since the last passed every-M-th check; memory only.
    int IV1Times = 0;
    /// IV2 reaches since the last passed every-M-th check; memory only.
    int IV2Times = 0;
    /// Game-clock seconds at which the last ad closed.
    float startedTime = 0.0f;
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

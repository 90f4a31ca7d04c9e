/*
 * Forwards the result with the stored record and config; all three pointers must be set.
 */
#include "game/rewards/MatchOutcome.h"

#include "game/rewards/MatchRewards.h"

namespace game
{

bool MatchOutcome::ApplyResult(bool pIsWin) const
{
    return mRewards->ApplyResult(*mRecord, *mConfig, pIsWin);
}

} // namespace game

/*
 * Bundles the collaborators of a match behind accessors. Live looks up the current managers and
 * engine state, fills in a default feedback or profile where none was given, and passes everything
 * to the constructor, which takes over the shared pointers.
 */
#include "battle/match/MatchServices.h"

#include "battle/digging/DiggerManager.h"
#include "battle/map/MapManager.h"
#include "battle/match/BattleEvents.h"
#include "battle/match/LiveFeedback.h"
#include "battle/match/LiveProfile.h"
#include "battle/match/MatchSetup.h"
#include "battle/timers/TimerManager.h"

#include <utility>

namespace game
{

MatchServices::MatchServices(MapManager* pMap, TimerManager& pTimers, DiggerManager& pDiggers,
                             BattleEvents& pEvents, const MatchSetup& pSetup,
                             std::shared_ptr<MatchFeedback> pFeedback,
                             std::shared_ptr<const MatchProfile> pProfile)
    : mMap(pMap), mTimers(pTimers), mDiggers(pDiggers), mEvents(&pEvents), mSetup(&pSetup),
      mFeedback(std::move(pFeedback)), mProfile(std::move(pProfile))
{
}

MapManager* MatchServices::Map() const
{
    return mMap.Get();
}

// Returns a reference, so the timer manager must still exist at the call; Map, by contrast, can
// report a missing component as null.
TimerManager& MatchServices::Timers() const
{
    return *mTimers;
}

DiggerManager& MatchServices::Diggers() const
{
    return *mDiggers;
}

std::shared_ptr<const MatchServices> MatchServices::Live(std::shared_ptr<MatchFeedback> pFeedback,
                                                         std::shared_ptr<const MatchProfile> pProfile)
{
    // Each argument is defaulted on its own, so a caller can replace the feedback and keep the
    // live profile, or the reverse.
    if (!pFeedback)
    {
        pFeedback = std::make_shared<LiveFeedback>();
    }
    if (!pProfile)
    {
        pProfile = std::make_shared<LiveProfile>();
    }
    // Creation through make_shared is what lets shared_from_this work on the result.
    return std::make_shared<const MatchServices>(
        MapManager::Instance(), TimerManager::Instance(), DiggerManager::Instance(), BattleEvents::Current(),
        MatchSetup::Current(), std::move(pFeedback), std::move(pProfile));
}

} // namespace game

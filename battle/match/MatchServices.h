#pragma once
/// MatchServices: the collaborators of one match, gathered once when it starts and handed to the pieces
/// that play it (the map and its forts, the player's finger, the AI): the map, the timers, the digger pool,
/// the event log, the setup, one feedback door and the profile. Those pieces hold it shared, so it lives as
/// long as the last of them; the map, the timers and the diggers are engine components, held by handle.

#include "engine/core/Handle.h"

#include <memory>

namespace game
{

class BattleEvents;
class DiggerManager;
class MapManager;
class MatchFeedback;
class MatchProfile;
class TimerManager;
struct MatchSetup;

// Shared from itself so a piece handed it by reference (a dig order's digger) can keep it across frames.
class MatchServices : public std::enable_shared_from_this<MatchServices>
{
public:
    MatchServices(MapManager* pMap, TimerManager& pTimers, DiggerManager& pDiggers, BattleEvents& pEvents,
                  const MatchSetup& pSetup, std::shared_ptr<MatchFeedback> pFeedback,
                  std::shared_ptr<const MatchProfile> pProfile);

    /// The current engine's own pieces (the scene's map, if any), with the program's feedback and profile
    /// unless others are given. Called where a match starts.
    static std::shared_ptr<const MatchServices> Live(std::shared_ptr<MatchFeedback> pFeedback = nullptr,
                                                     std::shared_ptr<const MatchProfile> pProfile = nullptr);

    /// The battle map; null when the match has none (some tests).
    MapManager* Map() const;
    TimerManager& Timers() const;
    DiggerManager& Diggers() const;
    BattleEvents& Events() const { return *mEvents; }
    const MatchSetup& Setup() const { return *mSetup; }
    MatchFeedback& Feedback() const { return *mFeedback; }
    const MatchProfile& Profile() const { return *mProfile; }

private:
    engine::Handle<MapManager> mMap;
    engine::Handle<TimerManager> mTimers;
    engine::Handle<DiggerManager> mDiggers;
    // Engine state, which outlives every scene object that holds these services.
    BattleEvents* mEvents;
    const MatchSetup* mSetup;
    std::shared_ptr<MatchFeedback> mFeedback;
    std::shared_ptr<const MatchProfile> mProfile;
};

} // namespace game

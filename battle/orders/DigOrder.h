#pragma once
/// DigOrder: one order to dig from fort S to fort E, whoever gives it (the player's finger, the AI of a
/// camp), as a value. Check says what the order would do without touching anything; Execute does it, logs
/// one line per decision and records the order in the event log. What the person playing sees or feels of
/// an order (a blink, a shake) is for the player's side to add from the result.
///
/// The decisions, checked in this order, for an order from fort S to fort E:
///  - S already has an out-road joined to E: nothing new.
///  - S has an in-road from E and a free out-road: S breaks out along it (the road now carries soldiers
///    both ways); between forts of one camp the road's direction is switched instead.
///  - No road joins them and S has a free out-road: a new road is made and a digger starts on it.
///  - Otherwise S's out-roads are full: refused.

#include "battle/forts/FortTypes.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace game
{

class FortBase;
class MatchServices;
class Road;

/// Who gives the order; with the order's camp it decides the log texts.
enum class DigIssuer
{
    /// The person playing, through the finger.
    Player,
    /// An AI: the enemy's, or the one that plays the player's camp in autoplay.
    AI,
};

/// What an order did (or would do).
enum class DigOutcome
{
    /// Refused: no start or end fort, or both are the same fort.
    NoTarget,
    /// Nothing new: an out-road to the target exists.
    OutRoadExists,
    /// The start fort now sends along the existing in-road too.
    BrokeOut,
    /// Between forts of one camp: the existing in-road now runs from the start fort.
    Switched,
    /// A new road was made and a digger started on it.
    NewRoad,
    /// Refused: the start fort's out-roads are full.
    OutRoadsFull,
};

/// The result of one order.
struct DigResult
{
    DigOutcome mOutcome = DigOutcome::NoTarget;
    /// The road the order concerned: none when refused, and none for a new road that is only checked.
    std::shared_ptr<Road> mRoad;

    /// Whether the order changes the roads.
    bool Changed() const
    {
        return mOutcome == DigOutcome::BrokeOut || mOutcome == DigOutcome::Switched ||
               mOutcome == DigOutcome::NewRoad;
    }
};

/// Name of an outcome for logs and event records ("NewRoad").
std::string_view DigOutcomeName(DigOutcome pOutcome);

struct DigOrder
{
    DigIssuer mIssuer = DigIssuer::Player;
    /// The camp the issuer plays.
    FortCamp mCamp = FortCamp::Blue;
    engine::Handle<FortBase> mFrom;
    engine::Handle<FortBase> mTo;
    /// The path of a new road; unused otherwise.
    std::vector<engine::Vector3> mPath;

    /// What Execute would do now, changing nothing.
    DigResult Check() const;
    /// Carries the order out on pServices' map and diggers; a new road's digger runs pDelOver once the road
    /// is finished. One debug line per decision, one event-log line per order with two forts.
    DigResult Execute(const MatchServices& pServices, std::function<void()> pDelOver) const;
};

} // namespace game

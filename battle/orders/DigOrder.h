#pragma once
/// The one door through which every dig order passes, whoever gives it (the player's finger, the enemy
/// AI, an autoplaying AI for the blue camp). It checks the order against the forts' roads, carries it
/// out, logs the decision and says what it did.
///
/// The decisions, checked in this order, for an order from fort S to fort E:
///  - S already has an out-road joined to E: nothing new (the player sees that road blink).
///  - S has an in-road from E and a free out-road: S breaks out along it (the road now carries soldiers
///    both ways); between forts of one camp the road's direction is switched instead.
///  - No road joins them and S has a free out-road: a new road is made and a digger starts on it.
///  - Otherwise S's out-roads are full: refused (the player's device shakes).

#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace game
{

class FortBase;
class Road;

/// Who gives the order: it decides the log texts and the feedback.
enum class DigIssuer
{
    Player,
    Enemy,
};

/// What an order did.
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
    /// The road the order concerned (none when refused).
    std::shared_ptr<Road> mRoad;

    /// Whether the order changed the roads.
    bool Changed() const
    {
        return mOutcome == DigOutcome::BrokeOut || mOutcome == DigOutcome::Switched ||
               mOutcome == DigOutcome::NewRoad;
    }
};

/// Name of an outcome for logs and event records ("NewRoad").
std::string_view DigOutcomeName(DigOutcome pOutcome);

class DigOrder
{
public:
    /// A holder of the order door only; never instantiated.
    DigOrder() = delete;

    /// Carries out the order from pStartFort to pEndFort along pPath (used only for a new road); a new
    /// road's digger runs pDelOver once the road is finished. Logs one line per decision.
    static DigResult DigStart(DigIssuer pIssuer, FortBase* pStartFort, FortBase* pEndFort,
                              const std::vector<engine::Vector3>& pPath, std::function<void()> pDelOver);
};

} // namespace game

#pragma once
/// EnemyAI: plays every camp other than the player's and the empty camp. It thinks in turns on the timer
/// service: each turn one of its forts with a free out-road orders a dig, through DigOrder, towards the
/// nearest fort it may take on (one the order's check says it would change something for), along a straight
/// path or one bent around a fort in the way. Turns come 10 to 13 s of game time apart (whole seconds), drawn
/// from the match's seeded stream.

#include "battle/forts/FortTypes.h"
#include "battle/orders/DigOrder.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace game
{

class FortBase;
class MatchServices;
class TimerUnit;

class EnemyAI : public engine::Component
{
    ENGINE_COMPONENT(EnemyAI)
public:
    /// Fewest whole seconds between two turns.
    static constexpr int kMinTurnSeconds = 10;
    /// One past the most whole seconds between two turns.
    static constexpr int kMaxTurnSecondsExclusive = 14;
    /// Seconds until the next try after a turn that found no target.
    static constexpr float kRetrySeconds = 0.5f;
    /// An own fort may be reinforced only with at most this many troops ...
    static constexpr int kReinforceMaxTroops = 20;
    /// ... and at least this many fewer than the start fort.
    static constexpr int kReinforceMinLead = 10;
    /// A fort nearer than this to the straight path bends it.
    static constexpr float kObstacleDistance = 1.0f;
    /// How far to the side of the obstacle the curve's control point lies.
    static constexpr float kControlOffset = 3.5f;

    // NOLINTBEGIN(readability-identifier-naming): template field name of the battle controller.
    /// Spacing of path points, in world units.
    float PointDelta = 0.6f;
    // NOLINTEND(readability-identifier-naming)
    /// The human player's camp; the AI plays the other non-empty camps.
    FortCamp mPlayerCamp = FortCamp::Blue;
    /// The one timer that schedules the next turn.
    std::shared_ptr<TimerUnit> mAITimer;
    /// The match's services, handed over by Init: the map's forts, the timers, the orders' map and diggers.
    std::shared_ptr<const MatchServices> mServices;

    /// Called by prefab loading and cloning: PointDelta.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// With the scene: the turn timer goes for good.
    void OnDestroy() override;

    /// Called by the battle controller: the match's services and the player's camp; makes the turn timer
    /// unless it has one.
    void Init(std::shared_ptr<const MatchServices> pServices, FortCamp pPlayerCamp);
    /// Called at the start of the match: the first turn in 10 to 13 whole seconds of game time.
    void StartAI();
    /// Called at the end of the match: no further turn.
    void StopAI();
    /// One turn: picks a start fort, a target and a path, orders the dig and schedules the next turn.
    /// With no fort of the AI's camps left with a free out-road no turn follows until StartAI.
    void ExecuteOnce();
    /// The AI's order, for the start fort's camp, through DigOrder; nothing when both forts are the same.
    DigResult DigStart(FortBase* pStartFort, FortBase* pEndFort, const std::vector<engine::Vector3>& pPath);
    /// Called by the digger when an AI road is finished; nothing to do.
    void DigOver();
    /// The quadratic curve from pStartP to pEndP around pObstacleP: its control point lies 3.5 units to
    /// the side of the obstacle nearer the world origin, and it has one point per pPDelta of the
    /// straight distance (rounded half to even), both ends included.
    static std::vector<engine::Vector3> GetBezier(engine::Vector3 pStartP, engine::Vector3 pEndP,
                                                  engine::Vector3 pObstacleP, float pPDelta);

private:
    /// The order a turn would give from pStart to pEnd along pPath.
    static DigOrder OrderOf(FortBase& pStart, FortBase& pEnd, std::vector<engine::Vector3> pPath);
    /// The path a turn plans from pStart to pEnd, bent around the first fort of pForts in its way.
    std::vector<engine::Vector3> PlanPath(const FortBase& pStart, const FortBase& pEnd,
                                          const std::vector<FortBase*>& pForts) const;
    /// The turn timer, made when missing or destroyed (as before every scene load).
    TimerUnit& Timer();
    /// Starts the timer for the next turn in pSeconds.
    void ScheduleTurn(float pSeconds);
};

} // namespace game

/*
 * Plays the computer's camps as a chain of timed turns. Init stores the services and makes the
 * timer, StartAI arms it, and the timer's callback runs ExecuteOnce, which picks two forts, plans
 * a path, gives the order and arms the timer again. The chain lives only through that last step,
 * so a turn that returns without scheduling ends it. Init has to come before StartAI, because
 * ScheduleTurn does nothing without services.
 */
#include "battle/ai/EnemyAI.h"

#include "battle/forts/FortBase.h"
#include "battle/geometry/BezierUtils.h"
#include "battle/geometry/Utility.h"
#include "battle/map/MapManager.h"
#include "battle/match/MatchServices.h"
#include "battle/timers/TimerManager.h"
#include "battle/timers/TimerUnit.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/resources/FieldVisitor.h"

#include <cmath>

namespace game
{

namespace
{

// Drops the height, so that distances and paths are worked out in the plane z = 0 wherever the
// fort's model sits.
engine::Vector3 OnBoard(const FortBase& pFort)
{
    const engine::Vector3 position = pFort.GetTransform().Position();
    return {position.x, position.y, 0.0f};
}

// Enough for finding the nearest fort, since squares of distances sort like the distances; the
// result is not in world units.
float SquaredDistance(engine::Vector3 pA, engine::Vector3 pB)
{
    const engine::Vector3 d = pA - pB;
    return glm::dot(d, d);
}

/// Whether pStart may take on pTarget this turn: only where an order would change the roads (never a fort
/// it already sends to), and of its own camp only a weak fort that it clearly outnumbers.
bool IsTarget(const DigOrder& pOrder, const FortBase& pStart, const FortBase& pTarget)
{
    // Asked before the camps are compared, so it binds attacks and reinforcements alike.
    if (!pOrder.Check().Changed())
    {
        return false;
    }
    if (pTarget.Camp() != pStart.Camp())
    {
        return true;
    }
    // A start fort with 25 troops may reinforce one with 15 (lead 10) but not one with 16 (lead
    // 9), and a fort with 21 gets nothing however large the lead. The start fort itself also fails
    // here, as its lead over itself is 0.
    return pTarget.Troops() <= EnemyAI::kReinforceMaxTroops &&
           pStart.Troops() - pTarget.Troops() >= EnemyAI::kReinforceMinLead;
}

} // namespace

void EnemyAI::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("PointDelta", PointDelta);
}

void EnemyAI::OnDestroy()
{
    if (mAITimer)
    {
        mAITimer->Destroy();
    }
}

void EnemyAI::Init(std::shared_ptr<const MatchServices> pServices, FortCamp pPlayerCamp)
{
    // Stored before Timer() runs, which reads mServices to make the unit; pServices must therefore
    // not be null.
    mServices = std::move(pServices);
    mPlayerCamp = pPlayerCamp;
    Timer();
}

void EnemyAI::StartAI()
{
    ScheduleTurn(static_cast<float>(engine::Random::Range(kMinTurnSeconds, kMaxTurnSecondsExclusive)));
}

void EnemyAI::StopAI()
{
    // Tests the member instead of calling Timer(), which would make a new unit just to cancel it.
    if (mAITimer)
    {
        mAITimer->CancelTimer();
    }
}

void EnemyAI::ExecuteOnce()
{
    // Handles that no longer resolve are left out, so the loops below can use plain pointers.
    // Without services or a map the list stays empty and the turn ends at the candidates check.
    std::vector<FortBase*> forts;
    if (const MapManager* map = mServices ? mServices->Map() : nullptr)
    {
        for (const engine::Handle<FortBase>& fort : map->FortList())
        {
            if (FortBase* live = fort.Get())
            {
                forts.push_back(live);
            }
        }
    }
    std::vector<FortBase*> candidates;
    for (FortBase* fort : forts)
    {
        if (fort->Camp() != FortCamp::Empty && fort->Camp() != mPlayerCamp && !fort->IsOutRoadMax())
        {
            candidates.push_back(fort);
        }
    }
    if (candidates.empty())
    {
        return;
    }
    // The upper bound of the integer Range is exclusive, so the index stays inside the list; the
    // list must not be empty here.
    FortBase& start =
        *candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    const engine::Vector3 from = OnBoard(start);
    FortBase* end = nullptr;
    float nearest = 0.0f;
    for (FortBase* fort : forts)
    {
        // The path is left empty because the order is only checked, not executed; a path is
        // planned once, for the chosen pair.
        if (!IsTarget(OrderOf(start, *fort, {}), start, *fort))
        {
            continue;
        }
        // Strictly nearer only: on a tie the earlier fort of the list stays.
        const float distance = SquaredDistance(from, OnBoard(*fort));
        // nearest starts at 0, which no squared distance is below, so the null test is what lets
        // the first target in.
        if (end == nullptr || distance < nearest)
        {
            end = fort;
            nearest = distance;
        }
    }
    if (end == nullptr)
    {
        // The retry draws a start fort afresh, so one fort without targets does not hold up the
        // others.
        ScheduleTurn(kRetrySeconds);
        return;
    }
    DigStart(&start, end, PlanPath(start, *end, forts));
    ScheduleTurn(static_cast<float>(engine::Random::Range(kMinTurnSeconds, kMaxTurnSecondsExclusive)));
}

DigResult EnemyAI::DigStart(FortBase* pStartFort, FortBase* pEndFort,
                            const std::vector<engine::Vector3>& pPath)
{
    if (pStartFort == nullptr || pEndFort == nullptr || !mServices)
    {
        return {};
    }
    // The callback may outlive this component, so it carries a handle and tests it before the call
    // instead of capturing this.
    const engine::Handle<EnemyAI> self(this);
    return OrderOf(*pStartFort, *pEndFort, pPath)
        .Execute(*mServices,
                 [self]
                 {
                     if (self)
                     {
                         self->DigOver();
                     }
                 });
}

DigOrder EnemyAI::OrderOf(FortBase& pStart, FortBase& pEnd, std::vector<engine::Vector3> pPath)
{
    return {DigIssuer::AI, pStart.Camp(), pStart, pEnd, std::move(pPath)};
}

void EnemyAI::DigOver() {}

std::vector<engine::Vector3> EnemyAI::GetBezier(engine::Vector3 pStartP, engine::Vector3 pEndP,
                                                engine::Vector3 pObstacleP, float pPDelta)
{
    const engine::Vector3 side = Utility::GetVerticalNoZ(pEndP - pStartP) * kControlOffset;
    const engine::Vector3 k1 = pObstacleP + side;
    const engine::Vector3 k2 = pObstacleP - side;
    // With an obstacle at (3, 0.5) on a road along x, the two choices are (3, 4) and (3, -3);
    // their squared lengths are 25 and 18, so (3, -3) wins. On a tie k2 is taken.
    const engine::Vector3 control = glm::dot(k1, k1) < glm::dot(k2, k2) ? k1 : k2;
    // A template without a positive spacing still gets a path: its two ends.
    int segments = 1;
    // The test also keeps the division off zero. A straight distance of 5.2 at a spacing of 0.6
    // gives 8.67, hence 9 segments.
    if (pPDelta > 0.0f)
    {
        // nearbyint rounds halves to the even integer in the default rounding mode.
        segments = static_cast<int>(std::nearbyint(glm::length(pEndP - pStartP) / pPDelta));
    }
    return BezierUtils::GetBezierListN2(pStartP, control, pEndP, segments);
}

std::vector<engine::Vector3> EnemyAI::PlanPath(const FortBase& pStart, const FortBase& pEnd,
                                               const std::vector<FortBase*>& pForts) const
{
    const engine::Vector3 from = OnBoard(pStart);
    const engine::Vector3 to = OnBoard(pEnd);
    for (const FortBase* fort : pForts)
    {
        if (fort == &pStart || fort == &pEnd)
        {
            continue;
        }
        const engine::Vector3 at = OnBoard(*fort);
        const float distance = Utility::DistanceOfPToV(at, from, to);
        // A negative distance does not count as being in the way. The first match in list order
        // bends the path, even if a later fort lies closer to it, and the curve is not tested
        // against other forts.
        if (distance >= 0.0f && distance < kObstacleDistance)
        {
            return GetBezier(from, to, at, PointDelta);
        }
    }
    return Utility::GenerateSmoothPoints(from, to, PointDelta);
}

TimerUnit& EnemyAI::Timer()
{
    // Every unit is destroyed before a scene load: a destroyed one is replaced, never restarted.
    if (!mAITimer || !mAITimer->IsAvailable())
    {
        mAITimer = mServices->Timers().CreateTimerUnit();
    }
    return *mAITimer;
}

void EnemyAI::ScheduleTurn(float pSeconds)
{
    // Without the match's services (never initialised) there is no timer to think on.
    if (!mServices)
    {
        return;
    }
    const engine::Handle<EnemyAI> self(this);
    Timer().StartTimer(
        [self]
        {
            if (self)
            {
                self->ExecuteOnce();
            }
        },
        pSeconds, 1, false, false);
}

} // namespace game

/*
 * Chooses a bot's next drag by passing the board through a series of gates and then scoring what
 * is left. Plan splits the live forts into own and others, may stop for a road still being dug,
 * tries a reinforcement, may hold back before the enemy's turn, and only then scores every allowed
 * pair of start and target. Both kinds of order get their route from Way. Nothing is remembered
 * between calls, so the board must bring all that matters, including the focus. The returned order
 * holds plain fort pointers and does not keep the forts alive.
 */
#include "battle/bot/BotPlanner.h"

#include "battle/bot/BotProfile.h"
#include "battle/forts/FortBase.h"
#include "battle/geometry/Utility.h"
#include "battle/roads/Road.h"
#include "engine/core/Transform.h"

#include <limits>

namespace game
{

namespace
{

engine::Vector3 Flat(const FortBase& pFort)
{
    engine::Vector3 position = pFort.GetTransform().Position();
    position.z = 0.0f;
    return position;
}

float Distance(const FortBase& pA, const FortBase& pB)
{
    return glm::length(Flat(pA) - Flat(pB));
}

/// The first fort of pBoard other than pA and pB within pReach of the segment pFrom-pTo, beside it.
const FortBase* InTheWay(engine::Vector3 pFrom, engine::Vector3 pTo, const FortBase& pA, const FortBase& pB,
                         const BotBoard& pBoard, float pReach)
{
    for (const engine::Handle<FortBase>& handle : pBoard.mForts)
    {
        const FortBase* fort = handle.Get();
        if (fort == nullptr || fort == &pA || fort == &pB)
        {
            continue;
        }
        const float distance = Utility::DistanceOfPToV(Flat(*fort), pFrom, pTo);
        // A negative distance is not counted as in the way, and a fort exactly pReach away does
        // not block either.
        if (distance >= 0.0f && distance < pReach)
        {
            return fort;
        }
    }
    return nullptr;
}

/// Whether a road started by a fort of pCamp is still being dug.
bool Digging(const BotBoard& pBoard)
{
    for (const std::shared_ptr<Road>& road : pBoard.mRoads)
    {
        // The camp is read from the start fort as it is now, so a road stops counting here once
        // that fort belongs to another camp.
        if (road && !road->IsFinished && road->mStartFort && road->mStartFort->Camp() == pBoard.mCamp)
        {
            return true;
        }
    }
    return false;
}

/// Whether an enemy fort sends (or digs) along a road into pFort.
bool UnderAttack(const FortBase& pFort)
{
    // A road in the in-list is not enough: the fort at its other end must belong to a non-empty
    // enemy camp and hold the very same road among its out-roads.
    for (const std::shared_ptr<Road>& road : pFort.mInRoads)
    {
        FortBase* other = road ? road->GetOppositeFort(&pFort) : nullptr;
        if (other == nullptr || other->Camp() == pFort.Camp() || other->Camp() == FortCamp::Empty)
        {
            continue;
        }
        for (const std::shared_ptr<Road>& out : other->mOutRoads)
        {
            if (out == road)
            {
                return true;
            }
        }
    }
    return false;
}

/// A reinforcement: the nearest own fort with a free out-road and a clear lead brings troops to an own
/// fort under attack with few troops.
std::optional<BotOrder> Reinforce(const BotProfile& pProfile, const BotBoard& pBoard,
                                  const std::vector<FortBase*>& pOwn)
{
    if (pProfile.mReinforceBelowTroops < 0)
    {
        return std::nullopt;
    }
    constexpr int kLead = 5;
    // Weak forts are served in board order, not by need. One without a suitable helper is passed
    // over, so a later one can still get help.
    for (FortBase* weak : pOwn)
    {
        if (weak->Troops() > pProfile.mReinforceBelowTroops || !UnderAttack(*weak))
        {
            continue;
        }
        FortBase* best = nullptr;
        for (FortBase* helper : pOwn)
        {
            // With 8 troops in the weak fort, a helper needs at least 13. The distance test comes
            // last and only once there is a best helper; at equal distance the earlier one stays.
            if (helper == weak || helper->IsOutRoadMax() || helper->Troops() < weak->Troops() + kLead ||
                helper->CheckOutConnected(weak) ||
                (best != nullptr && Distance(*helper, *weak) >= Distance(*best, *weak)))
            {
                continue;
            }
            best = helper;
        }
        if (best != nullptr)
        {
            return BotOrder{best, weak, BotPlanner::Way(*best, *weak, pBoard, pProfile.mPlateReach)};
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<engine::Vector3> BotPlanner::Way(const FortBase& pStart, const FortBase& pTarget,
                                             const BotBoard& pBoard, float pPlateReach)
{
    const engine::Vector3 from = Flat(pStart);
    const engine::Vector3 to = Flat(pTarget);
    if (pPlateReach > 0.0f)
    {
        const engine::Vector3* nearest = nullptr;
        // Starting at the reach makes one comparison do two jobs: it turns away plates too far off
        // and then keeps the nearest.
        float nearestDistance = pPlateReach;
        for (const engine::Vector3& plate : pBoard.mPlates)
        {
            const float distance = Utility::DistanceOfPToV(plate, from, to);
            // Both legs have to be clear of other forts, since a way through a plate is returned
            // as it is, without a detour.
            if (distance >= 0.0f && distance < nearestDistance &&
                InTheWay(from, plate, pStart, pTarget, pBoard, kObstacleDistance) == nullptr &&
                InTheWay(plate, to, pStart, pTarget, pBoard, kObstacleDistance) == nullptr)
            {
                nearest = &plate;
                nearestDistance = distance;
            }
        }
        if (nearest != nullptr)
        {
            return {from, engine::Vector3(nearest->x, nearest->y, 0.0f), to};
        }
    }
    const FortBase* obstacle = InTheWay(from, to, pStart, pTarget, pBoard, kObstacleDistance);
    if (obstacle == nullptr)
    {
        return {from, to};
    }
    // Around the fort on the side the straight way already passes it.
    const engine::Vector3 centre = Flat(*obstacle);
    const engine::Vector3 normal = Utility::GetVerticalNoZ(to - from);
    // For a way from (0, 0) to (10, 0) and a fort at (5, 1), the way passes below, so the middle
    // point becomes (5, -1.6). The sign makes up for whichever way the normal points; a way
    // straight through the centre takes the normal's own side.
    const float side = glm::dot(from - centre, normal) >= 0.0f ? 1.0f : -1.0f;
    return {from, centre + normal * (side * kDetour), to};
}

std::optional<BotOrder> BotPlanner::Plan(const BotProfile& pProfile, const BotBoard& pBoard)
{
    std::vector<FortBase*> own;
    std::vector<FortBase*> others;
    for (const engine::Handle<FortBase>& handle : pBoard.mForts)
    {
        if (FortBase* fort = handle.Get())
        {
            (fort->Camp() == pBoard.mCamp ? own : others).push_back(fort);
        }
    }
    // The digging gate stands before Reinforce, so for a one-road profile it holds back help as
    // well as attacks.
    if (others.empty() || (pProfile.mOneRoadAtATime && Digging(pBoard)))
    {
        return std::nullopt;
    }
    // Placed ahead of the turn guard, so help for a fort under attack is never delayed by it.
    if (std::optional<BotOrder> help = Reinforce(pProfile, pBoard, own))
    {
        return help;
    }
    // Attacks wait out the moments just before the enemy's turn: it answers what it sees then.
    if (pProfile.mEnemyTurnGuardSeconds > 0.0f && pBoard.mEnemyTurnIn >= 0.0f &&
        pBoard.mEnemyTurnIn < pProfile.mEnemyTurnGuardSeconds)
    {
        // With a guard of 1.5 s, 1.2 s left holds the attack back and 1.5 s does not; an unknown
        // turn time, below 0, never does.
        return std::nullopt;
    }
    const bool neutralsLeft =
        pProfile.mNeutralsFirst &&
        std::any_of(others.begin(), others.end(),
                    [](const FortBase* pFort) { return pFort->Camp() == FortCamp::Empty; });
    FortBase* bestStart = nullptr;
    FortBase* bestTarget = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (FortBase* start : own)
    {
        if (start->IsOutRoadMax())
        {
            continue;
        }
        for (FortBase* target : others)
        {
            // Equal troops also rule a target out for a profile that attacks only weaker forts.
            if (start->CheckOutConnected(target) ||
                (pProfile.mOnlyWeaker && target->Troops() >= start->Troops()))
            {
                continue;
            }
            // Lower is better: the score starts as the distance and the profile's habits shift it.
            float score = Distance(*start, *target);
            if (neutralsLeft && target->Camp() != FortCamp::Empty)
            {
                // A penalty, not a ban: an enemy 3 away scores 1003 and loses to a neutral 8 away,
                // yet is still chosen when no neutral can be reached.
                score += 1000.0f;
            }
            // A target 6 away with 20 troops scores 12 and loses to one 9 away with 5 troops at
            // 10.5. The focus is only compared by address here, never read through.
            if (pProfile.mConcentrate)
            {
                // One target for every free road: the focus while it stands, else the softest near one.
                score = target == pBoard.mFocus ? score - 1000.0f
                                                : score + static_cast<float>(target->Troops()) * 0.3f;
            }
            if (pProfile.mCounterAlongEnemyRoads && target->Camp() != FortCamp::Empty &&
                start->CheckInConnected(target))
            {
                // Large enough to beat the neutral penalty: 7 away with 10 troops gives 7 + 1000 +
                // 3 - 2000 = -990 for a concentrating profile, ahead of a neutral that is not the
                // focus.
                score -= 2000.0f;
            }
            // On equal scores the pair met first stays, so board order breaks ties.
            if (score < bestScore)
            {
                bestScore = score;
                bestStart = start;
                bestTarget = target;
            }
        }
    }
    if (bestStart == nullptr)
    {
        return std::nullopt;
    }
    // The way is worked out only for the winning pair; the scores use straight distances and
    // ignore any bend.
    return BotOrder{bestStart, bestTarget, Way(*bestStart, *bestTarget, pBoard, pProfile.mPlateReach)};
}

} // namespace game

#pragma once
/// BotPlanner: what a player bot orders next, read from the board as a player reads it: the forts with
/// their camps, troops and road slots, the roads being dug, the plates, and how long until the enemy AI's
/// next turn. It answers with a start fort, a target and the way the finger should take, or nothing.

#include "battle/forts/FortTypes.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <memory>
#include <optional>
#include <vector>

namespace game
{

class FortBase;
class Road;
struct BotProfile;

/// One drag to make: from the start fort's centre through the way's inner points to the target's centre.
struct BotOrder
{
    FortBase* mStart = nullptr;
    FortBase* mTarget = nullptr;
    /// World points (z = 0): the start fort's centre, any points to pass through, the target's centre.
    std::vector<engine::Vector3> mWay;
};

/// The board as the bot sees it in one frame.
struct BotBoard
{
    /// The bot's camp.
    FortCamp mCamp = FortCamp::Blue;
    std::vector<engine::Handle<FortBase>> mForts;
    std::vector<std::shared_ptr<Road>> mRoads;
    /// Centres of the multiplier plates.
    std::vector<engine::Vector3> mPlates;
    /// Game seconds until the enemy AI's next turn; below 0 when not known.
    float mEnemyTurnIn = -1.0f;
    /// The target the bot concentrates on, if any.
    FortBase* mFocus = nullptr;
};

class BotPlanner
{
public:
    BotPlanner() = delete;

    /// A fort of another camp nearer than this to a straight way bends it.
    static constexpr float kObstacleDistance = 1.6f;
    /// How far beside such a fort the bent way passes.
    static constexpr float kDetour = 2.6f;

    /// The next order of a bot playing pProfile on pBoard, or none (nothing worth a drag now).
    static std::optional<BotOrder> Plan(const BotProfile& pProfile, const BotBoard& pBoard);
    /// The way from pStart to pTarget: through a plate within pPlateReach of it when there is one, else
    /// straight, or bent beside the first other fort in the way.
    static std::vector<engine::Vector3> Way(const FortBase& pStart, const FortBase& pTarget,
                                            const BotBoard& pBoard, float pPlateReach);
};

} // namespace game

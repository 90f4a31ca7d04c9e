#pragma once
/// BotProfile: how a player bot plays, as one table of values per profile. Every profile's values stand
/// together in BotProfile.cpp, so the profiles read side by side.

#include <string>
#include <string_view>
#include <vector>

namespace game
{

struct BotProfile
{
    /// The name the command line takes ("new", "regular", "expert").
    std::string_view mName;
    /// Game seconds between noticing the board and pressing a fort: uniform in [min, max].
    float mReactMinSeconds = 1.0f;
    float mReactMaxSeconds = 2.0f;
    /// Most radius of the hand's shake around each sampled point, in world units; kept well inside a
    /// fort's collider so a press on a fort stays on it.
    float mJitter = 0.1f;
    /// Only one blue road being dug at a time.
    bool mOneRoadAtATime = true;
    /// Only forts with fewer troops than the start fort are attacked.
    bool mOnlyWeaker = true;
    /// Neutral forts are taken before enemy forts.
    bool mNeutralsFirst = false;
    /// A plate within this distance of the straight way (beside it) pulls the path through its centre;
    /// 0 ignores plates.
    float mPlateReach = 0.0f;
    /// A blue fort under attack with at most this many troops is reinforced by another blue fort; below
    /// 0 never.
    int mReinforceBelowTroops = -1;
    /// Every blue fort with a free out-road joins the attack on one target.
    bool mConcentrate = false;
    /// An enemy road into an own fort is answered first, along that road: no digging, soldiers at once.
    bool mCounterAlongEnemyRoads = false;
    /// No new attack in the last this many seconds before the enemy AI's next turn (0: not watched).
    float mEnemyTurnGuardSeconds = 0.0f;

    /// The profile named pName, or null.
    static const BotProfile* Find(std::string_view pName);
    /// Every profile's name, in the order above.
    static std::vector<std::string> Names();
};

} // namespace game

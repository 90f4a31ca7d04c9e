/*
 * Answers each query from the player data or the configuration at the time of the call, caching
 * nothing.
 */
#include "battle/match/LiveProfile.h"

#include "storage/GameConfig.h"
#include "storage/PlayerData.h"

namespace game
{

int LiveProfile::FortSkin() const
{
    return PlayerData::Instance().CurFortSkin();
}

int LiveProfile::SoldierSkin() const
{
    return PlayerData::Instance().CurSoldierSkin();
}

int LiveProfile::MaxTroops() const
{
    return GameConfig::Instance().MaxTroops;
}

} // namespace game

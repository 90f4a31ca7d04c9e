#pragma once
/// LiveProfile: the match's profile read from the player's record and the game configuration.

#include "battle/match/MatchProfile.h"

namespace game
{

class LiveProfile final : public MatchProfile
{
public:
    int FortSkin() const override;
    int SoldierSkin() const override;
    int MaxTroops() const override;
};

} // namespace game

#pragma once
/// MatchSetup: what the match is given by the scene flow: the map it is played on, the soldier skin of
/// the red camp and the player's camp. The battle controller fills it when a battle starts; battle code
/// reads it here and never asks the scene flow.

#include "battle/forts/FortTypes.h"

namespace game
{

struct MatchSetup
{
    /// The map of the level: its art, its terrain theme and its crumble sound.
    int mMapId = 0;
    /// The soldier skin the red camp wears; 0 before one is drawn (red then wears the player's skin).
    int mEnemySoldierSkin = 0;
    /// The camp the player commands.
    FortCamp mPlayerCamp = FortCamp::Blue;

    /// The setup of the current engine's match.
    static MatchSetup& Current();
};

} // namespace game

#pragma once
/// MatchProfile: the few values of the player's record and of the configuration that the pieces of a match
/// read while it runs (the skins they wear, the troop cap). Read when needed, never copied at the start:
/// the record may change under a match that is over but still moving.

namespace game
{

class MatchProfile
{
public:
    virtual ~MatchProfile() = default;

    /// The fort skin every camp's forts wear.
    virtual int FortSkin() const = 0;
    /// The soldier skin of the player's camp (and of red until the match draws one).
    virtual int SoldierSkin() const = 0;
    /// The most troops a fort holds.
    virtual int MaxTroops() const = 0;
};

} // namespace game

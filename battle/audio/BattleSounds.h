#pragma once
/// BattleSounds: the match's sounds, through the scene's AudioManager when there is one (none plays
/// otherwise). A sound type plays at most once per gap of game time: a wave of soldiers (or a plate's copies)
/// reaching a fort in one frame sounds once rather than five times louder, and a digger crumbles at a
/// steady pace instead of every frame. Nothing here draws from the match's random stream.

#include "ui/audio/SoundType.h"

namespace game
{

class BattleSounds
{
public:
    /// Least game time between two sounds of one type, in seconds.
    static constexpr double kMinGap = 0.06;
    /// Least game time between two crumbles of digging, in seconds.
    static constexpr double kCrumbleGap = 0.15;

    /// Called at the moments of the match: plays pType at pVolumeScale unless one played less than its gap
    /// ago (kCrumbleGap for crumbles, else kMinGap).
    static void Play(SoundType pType, float pVolumeScale = 1.0f);
    /// Called while a digger digs: the crumble of the current map's ground.
    static void Crumble();
    /// The crumble of map pMapId: forest wood, ice-age pot shards, desert wall (wood past the three themes).
    static SoundType CrumbleOfMap(int pMapId);
};

} // namespace game

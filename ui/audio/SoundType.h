#pragma once
/// SoundType: what a sound is for; AudioManager keeps a bank of clips per type, filled from the scene.

#include <cstdint>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): the names are written in scene files.
enum class SoundType : std::int32_t
{
    None = -1,
    Kick_Normal = 0,
    Kick_Door = 1,
    Enemy_Die = 2,
    Crumble_Wood = 3,
    Crumble_Pot = 4,
    Crumble_Wall = 5,
    Fall_Water = 6,
    Bomb_Explode = 7,
    /// A fort changes camp.
    Fort_Capture = 8,
    /// The soft loop under a scene.
    Music_Background = 9,
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

#pragma once
/// SynthEffects: the recipes of the game's sound effects, short envelopes made from noise and sines (mono,
/// engine::synth::kSampleRate). Each function returns the samples of one effect, peak-normalised to its
/// place in the mix: effects stay near the level of the background loop.

#include <vector>

namespace game::synth_effects
{

/// A low thump with a falling pitch: a soldier kicks an enemy fort.
std::vector<float> KickNormal();
/// A wooden knock with a short rattle: a soldier enters its own fort.
std::vector<float> KickDoor();
/// A short blip falling in pitch: two soldiers meet and are gone.
std::vector<float> EnemyDie();
/// A soft, warm crackle of noise: digging through forest ground.
std::vector<float> CrumbleWood();
/// A bright crackle with ceramic tinks: digging through frozen ground.
std::vector<float> CrumblePot();
/// A dark, longer rumble of noise: digging through desert stone.
std::vector<float> CrumbleWall();
/// Noise swept down through a filter, with a few bubbles: a fall into water.
std::vector<float> FallWater();
/// A long noise burst closing down over a low rumble: a monster's strike.
std::vector<float> BombExplode();
/// Two bright rising notes: a fort changes camp.
std::vector<float> Capture();

/// Seconds each effect lasts, so its clip knows its length before the samples are made.
inline constexpr double kKickNormalSeconds = 0.28;
inline constexpr double kKickDoorSeconds = 0.3;
inline constexpr double kEnemyDieSeconds = 0.18;
inline constexpr double kCrumbleWoodSeconds = 0.2;
inline constexpr double kCrumblePotSeconds = 0.22;
inline constexpr double kCrumbleWallSeconds = 0.4;
inline constexpr double kFallWaterSeconds = 0.55;
inline constexpr double kBombExplodeSeconds = 1.3;
inline constexpr double kCaptureSeconds = 0.26;

} // namespace game::synth_effects

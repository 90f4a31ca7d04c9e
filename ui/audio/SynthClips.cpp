/*
 * Ties each synthesized clip's library name to a maker that builds the clip on demand.
 * RegisterSynthClips passes the table's names and makers to AudioClipLibrary; a maker then calls
 * Deferred, which combines a length constant with a pointer to the recipe that will render the
 * samples.
 */
#include "ui/audio/SynthClips.h"

#include "engine/audio/Synth.h"
#include "ui/audio/SynthEffects.h"
#include "ui/audio/SynthMusic.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace game
{

namespace
{

using Recipe = std::vector<float> (*)();

/// A deferred mono clip named pName of pSeconds, whose samples pRecipe makes.
std::shared_ptr<const engine::AudioClip> Deferred(std::string_view pName, double pSeconds, Recipe pRecipe)
{
    // The frame count is fixed here, before the recipe has run, so pSeconds must be the same
    // constant the recipe renders with.
    return std::make_shared<const engine::AudioClip>(std::string(pName), engine::synth::kSampleRate, 1,
                                                     engine::synth::Frames(pSeconds), pRecipe);
}

namespace fx = synth_effects;

// Each name stands twice and both must match: the first is the library key, the second becomes the
// clip's own Name(), which SoundPack::Visit writes out and looks up again. The size must follow
// the entries too, since a count too large would leave an entry with no name and no maker at the
// end.
constexpr std::array<SynthClip, 10> kClips = {{
    {"Synth/KickNormal",
     [] { return Deferred("Synth/KickNormal", fx::kKickNormalSeconds, &fx::KickNormal); }},
    {"Synth/KickDoor", [] { return Deferred("Synth/KickDoor", fx::kKickDoorSeconds, &fx::KickDoor); }},
    {"Synth/EnemyDie", [] { return Deferred("Synth/EnemyDie", fx::kEnemyDieSeconds, &fx::EnemyDie); }},
    {"Synth/CrumbleWood",
     [] { return Deferred("Synth/CrumbleWood", fx::kCrumbleWoodSeconds, &fx::CrumbleWood); }},
    {"Synth/CrumblePot",
     [] { return Deferred("Synth/CrumblePot", fx::kCrumblePotSeconds, &fx::CrumblePot); }},
    {"Synth/CrumbleWall",
     [] { return Deferred("Synth/CrumbleWall", fx::kCrumbleWallSeconds, &fx::CrumbleWall); }},
    {"Synth/FallWater", [] { return Deferred("Synth/FallWater", fx::kFallWaterSeconds, &fx::FallWater); }},
    {"Synth/BombExplode",
     [] { return Deferred("Synth/BombExplode", fx::kBombExplodeSeconds, &fx::BombExplode); }},
    {"Synth/Capture", [] { return Deferred("Synth/Capture", fx::kCaptureSeconds, &fx::Capture); }},
    {"Synth/BackgroundLoop", []
     { return Deferred("Synth/BackgroundLoop", synth_music::kLoopSeconds, &synth_music::BackgroundLoop); }},
}};

} // namespace

std::span<const SynthClip> SynthClips()
{
    // The table has static storage, so the span stays valid for the whole run.
    return kClips;
}

void RegisterSynthClips()
{
    for (const SynthClip& clip : kClips)
    {
        engine::AudioClipLibrary::Register(clip.mName, clip.mMaker);
    }
}

} // namespace game

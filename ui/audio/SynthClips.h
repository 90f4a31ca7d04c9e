#pragma once
/// SynthClips: the game's clips by the names scenes give them ("Synth/KickNormal"). Each is a deferred
/// clip of a recipe in SynthEffects or SynthMusic: its length is known at once, and its samples are made
/// when a back-end first reads them.

#include "engine/audio/AudioClipLibrary.h"

#include <span>
#include <string_view>

namespace game
{

/// One synthesized clip: its library name and its maker.
struct SynthClip
{
    std::string_view mName;
    engine::AudioClipLibrary::Maker mMaker;
};

/// Every synthesized clip, effects first, the background loop last.
std::span<const SynthClip> SynthClips();

/// Called by RegisterUiComponents: makes every clip of SynthClips known to the clip library.
void RegisterSynthClips();

} // namespace game

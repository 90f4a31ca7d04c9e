#pragma once
/// SynthMusic: the recipe of the soft background loop: a calm pad of four chords under a gentle arpeggio
/// (mono, engine::synth::kSampleRate). Every note's tail runs on past the loop's end into its start, so the
/// loop repeats without a seam.

#include <vector>

namespace game::synth_music
{

/// Seconds the loop lasts: four chords of two seconds.
inline constexpr double kLoopSeconds = 8.0;
/// Peak of the loop: the floor of the mix, which the effects stay near.
inline constexpr float kLoopPeak = 0.4f;

/// The loop's samples.
std::vector<float> BackgroundLoop();

} // namespace game::synth_music

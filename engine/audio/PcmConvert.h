#pragma once
/// PcmConvert: a clip in the sample layout a device plays, for back-ends that hand raw samples on.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <vector>

namespace engine
{

/// Called by back-ends once per clip: pClip as interleaved signed 16-bit samples with pChannels (1 or 2)
/// at pSampleRate, resampled linearly when the rates differ. Mono is copied to both sides of stereo;
/// stereo is averaged into mono. A looping clip resampled keeps its length in seconds, to the nearest frame.
std::vector<std::int16_t> ToInt16Pcm(const AudioClip& pClip, int pSampleRate, int pChannels);

} // namespace engine

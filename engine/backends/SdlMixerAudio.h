#pragma once
/// The audio service on the system's sound device, through SDL_mixer: every clip becomes a chunk in the
/// device's sample layout (made on its first play and kept), every voice plays on a mixer channel, and a
/// loop is a channel that repeats its chunk, seamlessly. One such service at a time per program.

#include "engine/audio/Audio.h"

#include <memory>
#include <string>

namespace engine
{

/// Called once by the program at start-up: the SDL_mixer back-end on SDL's audio driver pDriver ("" for
/// SDL's own choice, which SDL_AUDIODRIVER may set). When no device can be opened, one warning line and
/// the silent back-end (a NullAudio, which still keeps the books of what plays).
std::unique_ptr<IAudio> MakeSdlAudio(const std::string& pDriver = "");

} // namespace engine

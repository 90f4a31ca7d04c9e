/*
 * Passes pausing and resuming on to the engine's audio as a whole; Reset and SetGameSound both
 * resume everything.
 */
#include "publisher/AudioAdaper.h"

#include "engine/core/Engine.h"

namespace game
{

void AudioAdaper::Pause()
{
    engine::Engine::Get().GetAudio().PauseAll();
}

void AudioAdaper::Reset()
{
    engine::Engine::Get().GetAudio().ResumeAll();
}

void AudioAdaper::SetGameSound()
{
    engine::Engine::Get().GetAudio().ResumeAll();
}

} // namespace game

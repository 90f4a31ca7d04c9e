#include "publisher/AudioAdaper.h"

#include "engine/core/Engine.h"
#include "storage/Settings.h"

namespace game
{

namespace
{
void ResumeUnlessSwitchedOff()
{
    // The sound switch pauses all audio too: an ad that ends must not undo it.
    if (Settings::Instance().GetBool(SettingKey::Toggle_Sound))
    {
        engine::Engine::Get().GetAudio().ResumeAll();
    }
}
} // namespace

void AudioAdaper::Pause()
{
    engine::Engine::Get().GetAudio().PauseAll();
}

void AudioAdaper::Reset()
{
    ResumeUnlessSwitchedOff();
}

void AudioAdaper::SetGameSound()
{
    ResumeUnlessSwitchedOff();
}

} // namespace game

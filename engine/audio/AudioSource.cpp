/*
 * Turns what a source is asked to do into calls on the engine's audio service and keeps the voice
 * ids it gets back: one main voice and a list of one-shots. Play replaces the main voice,
 * PlayOneShot adds to the list, and Stop, IsPlaying and SetVolume go over both. An id may outlast
 * its sound, so whether something still plays is asked of the service.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/resources/FieldVisitor.h"

#include <algorithm>

namespace engine
{

void AudioSource::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    const std::string before = mClip ? mClip->Name() : std::string();
    std::string name = before;
    pVisitor.Field("mClip", name);
    // The library is asked only when the visitor changed the name, so a visitor that merely reads
    // leaves the clip pointer alone.
    if (name != before)
    {
        mClip = AudioClipLibrary::FindForField(name, "AudioSource.mClip");
    }
    pVisitor.Field("mLoop", mLoop);
    pVisitor.Field("mVolume", mVolume);
}

void AudioSource::Play()
{
    IAudio& audio = Engine::Get().GetAudio();
    audio.Stop(mVoice);
    mVoice = audio.Play(mClip, mVolume, mLoop);
}

void AudioSource::Stop()
{
    IAudio& audio = Engine::Get().GetAudio();
    audio.Stop(mVoice);
    mVoice = 0;
    for (const OneShot& shot : mOneShots)
    {
        audio.Stop(shot.mVoice);
    }
    mOneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& pClip, float pVolumeScale)
{
    IAudio& audio = Engine::Get().GetAudio();
    // Forget the one-shots that are over, so a source that fires for a whole match keeps a short list.
    std::erase_if(mOneShots, [&audio](const OneShot& pShot) { return !audio.IsPlaying(pShot.mVoice); });
    if (const VoiceId voice = audio.Play(pClip, mVolume * pVolumeScale, false); voice != 0)
    {
        // The scale is kept so that SetVolume can form the product anew: a shot of scale 0.8 at
        // mVolume 0.5 plays at 0.4, and SetVolume(1.0) takes it to 0.8.
        mOneShots.push_back(OneShot{voice, pVolumeScale});
    }
}

bool AudioSource::IsPlaying() const
{
    const IAudio& audio = Engine::Get().GetAudio();
    return audio.IsPlaying(mVoice) ||
           std::any_of(mOneShots.begin(), mOneShots.end(),
                       [&audio](const OneShot& pShot) { return audio.IsPlaying(pShot.mVoice); });
}

void AudioSource::SetVolume(float pVolume)
{
    mVolume = pVolume;
    IAudio& audio = Engine::Get().GetAudio();
    audio.SetVolume(mVoice, mVolume);
    for (const OneShot& shot : mOneShots)
    {
        audio.SetVolume(shot.mVoice, mVolume * shot.mScale);
    }
}

} // namespace engine

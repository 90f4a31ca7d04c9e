/*
 * Keeps a map of voices and moves their positions on by the seconds given to Advance. Play adds a
 * voice and Stop or the clip's end removes it, so being in the map is what playing means here. Ids
 * count up from 1, which leaves 0 for a play that started nothing.
 */
#include "engine/audio/NullAudio.h"

#include <cmath>

namespace engine
{

VoiceId NullAudio::Play(const std::shared_ptr<const AudioClip>& pClip, float pVolume, bool pLoop)
{
    if (!pClip || pClip->FrameCount() == 0)
    {
        return 0;
    }
    const VoiceId voice = ++mLastVoice;
    mVoices.emplace(voice, Voice{pClip, AudioVolume(pVolume), pLoop, 0.0});
    mHistory.push_back(PlayRecord{pClip->Name(), AudioVolume(pVolume), pLoop});
    if (mHistory.size() > kHistory)
    {
        mHistory.pop_front();
    }
    ++mPlayCount;
    return voice;
}

void NullAudio::Stop(VoiceId pVoice)
{
    mVoices.erase(pVoice);
}

void NullAudio::SetVolume(VoiceId pVoice, float pVolume)
{
    if (const auto it = mVoices.find(pVoice); it != mVoices.end())
    {
        it->second.mVolume = AudioVolume(pVolume);
    }
}

const NullAudio::Voice* NullAudio::Find(VoiceId pVoice) const
{
    const auto it = mVoices.find(pVoice);
    return it == mVoices.end() ? nullptr : &it->second;
}

void NullAudio::Advance(float pSeconds)
{
    // The negated comparison turns NaN away too, which would end one-shots and leave loops at a
    // NaN position.
    if (mPaused || !(pSeconds > 0.0f))
    {
        return;
    }
    for (auto it = mVoices.begin(); it != mVoices.end();)
    {
        Voice& voice = it->second;
        const double length = voice.mClip->Length();
        voice.mPosition += pSeconds;
        if (voice.mPosition < length)
        {
            ++it;
        }
        else if (voice.mLoop)
        {
            // The overshoot is kept: a 2 s loop at 1.9 s advanced by 4.3 s reaches 6.2 and goes on
            // at 0.2.
            voice.mPosition = std::fmod(voice.mPosition, length);
            ++it;
        }
        else
        {
            it = mVoices.erase(it);
        }
    }
}

} // namespace engine

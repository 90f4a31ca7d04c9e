/*
 * Stands between callers and a device that opens late, by giving out voice ids of its own. Until
 * the device exists Play parks requests in mWaiting; Advance then opens it and moves them to
 * mVoices, which maps our id to the device's. An id is in at most one of the two maps, and mVoices
 * has entries only once mDevice is set, so code that finds one there uses the device unchecked.
 */
#include "engine/audio/DeferredAudio.h"

#include "engine/audio/NullAudio.h"

#include <utility>

namespace engine
{

DeferredAudio::DeferredAudio(Opener pOpen) : mOpen(std::move(pOpen)) {}

VoiceId DeferredAudio::Play(const std::shared_ptr<const AudioClip>& pClip, float pVolume, bool pLoop)
{
    // Refused before parking, because a parked play gets an id, counts as playing and makes
    // Advance open the device.
    if (!pClip || pClip->FrameCount() == 0)
    {
        return 0;
    }
    if (!mDevice)
    {
        const VoiceId voice = ++mLastVoice;
        mWaiting[voice] = Waiting{pClip, pVolume, pLoop};
        return voice;
    }
    const VoiceId played = mDevice->Play(pClip, pVolume, pLoop);
    if (played == 0)
    {
        return 0;
    }
    const VoiceId voice = ++mLastVoice;
    mVoices[voice] = played;
    return voice;
}

void DeferredAudio::Stop(VoiceId pVoice)
{
    mWaiting.erase(pVoice);
    if (const auto it = mVoices.find(pVoice); it != mVoices.end())
    {
        mDevice->Stop(it->second);
        mVoices.erase(it);
    }
}

void DeferredAudio::SetVolume(VoiceId pVoice, float pVolume)
{
    if (const auto it = mWaiting.find(pVoice); it != mWaiting.end())
    {
        it->second.mVolume = pVolume;
    }
    else if (const auto played = mVoices.find(pVoice); played != mVoices.end())
    {
        mDevice->SetVolume(played->second, pVolume);
    }
}

bool DeferredAudio::IsPlaying(VoiceId pVoice) const
{
    if (mWaiting.count(pVoice) > 0)
    {
        return true;
    }
    const auto it = mVoices.find(pVoice);
    return it != mVoices.end() && mDevice->IsPlaying(it->second);
}

void DeferredAudio::Advance(float pSeconds)
{
    if (!mDevice && !mWaiting.empty())
    {
        Open();
    }
    if (!mDevice)
    {
        return;
    }
    mDevice->Advance(pSeconds);
    // Forget the voices that are over, so the books stay as short as what plays.
    std::erase_if(mVoices, [this](const auto& pEntry) { return !mDevice->IsPlaying(pEntry.second); });
}

void DeferredAudio::PauseAll()
{
    mPaused = true;
    if (mDevice)
    {
        mDevice->PauseAll();
    }
}

void DeferredAudio::ResumeAll()
{
    mPaused = false;
    if (mDevice)
    {
        mDevice->ResumeAll();
    }
}

void DeferredAudio::Open()
{
    mDevice = mOpen ? mOpen() : nullptr;
    if (!mDevice)
    {
        mDevice = std::make_unique<NullAudio>();
    }
    // Comes before the parked plays start, so they begin on a device that is already paused.
    if (mPaused)
    {
        mDevice->PauseAll();
    }
    const std::map<VoiceId, Waiting> waiting = std::move(mWaiting);
    // A moved-from map is only promised to be valid, so this makes sure it is empty.
    mWaiting.clear();
    for (const auto& [voice, play] : waiting)
    {
        // A play the device refuses gets no entry, so its id stops counting as playing.
        if (const VoiceId played = mDevice->Play(play.mClip, play.mVolume, play.mLoop); played != 0)
        {
            mVoices[voice] = played;
        }
    }
}

} // namespace engine

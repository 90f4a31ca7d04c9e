#include "engine/backends/SdlMixerAudio.h"

#include "engine/audio/NullAudio.h"
#include "engine/audio/PcmConvert.h"
#include "engine/log/Debug.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace engine
{

namespace
{

constexpr int kRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;
/// Voices that may sound at once; a play past that many finds no channel and plays nothing.
constexpr int kMixChannels = 32;

struct ChunkDeleter
{
    void operator()(Mix_Chunk* pChunk) const { Mix_FreeChunk(pChunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

/// A clip in the device's layout. The chunk plays straight from mPcm, so it is declared after it and goes
/// first.
struct Sample
{
    std::shared_ptr<const AudioClip> mClip;
    std::vector<std::int16_t> mPcm;
    ChunkPtr mChunk;
};

int MixVolume(float pVolume)
{
    return static_cast<int>(std::lround(AudioVolume(pVolume) * MIX_MAX_VOLUME));
}

class SdlMixerAudio final : public IAudio
{
public:
    SdlMixerAudio(int pRate, int pChannels)
        : mRate(pRate), mChannels(pChannels), mChannelVoice(kMixChannels, 0)
    {
    }

    ~SdlMixerAudio() override
    {
        Mix_HaltChannel(-1);
        mSamples.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    VoiceId Play(const std::shared_ptr<const AudioClip>& pClip, float pVolume, bool pLoop) override
    {
        Mix_Chunk* chunk = ChunkOf(pClip);
        if (chunk == nullptr)
        {
            return 0;
        }
        const int channel = Mix_PlayChannel(-1, chunk, pLoop ? -1 : 0);
        if (channel < 0 || channel >= kMixChannels)
        {
            return 0;
        }
        Mix_Volume(channel, MixVolume(pVolume));
        if (mPaused)
        {
            Mix_Pause(channel);
        }
        const VoiceId voice = ++mLastVoice;
        // The channel's earlier voice, if any, is over: the mixer only hands out free channels.
        mVoices.erase(mChannelVoice[static_cast<std::size_t>(channel)]);
        mChannelVoice[static_cast<std::size_t>(channel)] = voice;
        mVoices[voice] = channel;
        return voice;
    }

    void Stop(VoiceId pVoice) override
    {
        if (const int channel = ChannelOf(pVoice); channel >= 0)
        {
            Mix_HaltChannel(channel);
            mChannelVoice[static_cast<std::size_t>(channel)] = 0;
        }
        mVoices.erase(pVoice);
    }

    void SetVolume(VoiceId pVoice, float pVolume) override
    {
        if (const int channel = ChannelOf(pVoice); channel >= 0)
        {
            Mix_Volume(channel, MixVolume(pVolume));
        }
    }

    bool IsPlaying(VoiceId pVoice) const override
    {
        const int channel = ChannelOf(pVoice);
        return channel >= 0 && Mix_Playing(channel) != 0;
    }

    /// Forgets the voices whose channel has fallen silent, so the books stay as short as what plays.
    void Advance(float /*pSeconds*/) override
    {
        for (auto it = mVoices.begin(); it != mVoices.end();)
        {
            if (Mix_Playing(it->second) == 0)
            {
                mChannelVoice[static_cast<std::size_t>(it->second)] = 0;
                it = mVoices.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }

    void PauseAll() override
    {
        Mix_Pause(-1);
        Mix_PauseMusic();
        mPaused = true;
    }

    void ResumeAll() override
    {
        Mix_Resume(-1);
        Mix_ResumeMusic();
        mPaused = false;
    }

    bool IsPaused() const override { return mPaused; }

private:
    /// The channel pVoice plays on while it is that channel's voice, else -1.
    int ChannelOf(VoiceId pVoice) const
    {
        const auto it = mVoices.find(pVoice);
        if (pVoice == 0 || it == mVoices.end() ||
            mChannelVoice[static_cast<std::size_t>(it->second)] != pVoice)
        {
            return -1;
        }
        return it->second;
    }

    /// The chunk of pClip, made on its first play; null for no clip or an empty one.
    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& pClip)
    {
        if (!pClip || pClip->FrameCount() == 0)
        {
            return nullptr;
        }
        if (const auto it = mSamples.find(pClip.get()); it != mSamples.end())
        {
            return it->second.mChunk.get();
        }
        Sample sample;
        sample.mClip = pClip;
        sample.mPcm = ToInt16Pcm(*pClip, mRate, mChannels);
        if (sample.mPcm.empty())
        {
            return nullptr;
        }
        sample.mChunk.reset(
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sample.mPcm.data()),
                              static_cast<Uint32>(sample.mPcm.size() * sizeof(std::int16_t))));
        if (!sample.mChunk)
        {
            Debug::LogError("The clip \"{}\" could not be handed to the mixer: {}",
                            Debug::Escaped(pClip->Name()), Mix_GetError());
            return nullptr;
        }
        // The key stays valid: the entry holds the clip.
        Mix_Chunk* chunk = sample.mChunk.get();
        mSamples.emplace(pClip.get(), std::move(sample));
        return chunk;
    }

    int mRate;
    int mChannels;
    std::map<const AudioClip*, Sample> mSamples;
    std::map<VoiceId, int> mVoices;
    /// The voice each channel plays, or 0.
    std::vector<VoiceId> mChannelVoice;
    VoiceId mLastVoice = 0;
    bool mPaused = false;
};

std::unique_ptr<IAudio> Silent(const std::string& pReason)
{
    Debug::LogWarning("No audio device could be opened ({}); the game runs without sound.", pReason);
    return std::make_unique<NullAudio>();
}

} // namespace

std::unique_ptr<IAudio> MakeSdlAudio(const std::string& pDriver)
{
    if (!pDriver.empty())
    {
        // Above SDL_AUDIODRIVER for this one start, then back to what the environment says.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, pDriver.c_str(), SDL_HINT_OVERRIDE);
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!pDriver.empty())
    {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!started)
    {
        return Silent(SDL_GetError());
    }
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kDeviceChannels, kBufferFrames, nullptr, 0) != 0)
    {
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Silent(reason);
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || rate <= 0 ||
        channels < 1 || channels > 2)
    {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Silent("the device took a sample layout the game does not write");
    }
    Mix_AllocateChannels(kMixChannels);
    return std::make_unique<SdlMixerAudio>(rate, channels);
}

} // namespace engine

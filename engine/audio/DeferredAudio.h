#pragma once
/// DeferredAudio: an audio service whose device is opened at the start of the frame after the first play,
/// so that a window's first frames never wait for it (finding that a machine has no audio device can
/// take SDL 100 ms). Plays asked for before then start when it opens, as they stand by then (stopped
/// ones not at all, with their last volume, paused if all sound is paused); until then they count as
/// playing. A run that plays nothing never opens a device.

#include "engine/audio/Audio.h"

#include <functional>
#include <map>
#include <memory>

namespace engine
{

class DeferredAudio final : public IAudio
{
public:
    /// Opens the real back-end; called once, on the main thread, inside Advance.
    using Opener = std::function<std::unique_ptr<IAudio>()>;

    explicit DeferredAudio(Opener pOpen);

    VoiceId Play(const std::shared_ptr<const AudioClip>& pClip, float pVolume, bool pLoop) override;
    void Stop(VoiceId pVoice) override;
    void SetVolume(VoiceId pVoice, float pVolume) override;
    bool IsPlaying(VoiceId pVoice) const override;
    /// Opens the device when a play waits for it, then advances the device.
    void Advance(float pSeconds) override;
    void PauseAll() override;
    void ResumeAll() override;
    bool IsPaused() const override { return mPaused; }

    /// Whether the real back-end has been opened.
    bool IsOpen() const { return mDevice != nullptr; }

private:
    /// A play asked for before the device opened.
    struct Waiting
    {
        std::shared_ptr<const AudioClip> mClip;
        float mVolume = 1.0f;
        bool mLoop = false;
    };

    void Open();

    Opener mOpen;
    std::unique_ptr<IAudio> mDevice;
    /// Our voices not started yet, by id (so in the order they were asked for).
    std::map<VoiceId, Waiting> mWaiting;
    /// Our voices that play on the device, and the device's voice for each.
    std::map<VoiceId, VoiceId> mVoices;
    VoiceId mLastVoice = 0;
    bool mPaused = false;
};

} // namespace engine

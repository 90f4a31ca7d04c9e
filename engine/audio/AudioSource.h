#pragma once
/// AudioSource: plays clips for its object through the engine's audio service: one clip of its own (Play,
/// looping or once) and any number of one-shots over it (PlayOneShot). A source that is disabled or
/// destroyed falls silent.

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine
{

class AudioSource final : public Component
{
    ENGINE_COMPONENT(AudioSource)
public:
    /// The clip Play starts; null for none. Files name it by its name in AudioClipLibrary.
    std::shared_ptr<const AudioClip> mClip;
    /// Whether Play loops mClip until stopped; read when Play starts.
    bool mLoop = false;
    /// Loudness 0..1 of what Play starts, and a factor of every one-shot's; change it with SetVolume.
    float mVolume = 1.0f;

    /// Called by prefab loading and cloning: mClip (by name), mLoop, mVolume.
    void Visit(FieldVisitor& pVisitor) override;
    /// Starts mClip from its beginning at mVolume, looping when mLoop, in place of what Play started
    /// before; without a clip it only stops that.
    void Play();
    /// Stops what Play started and every one-shot.
    void Stop();
    /// Plays pClip once over whatever else plays, at mVolume x pVolumeScale; a null clip plays nothing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& pClip, float pVolumeScale = 1.0f);
    /// Whether what Play started, or any one-shot, still plays (paused counts as playing).
    bool IsPlaying() const;
    /// Sets mVolume and changes what plays now to match.
    void SetVolume(float pVolume);
    /// The voice Play started, or 0 (tests and back-end checks).
    VoiceId MainVoice() const { return mVoice; }
    /// Stops everything: a source that is not active makes no sound.
    void OnDisable() override { Stop(); }

private:
    struct OneShot
    {
        VoiceId mVoice;
        float mScale;
    };

    VoiceId mVoice = 0;
    std::vector<OneShot> mOneShots;
};

} // namespace engine

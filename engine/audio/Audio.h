#pragma once
/// The audio service: plays clips on voices and pauses and resumes all sound at once (around full-screen
/// ads, and while the player has sound switched off). Game code plays through AudioSource components; a
/// voice is one clip playing once or looping at a volume.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace engine
{

/// One playing clip of a back-end; ids are never reused within a back-end, and 0 is no voice.
using VoiceId = std::uint64_t;

/// pVolume limited to 0..1 (a non-number is 0): what every back-end plays.
inline float AudioVolume(float pVolume)
{
    if (!(pVolume > 0.0f))
    {
        return 0.0f;
    }
    return pVolume < 1.0f ? pVolume : 1.0f;
}

class IAudio
{
public:
    virtual ~IAudio() = default;
    /// Starts pClip from its beginning at AudioVolume(pVolume), once or looping; while all sound is paused
    /// it starts paused. Returns the new voice, or 0 when nothing plays (no clip, an empty clip, no free
    /// channel).
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& pClip, float pVolume, bool pLoop) = 0;
    /// Stops pVoice at once; a finished or unknown voice is ignored.
    virtual void Stop(VoiceId pVoice) = 0;
    /// Changes the volume of pVoice to AudioVolume(pVolume); a finished or unknown voice is ignored.
    virtual void SetVolume(VoiceId pVoice, float pVolume) = 0;
    /// Whether pVoice is neither finished nor stopped; a paused voice still plays.
    virtual bool IsPlaying(VoiceId pVoice) const = 0;
    /// Called by the engine once a frame with the real (unscaled) frame time: a back-end that plays on a
    /// device keeps its books here; the silent one plays its voices on this clock.
    virtual void Advance(float pSeconds) { (void)pSeconds; }
    /// Pauses every sound; pausing twice is the same as once.
    virtual void PauseAll() = 0;
    /// Resumes every sound paused by PauseAll.
    virtual void ResumeAll() = 0;
    /// Whether sound is paused now.
    virtual bool IsPaused() const = 0;
};

} // namespace engine

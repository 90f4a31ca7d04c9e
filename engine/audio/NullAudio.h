#pragma once
/// NullAudio: no sound, but the books of a real back-end: which voices play which clip, at what volume,
/// looping or not, and whether all sound is paused. Voices play on the clock the engine gives Advance, so a
/// one-shot ends after its clip's length and a paused voice waits. Headless runs, tests, and a program
/// that found no audio device use it.

#include "engine/audio/Audio.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>

namespace engine
{

class NullAudio final : public IAudio
{
public:
    /// A voice that has not finished.
    struct Voice
    {
        std::shared_ptr<const AudioClip> mClip;
        float mVolume = 1.0f;
        bool mLoop = false;
        /// Seconds into the clip.
        double mPosition = 0.0;
    };
    /// One call of Play that started a voice.
    struct PlayRecord
    {
        std::string mClip;
        float mVolume = 1.0f;
        bool mLoop = false;
    };
    /// How many of the latest plays History keeps.
    static constexpr std::size_t kHistory = 64;

    /// Books a new voice at position 0 and records the play (see IAudio::Play).
    VoiceId Play(const std::shared_ptr<const AudioClip>& pClip, float pVolume, bool pLoop) override;
    /// Forgets pVoice.
    void Stop(VoiceId pVoice) override;
    /// Books the new volume of pVoice.
    void SetVolume(VoiceId pVoice, float pVolume) override;
    /// Whether pVoice is still booked.
    bool IsPlaying(VoiceId pVoice) const override { return mVoices.count(pVoice) > 0; }
    /// Moves every voice on by pSeconds unless paused; a one-shot that reaches its end is gone.
    void Advance(float pSeconds) override;
    /// Stops the clock of every voice.
    void PauseAll() override { mPaused = true; }
    /// Starts the clock again.
    void ResumeAll() override { mPaused = false; }
    /// Whether the clock is stopped.
    bool IsPaused() const override { return mPaused; }

    /// The voices that still play, by id (so in the order they started).
    const std::map<VoiceId, Voice>& Voices() const { return mVoices; }
    /// The voice pVoice while it plays, else null.
    const Voice* Find(VoiceId pVoice) const;
    /// The latest plays that started a voice (at most kHistory), oldest first.
    const std::deque<PlayRecord>& History() const { return mHistory; }
    /// Number of plays that started a voice since the back-end was made.
    std::size_t PlayCount() const { return mPlayCount; }

private:
    std::map<VoiceId, Voice> mVoices;
    std::deque<PlayRecord> mHistory;
    std::size_t mPlayCount = 0;
    VoiceId mLastVoice = 0;
    bool mPaused = false;
};

} // namespace engine

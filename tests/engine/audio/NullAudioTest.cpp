// NullAudio: the silent back-end keeps the books of what plays, on the clock the engine gives it.

#include "engine/audio/NullAudio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace
{

/// A mono clip of pSeconds at 1000 frames a second.
std::shared_ptr<const AudioClip> Clip(const std::string& pName, double pSeconds)
{
    return std::make_shared<const AudioClip>(
        pName, 1000, 1, std::vector<float>(static_cast<std::size_t>(pSeconds * 1000), 0.1f));
}

TEST(NullAudioTest, APlayStartsAVoiceWithItsClipVolumeAndLoop)
{
    NullAudio audio;
    const auto clip = Clip("Test/A", 0.5);
    const VoiceId voice = audio.Play(clip, 0.25f, true);
    // Zero is the id of no voice, which Play returns when it starts nothing.
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(audio.IsPlaying(voice));
    const NullAudio::Voice* state = audio.Find(voice);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->mClip, clip);
    EXPECT_FLOAT_EQ(state->mVolume, 0.25f);
    EXPECT_TRUE(state->mLoop);
    ASSERT_EQ(audio.History().size(), 1u);
    EXPECT_EQ(audio.History().back().mClip, "Test/A");
    EXPECT_EQ(audio.PlayCount(), 1u);
}

TEST(NullAudioTest, NoClipOrAnEmptyOnePlaysNothing)
{
    NullAudio audio;
    EXPECT_EQ(audio.Play(nullptr, 1.0f, false), 0u);
    // A clip of zero frames is treated like a missing one: no voice, no id and no count in the
    // plays.
    EXPECT_EQ(audio.Play(Clip("Test/Empty", 0.0), 1.0f, false), 0u);
    EXPECT_TRUE(audio.Voices().empty());
    EXPECT_EQ(audio.PlayCount(), 0u);
    EXPECT_FALSE(audio.IsPlaying(0));
}

TEST(NullAudioTest, VolumesAreLimitedToZeroToOne)
{
    NullAudio audio;
    // 3.0 is limited to 1 and -1.0 to 0. The voice at volume zero is still kept and can be found,
    // so silence does not mean stopped.
    const VoiceId loud = audio.Play(Clip("Test/A", 1.0), 3.0f, false);
    const VoiceId negative = audio.Play(Clip("Test/A", 1.0), -1.0f, false);
    EXPECT_FLOAT_EQ(audio.Find(loud)->mVolume, 1.0f);
    EXPECT_FLOAT_EQ(audio.Find(negative)->mVolume, 0.0f);
    audio.SetVolume(loud, 0.5f);
    EXPECT_FLOAT_EQ(audio.Find(loud)->mVolume, 0.5f);
}

TEST(NullAudioTest, AOneShotEndsAfterItsLengthAndALoopGoesOn)
{
    NullAudio audio;
    const VoiceId once = audio.Play(Clip("Test/Once", 0.5), 1.0f, false);
    const VoiceId loop = audio.Play(Clip("Test/Loop", 0.5), 1.0f, true);
    // After 0.4 seconds the 0.5 second clip still runs; after 0.6 it has ended. The loop wraps
    // round instead, to 0.6 - 0.5 = 0.1, compared with a small tolerance because the steps are
    // floats.
    audio.Advance(0.4f);
    EXPECT_TRUE(audio.IsPlaying(once));
    audio.Advance(0.2f);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(loop));
    EXPECT_NEAR(audio.Find(loop)->mPosition, 0.1, 1e-6);
}

TEST(NullAudioTest, PausedVoicesWaitAndStoppedOnesAreGone)
{
    NullAudio audio;
    const VoiceId once = audio.Play(Clip("Test/Once", 0.5), 1.0f, false);
    audio.PauseAll();
    // Pausing is a state and not a count: the single ResumeAll below undoes both calls.
    audio.PauseAll();
    EXPECT_TRUE(audio.IsPaused());
    // Ten seconds are twenty times the clip's length, so the voice survives only because paused
    // time does not count.
    audio.Advance(10.0f);
    EXPECT_TRUE(audio.IsPlaying(once));
    audio.ResumeAll();
    EXPECT_FALSE(audio.IsPaused());
    audio.Stop(once);
    EXPECT_FALSE(audio.IsPlaying(once));
    // Stopping a voice that is already gone, or an id that was never given out, changes nothing.
    audio.Stop(once);
    audio.Stop(12345);
    EXPECT_TRUE(audio.Voices().empty());
}

TEST(NullAudioTest, VoiceIdsAreNeverReused)
{
    NullAudio audio;
    const VoiceId first = audio.Play(Clip("Test/A", 1.0), 1.0f, false);
    audio.Stop(first);
    const VoiceId second = audio.Play(Clip("Test/A", 1.0), 1.0f, false);
    // With a reused id, whoever still held the first one would stop or change the second sound by
    // mistake.
    EXPECT_NE(first, second);
    EXPECT_FALSE(audio.IsPlaying(first));
}

TEST(NullAudioTest, TheHistoryKeepsOnlyTheLatestPlays)
{
    NullAudio audio;
    const auto clip = Clip("Test/A", 0.01);
    // The volume carries the play's number: play i has volume i / 100. Ten plays more than fit are
    // made, so plays 0 to 9 drop out and the oldest one kept is play 10, at 0.10.
    for (std::size_t i = 0; i < NullAudio::kHistory + 10; ++i)
    {
        audio.Play(clip, static_cast<float>(i) / 100.0f, false);
        // One second ends the 0.01 second clip before the next play, so no voices pile up.
        // PlayCount still counts the plays that the history has dropped.
        audio.Advance(1.0f);
    }
    EXPECT_EQ(audio.History().size(), NullAudio::kHistory);
    EXPECT_FLOAT_EQ(audio.History().front().mVolume, 0.10f);
    EXPECT_EQ(audio.PlayCount(), NullAudio::kHistory + 10);
    EXPECT_TRUE(audio.Voices().empty());
}

} // namespace

// DeferredAudio: the device opens at the start of the frame after the first play, and the plays asked for
// before then start on it as they stand by then.

#include "engine/audio/DeferredAudio.h"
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
    // The cast cuts to whole frames: 0.05 seconds become 50 frames.
    return std::make_shared<const AudioClip>(
        pName, 1000, 1, std::vector<float>(static_cast<std::size_t>(pSeconds * 1000), 0.1f));
}

/// A deferred service over a NullAudio device that the test can look into once opened.
struct Deferred
{
    // Both fields stand before mAudio, so they are initialised before it and destroyed after it,
    // while its opener writes to them.
    int mOpens = 0;
    NullAudio* mDevice = nullptr;
    // The opener captures this, so a Deferred has to stay where it was built; a copy's opener
    // would still write to the first one. The service owns the device, and mDevice only looks at
    // it: null until the opening, and valid no longer than mAudio.
    DeferredAudio mAudio{[this]
                         {
                             ++mOpens;
                             auto device = std::make_unique<NullAudio>();
                             mDevice = device.get();
                             return device;
                         }};
};

TEST(DeferredAudioTest, TheDeviceOpensInTheFrameAfterTheFirstPlay)
{
    Deferred deferred;
    for (int frame = 0; frame < 3; ++frame)
    {
        deferred.mAudio.Advance(1.0f / 60.0f);
    }
    // Pausing and resuming are no plays, so they must not open the device either.
    deferred.mAudio.PauseAll();
    deferred.mAudio.ResumeAll();
    EXPECT_EQ(deferred.mOpens, 0) << "frames without sound open nothing";

    const VoiceId music = deferred.mAudio.Play(Clip("Music", 2.0), 0.8f, true);
    // The id is valid before any device exists and has to stay valid afterwards, as the caller
    // already holds it.
    ASSERT_NE(music, 0u);
    EXPECT_TRUE(deferred.mAudio.IsPlaying(music));
    EXPECT_EQ(deferred.mOpens, 0) << "the frame that asks for sound does not wait for the device";
    EXPECT_EQ(deferred.mAudio.Play(nullptr, 1.0f, false), 0u);

    deferred.mAudio.Advance(1.0f / 60.0f);
    // A failed opening ends the test here, before the null mDevice is read.
    ASSERT_EQ(deferred.mOpens, 1);
    ASSERT_EQ(deferred.mDevice->Voices().size(), 1u);
    const NullAudio::Voice& voice = deferred.mDevice->Voices().begin()->second;
    EXPECT_EQ(voice.mClip->Name(), "Music");
    EXPECT_FLOAT_EQ(voice.mVolume, 0.8f);
    EXPECT_TRUE(voice.mLoop);
    EXPECT_TRUE(deferred.mAudio.IsPlaying(music));

    // The id from before the opening still finds its voice: stopping it empties the device's own
    // list.
    deferred.mAudio.Stop(music);
    EXPECT_FALSE(deferred.mAudio.IsPlaying(music));
    EXPECT_TRUE(deferred.mDevice->Voices().empty());
    deferred.mAudio.Advance(1.0f / 60.0f);
    EXPECT_EQ(deferred.mOpens, 1) << "the device is opened once";
}

TEST(DeferredAudioTest, PlaysStartAsTheyStandWhenTheDeviceOpens)
{
    Deferred deferred;
    // Three plays wait for the device: one is stopped, one gets a new volume and one is left
    // alone.
    const VoiceId stopped = deferred.mAudio.Play(Clip("Stopped", 1.0), 1.0f, false);
    const VoiceId quieter = deferred.mAudio.Play(Clip("Quieter", 1.0), 1.0f, false);
    const VoiceId shot = deferred.mAudio.Play(Clip("Shot", 0.05), 0.5f, false);
    deferred.mAudio.Stop(stopped);
    deferred.mAudio.SetVolume(quieter, 0.25f);
    deferred.mAudio.PauseAll();
    EXPECT_FALSE(deferred.mAudio.IsPlaying(stopped));
    EXPECT_TRUE(deferred.mAudio.IsPlaying(shot));

    deferred.mAudio.Advance(1.0f / 60.0f);
    ASSERT_EQ(deferred.mOpens, 1);
    EXPECT_TRUE(deferred.mDevice->IsPaused()) << "sound paused before the device opened stays paused";
    EXPECT_TRUE(deferred.mAudio.IsPaused());
    std::vector<std::string> started;
    // The history is read rather than the voices, because it lists plays in the order they started
    // and would also show "Stopped" if that had been started and then stopped.
    for (const NullAudio::PlayRecord& play : deferred.mDevice->History())
    {
        started.push_back(play.mClip);
    }
    EXPECT_EQ(started, (std::vector<std::string>{"Quieter", "Shot"}));
    EXPECT_FLOAT_EQ(deferred.mDevice->History().front().mVolume, 0.25f);

    // Our voices reach the device's: a volume change and the end of a one-shot.
    deferred.mAudio.SetVolume(quieter, 0.5f);
    // "Quieter" was started first on the device, so it is the first voice there.
    EXPECT_FLOAT_EQ(deferred.mDevice->Voices().begin()->second.mVolume, 0.5f);
    // Time does not pass for paused voices, so the sound is resumed before the clock moves. The
    // 0.1 seconds then outlast the 0.05 of "Shot" but not the full second of "Quieter".
    deferred.mAudio.ResumeAll();
    deferred.mAudio.Advance(0.1f);
    EXPECT_FALSE(deferred.mAudio.IsPlaying(shot)) << "a one-shot ends with its clip";
    EXPECT_TRUE(deferred.mAudio.IsPlaying(quieter));
    const VoiceId later = deferred.mAudio.Play(Clip("Later", 1.0), 1.0f, false);
    EXPECT_NE(later, quieter);
    EXPECT_TRUE(deferred.mAudio.IsPlaying(later)) << "once open, plays go straight to the device";
    // "Quieter", "Shot" and "Later" make three; "Stopped" never reached the device.
    EXPECT_EQ(deferred.mDevice->PlayCount(), 3u);
}

} // namespace

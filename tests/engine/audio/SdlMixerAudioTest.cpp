// The SDL_mixer back-end: on SDL's dummy driver (a device that opens anywhere and plays into nothing) it
// plays clips and loops; on a driver that does not exist it says so once and runs silent.

#include "engine/backends/SdlMixerAudio.h"
#include "engine/audio/NullAudio.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace
{

std::shared_ptr<const AudioClip> Tone(const char* pName, int pRate, int pChannels, std::size_t pFrames)
{
    // Samples are interleaved, so a clip needs frames times channels of them.
    std::vector<float> samples(pFrames * static_cast<std::size_t>(pChannels));
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        // The sign flips every 20 samples, a square wave with a period of 40. At 22050 mono that
        // is about 551 Hz; in stereo the 40 samples are 20 frames, so 48000 gives 2400 Hz.
        samples[i] = (i / 20) % 2 == 0 ? 0.2f : -0.2f;
    }
    return std::make_shared<const AudioClip>(pName, pRate, pChannels, std::move(samples));
}

TEST(SdlMixerAudioTest, OnTheDummyDriverClipsAndLoopsPlayPauseAndStop)
{
    LogCapture logs;
    std::unique_ptr<IAudio> audio = MakeSdlAudio("dummy");
    ASSERT_TRUE(audio);
    // MakeSdlAudio also returns a back-end when no device opens, a NullAudio. A failed cast is
    // therefore the sign that the real one runs.
    ASSERT_EQ(dynamic_cast<NullAudio*>(audio.get()), nullptr) << "the dummy device did not open";
    EXPECT_TRUE(logs.Texts(LogLevel::Warning).empty());

    // Ten seconds each: nothing ends while the test looks, however slow the machine.
    const auto effect = Tone("Test/Effect", 22050, 1, 220500);
    const auto music = Tone("Test/Music", 48000, 2, 480000);
    const VoiceId once = audio->Play(effect, 0.8f, false);
    const VoiceId loop = audio->Play(music, 0.5f, true);
    ASSERT_NE(once, 0u);
    ASSERT_NE(loop, 0u);
    EXPECT_NE(once, loop);
    EXPECT_TRUE(audio->IsPlaying(once));
    EXPECT_TRUE(audio->IsPlaying(loop));
    audio->SetVolume(loop, 0.25f);

    audio->PauseAll();
    EXPECT_TRUE(audio->IsPaused());
    // A paused voice still counts as playing, and so does one started during the pause.
    EXPECT_TRUE(audio->IsPlaying(loop));
    const VoiceId whilePaused = audio->Play(effect, 1.0f, false);
    EXPECT_TRUE(audio->IsPlaying(whilePaused));
    audio->ResumeAll();
    EXPECT_FALSE(audio->IsPaused());

    audio->Stop(once);
    EXPECT_FALSE(audio->IsPlaying(once));
    audio->Advance(1.0f / 60.0f);
    // Stopping one voice and passing a frame must not take the other voice along.
    EXPECT_TRUE(audio->IsPlaying(loop));
    audio->Stop(loop);
    EXPECT_FALSE(audio->IsPlaying(loop));
    EXPECT_EQ(audio->Play(nullptr, 1.0f, false), 0u);
    EXPECT_EQ(audio->Play(Tone("Test/Empty", 44100, 1, 0), 1.0f, false), 0u);
    // The back-end is destroyed before the log is read, so warnings from closing the device are
    // caught as well.
    audio.reset();
    EXPECT_TRUE(logs.Texts(LogLevel::Warning).empty());
    EXPECT_TRUE(logs.Texts(LogLevel::Error).empty());
}

TEST(SdlMixerAudioTest, TheDeviceCanBeOpenedAgainAfterAShutdown)
{
    // The back-end goes out of scope at the end of each round while its loop still plays, so the
    // second opening follows a shutdown in the middle of a sound.
    for (int round = 0; round < 2; ++round)
    {
        std::unique_ptr<IAudio> audio = MakeSdlAudio("dummy");
        ASSERT_EQ(dynamic_cast<NullAudio*>(audio.get()), nullptr) << "round " << round;
        EXPECT_NE(audio->Play(Tone("Test/Short", 44100, 1, 441000), 1.0f, true), 0u);
    }
}

TEST(SdlMixerAudioTest, WithoutADeviceOneWarningAndASilentBackEndThatKeepsItsBooks)
{
    LogCapture logs;
    std::unique_ptr<IAudio> audio = MakeSdlAudio("nonexistent");
    ASSERT_TRUE(audio);
    auto* silent = dynamic_cast<NullAudio*>(audio.get());
    // The rest of the test reads the history through this pointer, so it stops here if a device
    // did open.
    ASSERT_NE(silent, nullptr);
    const std::vector<std::string> warnings = logs.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("No audio device could be opened"), std::string::npos) << warnings[0];
    // The warning is the only line of any level: the fallback is reported once and nothing else is
    // logged.
    EXPECT_EQ(logs.Lines().size(), 1u);

    const VoiceId voice = audio->Play(Tone("Test/Effect", 44100, 1, 4410), 0.5f, false);
    // The clip lasts 0.1 seconds, but the silent back-end moves only with Advance, which is not
    // called here, so a slow machine cannot end the voice early.
    EXPECT_TRUE(audio->IsPlaying(voice));
    EXPECT_EQ(silent->History().size(), 1u);
    audio->PauseAll();
    EXPECT_TRUE(audio->IsPaused());

    // The next start asks the environment's driver again, not the one forced here.
    logs.Clear();
    std::unique_ptr<IAudio> again = MakeSdlAudio("dummy");
    EXPECT_EQ(dynamic_cast<NullAudio*>(again.get()), nullptr);
}

} // namespace

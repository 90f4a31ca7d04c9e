// AudioClip: samples kept within range, whole frames, and deferred samples made once on first read.

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace engine;

namespace
{

TEST(AudioClipTest, KeepsWholeFramesAndLimitsSamples)
{
    // Seven samples over two channels make three whole frames, so the trailing 0.75 is dropped. Of
    // the rest, 2.0 and -3.0 are limited to 1 and -1, and the NaN becomes 0.
    const AudioClip clip("Test/Stereo", 48000, 2,
                         {0.5f, -0.5f, 2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), 0.25f, 0.75f});
    EXPECT_EQ(clip.Name(), "Test/Stereo");
    EXPECT_EQ(clip.SampleRate(), 48000);
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.FrameCount(), 3u);
    EXPECT_EQ(clip.Samples(), (std::vector<float>{0.5f, -0.5f, 1.0f, -1.0f, 0.0f, 0.25f}));
    // Length counts frames, not samples: 3 / 48000, although six samples are kept.
    EXPECT_DOUBLE_EQ(clip.Length(), 3.0 / 48000.0);
    EXPECT_FLOAT_EQ(clip.Peak(), 1.0f);
    EXPECT_TRUE(clip.SamplesMade());
}

TEST(AudioClipTest, ADeferredClipKnowsItsLengthAndMakesItsSamplesOnceWhenRead)
{
    // The maker counts its calls here through a reference, so the counter is declared before the
    // clip that holds the maker.
    int made = 0;
    const AudioClip clip("Test/Deferred", 44100, 1, 4,
                         [&made]
                         {
                             ++made;
                             return std::vector<float>{0.1f, -0.2f};
                         });
    // These questions come before Samples(), since that read makes the samples and would hide an
    // early call.
    EXPECT_EQ(clip.FrameCount(), 4u);
    EXPECT_DOUBLE_EQ(clip.Length(), 4.0 / 44100.0);
    EXPECT_FALSE(clip.SamplesMade());
    EXPECT_EQ(made, 0);
    // What the maker gives is padded with silence to the promised length.
    EXPECT_EQ(clip.Samples(), (std::vector<float>{0.1f, -0.2f, 0.0f, 0.0f}));
    // The peak is a magnitude: -0.2 gives 0.2.
    EXPECT_FLOAT_EQ(clip.Peak(), 0.2f);
    EXPECT_TRUE(clip.SamplesMade());
    EXPECT_EQ(made, 1);
}

TEST(AudioClipTest, ADeferredClipCutsWhatItsMakerGivesPastItsLength)
{
    // One frame of two channels has room for two samples, so 0.3 and 0.4 are cut.
    const AudioClip clip("Test/Long", 44100, 2, 1, [] { return std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}; });
    EXPECT_EQ(clip.Samples(), (std::vector<float>{0.1f, 0.2f}));
}

TEST(AudioClipTest, SilenceHasNoPeak)
{
    EXPECT_FLOAT_EQ(AudioClip("Test/Silence", 44100, 1, std::vector<float>(10, 0.0f)).Peak(), 0.0f);
    EXPECT_EQ(AudioClip("Test/Empty", 44100, 1, std::vector<float>{}).FrameCount(), 0u);
}

} // namespace

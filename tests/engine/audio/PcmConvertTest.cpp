// PcmConvert: clips in a device's layout: 16-bit samples, its channels and its rate.

#include "engine/audio/PcmConvert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;

namespace
{

TEST(PcmConvertTest, MonoIsCopiedToBothSidesAtFullScale)
{
    const AudioClip clip("Test/Mono", 44100, 1, {0.0f, 1.0f, -1.0f, 0.5f});
    // Full scale is 32767 on both sides, so -1 gives -32767 and not -32768. A half is 16383.5,
    // rounded away from zero to 16384.
    EXPECT_EQ(ToInt16Pcm(clip, 44100, 2),
              (std::vector<std::int16_t>{0, 0, 32767, 32767, -32767, -32767, 16384, 16384}));
    EXPECT_EQ(ToInt16Pcm(clip, 44100, 1), (std::vector<std::int16_t>{0, 32767, -32767, 16384}));
}

TEST(PcmConvertTest, StereoStaysStereoOrIsAveragedIntoMono)
{
    const AudioClip clip("Test/Stereo", 44100, 2, {1.0f, 0.0f, -0.5f, 0.5f});
    EXPECT_EQ(ToInt16Pcm(clip, 44100, 2), (std::vector<std::int16_t>{32767, 0, -16384, 16384}));
    // The frames are (1, 0) and (-0.5, 0.5), whose averages are 0.5 and 0.
    EXPECT_EQ(ToInt16Pcm(clip, 44100, 1), (std::vector<std::int16_t>{16384, 0}));
}

TEST(PcmConvertTest, AnotherRateKeepsTheLengthInSecondsAndInterpolates)
{
    const AudioClip clip("Test/Ramp", 1000, 1, {0.0f, 0.5f, 1.0f, 0.5f});
    // Four frames at 1000 a second last 4 ms, which is eight frames at 2000. Even places hold the
    // original frames and odd ones the midpoints: 0.25 * 32767 is about 8192.
    const std::vector<std::int16_t> doubled = ToInt16Pcm(clip, 2000, 1);
    ASSERT_EQ(doubled.size(), 8u);
    EXPECT_EQ(doubled[0], 0);
    EXPECT_EQ(doubled[1], 8192);
    EXPECT_EQ(doubled[2], 16384);
    EXPECT_EQ(doubled[4], 32767);
    // Between the last frame and the first again: a loop resampled keeps no seam.
    EXPECT_EQ(doubled[7], 8192);
    // The same 4 ms are two frames at 500 a second.
    EXPECT_EQ(ToInt16Pcm(clip, 500, 1).size(), 2u);
}

TEST(PcmConvertTest, AnEmptyClipOrNoRateGivesNothing)
{
    EXPECT_TRUE(ToInt16Pcm(AudioClip("Test/Empty", 44100, 1, std::vector<float>{}), 44100, 2).empty());
    // A rate of zero leaves no frames to make, even for a clip that has samples.
    EXPECT_TRUE(ToInt16Pcm(AudioClip("Test/One", 44100, 1, {0.5f}), 0, 2).empty());
}

} // namespace

// The synthesized clips: known by their scene names, made only when read, the same every time, and
// levelled so that no effect stands far above the background loop.

#include "ui/audio/SynthClips.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/Synth.h"
#include "ui/audio/SynthMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace game;

namespace
{

/// How far an effect may stand above the loop: its peak, and its loudest 50 ms (about 5 dB).
constexpr float kPeakOverLoop = 1.4f;
// Both limits are amplitude ratios, so 1.4 allows about 2.9 dB of extra peak and 1.8 about 5.1 dB
// of extra loudness.
constexpr float kLoudnessOverLoop = 1.8f;

// Relies on the loop being the last entry of SynthClips(). The effect tests drop that same entry
// with first(size - 1), so an effect added after the loop would be taken for it here and left out
// there.
std::shared_ptr<const engine::AudioClip> Loop()
{
    return SynthClips().back().mMaker();
}

TEST(SynthClipsTest, EveryClipIsKnownByItsNameAndWaitsToBeRead)
{
    RegisterSynthClips();
    ASSERT_EQ(SynthClips().size(), 10u);
    for (const SynthClip& entry : SynthClips())
    {
        const std::shared_ptr<const engine::AudioClip> clip = engine::AudioClipLibrary::Find(entry.mName);
        ASSERT_TRUE(clip) << entry.mName;
        EXPECT_EQ(clip->Name(), entry.mName);
        EXPECT_EQ(clip->SampleRate(), engine::synth::kSampleRate);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GT(clip->Length(), 0.1) << entry.mName;
        // This holds only while looking a clip up and asking its name, rate, channels and length
        // leave the samples unmade, so a check that reads samples must not come before it.
        EXPECT_FALSE(clip->SamplesMade()) << entry.mName << ": a headless run would pay for it";
    }
}

TEST(SynthClipsTest, EffectsAreShortAndStartAndEndInSilence)
{
    for (const SynthClip& entry : SynthClips().first(SynthClips().size() - 1))
    {
        const std::shared_ptr<const engine::AudioClip> clip = entry.mMaker();
        EXPECT_LE(clip->Length(), 1.5) << entry.mName;
        const std::vector<float>& samples = clip->Samples();
        // A clip that began or ended away from zero would jump there from silence, heard as a
        // click.
        EXPECT_FLOAT_EQ(samples.front(), 0.0f) << entry.mName;
        EXPECT_FLOAT_EQ(samples.back(), 0.0f) << entry.mName;
        EXPECT_GT(clip->Peak(), 0.1f) << entry.mName << " is nearly silent";
    }
}

TEST(SynthClipsTest, TheSameRecipeMakesTheSameSamples)
{
    for (const SynthClip& entry : SynthClips())
    {
        // The maker runs twice and the sample vectors must match exactly, without tolerance, so a
        // recipe drawing on unseeded randomness would fail.
        EXPECT_EQ(entry.mMaker()->Samples(), entry.mMaker()->Samples()) << entry.mName;
    }
}

TEST(SynthClipsTest, NoEffectStandsFarAboveTheLoop)
{
    const std::shared_ptr<const engine::AudioClip> loop = Loop();
    EXPECT_NEAR(loop->Peak(), synth_music::kLoopPeak, 1e-4f);
    const float loopLoudness = engine::synth::LoudestWindowRms(loop->Samples(), 0.05);
    // The loop's loudness sets the limit for every effect below, so a nearly silent loop stops the
    // test. At this floor of 0.05 an effect's loudest window could reach 0.09.
    ASSERT_GT(loopLoudness, 0.05f);
    for (const SynthClip& entry : SynthClips().first(SynthClips().size() - 1))
    {
        const std::shared_ptr<const engine::AudioClip> clip = entry.mMaker();
        EXPECT_LE(clip->Peak(), kPeakOverLoop * loop->Peak()) << entry.mName;
        EXPECT_LE(engine::synth::LoudestWindowRms(clip->Samples(), 0.05), kLoudnessOverLoop * loopLoudness)
            << entry.mName;
    }
}

TEST(SynthClipsTest, TheLoopRepeatsWithoutASeam)
{
    const std::shared_ptr<const engine::AudioClip> loop = Loop();
    EXPECT_NEAR(loop->Length(), synth_music::kLoopSeconds, 1e-3);
    const std::vector<float>& samples = loop->Samples();
    // The largest jump between neighbouring samples is the yardstick for the wrap from the last
    // sample to the first.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i)
    {
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    }
    // From the last frame back to the first is a step like any other.
    EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep);
    EXPECT_LT(largestStep, 0.05f) << "a soft pad has no sudden steps";
}

} // namespace

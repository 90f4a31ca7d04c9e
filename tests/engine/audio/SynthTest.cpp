// Synth: the building blocks of generated clips give the same, well-behaved samples every time.

#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace engine::synth;

namespace
{

TEST(SynthTest, NoiseRepeatsForASeedStaysInRangeAndDiffersBetweenSeeds)
{
    Noise a(7);
    Noise b(7);
    Noise c(8);
    int differing = 0;
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i)
    {
        // All three generators are drawn once in each turn, which keeps them in step: a and b have
        // to agree at every place, not just on the whole.
        const float x = a.Next();
        EXPECT_EQ(x, b.Next());
        EXPECT_GE(x, -1.0f);
        EXPECT_LT(x, 1.0f);
        differing += x != c.Next() ? 1 : 0;
        sum += x;
    }
    // Two seeds may give the same value now and then by chance, so a few matches are allowed.
    EXPECT_GT(differing, 9900);
    // White noise centres on zero.
    EXPECT_NEAR(sum / 10000.0, 0.0, 0.05);
}

TEST(SynthTest, TheTableSineFollowsTheTrueOne)
{
    for (int i = 0; i <= 1000; ++i)
    {
        // The turns run from -0.3 to about 0.703, so negative angles are covered, and dividing by
        // 997 keeps the points off round fractions of a turn.
        const double turns = i / 997.0 - 0.3;
        EXPECT_NEAR(SineTurns(turns), std::sin(2.0 * std::numbers::pi * turns), 1e-5) << turns;
    }
}

TEST(SynthTest, AnOscillatorKeepsItsPitch)
{
    Oscillator oscillator;
    int crossings = 0;
    // This first sample and the loop from 1 make exactly one second. A sine rises through zero
    // once a cycle, so the crossings count the pitch; one more or less is allowed for the cycle
    // cut at the edges.
    float previous = oscillator.Sine(441.0f);
    for (int i = 1; i < kSampleRate; ++i)
    {
        const float value = oscillator.Sine(441.0f);
        crossings += previous < 0.0f && value >= 0.0f ? 1 : 0;
        previous = value;
    }
    EXPECT_NEAR(crossings, 441, 1);
}

TEST(SynthTest, TheLowPassKeepsLowTonesAndDampsHighOnes)
{
    auto levelThrough = [](float pHertz)
    {
        Oscillator tone;
        LowPass filter;
        float peak = 0.0f;
        for (int i = 0; i < kSampleRate / 4; ++i)
        {
            const float out = filter.Process(tone.Sine(pHertz), 500.0f);
            // Only the second half of the quarter second is measured, so the filter's settling
            // does not count as its level.
            peak = i > kSampleRate / 8 ? std::max(peak, std::fabs(out)) : peak;
        }
        return peak;
    };
    EXPECT_GT(levelThrough(50.0f), 0.9f);
    EXPECT_LT(levelThrough(8000.0f), 0.1f);
    HighPass high;
    float last = 0.0f;
    for (int i = 0; i < kSampleRate; ++i)
    {
        last = high.Process(1.0f, 500.0f);
    }
    // A constant has no tone: the high-pass lets none of it through.
    EXPECT_NEAR(last, 0.0f, 1e-3f);
}

TEST(SynthTest, EnvelopesAndGlidesStartAndEndWhereTheySay)
{
    EXPECT_FLOAT_EQ(Decay(0.0, 0.1), 1.0f);
    // After its time constant the decay has fallen to 1/e, about 0.368, and not to zero.
    EXPECT_NEAR(Decay(0.1, 0.1), std::exp(-1.0f), 1e-6f);
    EXPECT_FLOAT_EQ(AttackDecay(-1.0, 0.01, 0.1), 0.0f);
    // The attack rises in a straight line: 0.005 of 0.01 seconds gives 0.5. Before time zero the
    // envelope is silent.
    EXPECT_FLOAT_EQ(AttackDecay(0.005, 0.01, 0.1), 0.5f);
    EXPECT_FLOAT_EQ(AttackDecay(0.01, 0.01, 0.1), 1.0f);
    EXPECT_FLOAT_EQ(Glide(0.0, 200.0f, 50.0f, 0.1), 200.0f);
    // The glide moves by equal ratios, as pitch is heard: halfway from 200 to 50 is sqrt(200 * 50)
    // = 100, not the average of 125. Past its end it stays at 50.
    EXPECT_NEAR(Glide(0.05, 200.0f, 50.0f, 0.1), 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Glide(0.5, 200.0f, 50.0f, 0.1), 50.0f);
    EXPECT_NEAR(NoteHertz(69), 440.0f, 1e-3f);
    // Twelve notes up is an octave, which doubles the frequency.
    EXPECT_NEAR(NoteHertz(81), 880.0f, 1e-3f);
}

TEST(SynthTest, LevelsAreSetByPeakAndEdgesFadeToZero)
{
    std::vector<float> samples(1000, 0.0f);
    samples[10] = -2.0f;
    samples[500] = 1.0f;
    // The largest magnitude is the negative -2, so all samples are scaled by 0.5 / 2 = 0.25.
    NormalizePeak(samples, 0.5f);
    EXPECT_FLOAT_EQ(samples[10], -0.5f);
    EXPECT_FLOAT_EQ(samples[500], 0.25f);
    std::vector<float> silence(100, 0.0f);
    // Silence has a peak of zero and no factor can raise it, so it has to come back unchanged
    // instead of being divided by zero.
    NormalizePeak(silence, 0.5f);
    EXPECT_EQ(silence, std::vector<float>(100, 0.0f));

    std::vector<float> ones(Frames(0.1), 1.0f);
    FadeEdges(ones, 0.01);
    EXPECT_FLOAT_EQ(ones.front(), 0.0f);
    EXPECT_FLOAT_EQ(ones.back(), 0.0f);
    EXPECT_FLOAT_EQ(ones[ones.size() / 2], 1.0f);
    EXPECT_EQ(Frames(0.5), static_cast<std::size_t>(kSampleRate / 2));
    // A negative time gives zero frames; converted straight to an unsigned size it would not be a
    // usable count.
    EXPECT_EQ(Frames(-1.0), 0u);
}

TEST(SynthTest, TheLoudestWindowFindsTheLoudPart)
{
    std::vector<float> samples(Frames(1.0), 0.01f);
    // The loud part lasts 0.1 seconds, so a 0.05 second window fits wholly inside it and gives
    // 0.5. Over the whole clip the level would be only about 0.16.
    for (std::size_t i = Frames(0.5); i < Frames(0.6); ++i)
    {
        samples[i] = (i % 2 == 0) ? 0.5f : -0.5f;
    }
    EXPECT_NEAR(LoudestWindowRms(samples, 0.05), 0.5f, 0.01f);
    EXPECT_NEAR(LoudestWindowRms(std::vector<float>(Frames(1.0), 0.01f), 0.05), 0.01f, 1e-4f);
}

} // namespace

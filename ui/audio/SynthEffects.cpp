/*
 * Computes each sound effect sample by sample from oscillators, filtered noise and envelopes.
 * Every recipe creates its own generators and passes Render a lambda that mixes them for a given
 * time; Render then sets the level and fades the ends. The generators carry phase or filter state
 * from one sample to the next, so a lambda has to be called once per frame, in rising time order.
 * Fixed seeds and fresh generators keep one call of a recipe from influencing the next.
 */
#include "ui/audio/SynthEffects.h"

#include "engine/audio/Synth.h"

#include <cstdint>

namespace game::synth_effects
{

using namespace engine::synth;

namespace
{

/// Peaks of the effects, against the background loop's 0.4: the loop stays the floor of the mix and no
/// effect stands far above it.
constexpr float kThumpPeak = 0.42f;
constexpr float kBlipPeak = 0.35f;
constexpr float kCrumblePeak = 0.3f;
// The highest of the four peaks, used by BombExplode alone.
constexpr float kBlastPeak = 0.55f;

/// pSeconds of samples from pSample(time), then normalised to pPeak with 2 ms fades at both ends.
template <class F> std::vector<float> Render(double pSeconds, float pPeak, F&& pSample)
{
    std::vector<float> samples(Frames(pSeconds));
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = pSample(TimeAt(i));
    }
    // Normalising makes the absolute gains inside a recipe irrelevant: only the ratios between its
    // parts count, and pPeak alone sets the loudness. The fade comes afterwards and can only lower
    // the ends, so the peak is not exceeded.
    NormalizePeak(samples, pPeak);
    FadeEdges(samples, 0.002);
    return samples;
}

/// Noise kept between pLow and pHigh hertz.
class BandNoise
{
public:
    explicit BandNoise(std::uint32_t pSeed) : mNoise(pSeed) {}
    float Next(float pLow, float pHigh)
    {
        // Every call advances the noise and both filters by one sample, so call it exactly once
        // per frame. The low-pass takes pHigh and the high-pass pLow; swapping them would leave
        // almost nothing between.
        return mHighPass.Process(mLowPass.Process(mNoise.Next(), pHigh), pLow);
    }

private:
    Noise mNoise;
    LowPass mLowPass;
    HighPass mHighPass;
};

} // namespace

std::vector<float> KickNormal()
{
    Oscillator body;
    BandNoise click(0x4b1c);
    return Render(kKickNormalSeconds, kThumpPeak,
                  [&](double pTime)
                  {
                      const float pitch = Glide(pTime, 160.0f, 48.0f, 0.09);
                      // The click's decay constant is 0.006 against 0.07 for the body, so it marks
                      // the impact and leaves the falling tone to ring on.
                      return body.Sine(pitch) * AttackDecay(pTime, 0.002, 0.07) +
                             0.6f * click.Next(80.0f, 2500.0f) * Decay(pTime, 0.006);
                  });
}

std::vector<float> KickDoor()
{
    Oscillator body;
    BandNoise knock(0xd00e);
    BandNoise rattle(0x7a77);
    Oscillator flutter;
    // The factor puts the door a little below the plain kick: 0.42 x 0.9 = 0.378.
    return Render(kKickDoorSeconds, kThumpPeak * 0.9f,
                  [&](double pTime)
                  {
                      const float thud =
                          body.Sine(Glide(pTime, 120.0f, 62.0f, 0.06)) * AttackDecay(pTime, 0.002, 0.08);
                      const float wood = knock.Next(400.0f, 1800.0f) * Decay(pTime, 0.025);
                      // The door shakes in its frame a moment after the kick.
                      const float shake = 0.5f + 0.5f * flutter.Sine(32.0f);
                      // Subtracting 0.03 delays this envelope by 30 ms. The shake factor runs from
                      // 0 (sine at -1) to 1 (sine at 1), so it pulses the rattle without flipping
                      // its sign.
                      const float frame =
                          rattle.Next(900.0f, 3000.0f) * shake * AttackDecay(pTime - 0.03, 0.01, 0.06);
                      return thud + 1.4f * wood + 0.5f * frame;
                  });
}

std::vector<float> EnemyDie()
{
    Oscillator tone;
    return Render(
        kEnemyDieSeconds, kBlipPeak,
        [&](double pTime)
        { return tone.Triangle(Glide(pTime, 880.0f, 220.0f, 0.14)) * AttackDecay(pTime, 0.003, 0.06); });
}

std::vector<float> CrumbleWood()
{
    BandNoise dust(0x3001);
    // A second generator decides the grains, so which samples are boosted does not depend on the
    // dust's own values.
    Noise grains(0x3002);
    return Render(kCrumbleWoodSeconds, kCrumblePeak,
                  [&](double pTime)
                  {
                      // Sparse grains make it crackle instead of hiss.
                      const float grain = grains.Next() > 0.9f ? 3.0f : 1.0f;
                      return dust.Next(200.0f, 2200.0f) * grain * AttackDecay(pTime, 0.004, 0.05);
                  });
}

std::vector<float> CrumblePot()
{
    BandNoise shards(0x4001);
    Noise grains(0x4002);
    Oscillator tink;
    Oscillator tinkHigh;
    return Render(kCrumblePotSeconds, kCrumblePeak,
                  [&](double pTime)
                  {
                      // A higher threshold and a smaller boost than in CrumbleWood: grains are
                      // rarer and stand out less.
                      const float grain = grains.Next() > 0.92f ? 2.5f : 1.0f;
                      const float crackle =
                          shards.Next(1500.0f, 7000.0f) * grain * AttackDecay(pTime, 0.002, 0.04);
                      // 3700 / 2400 is about 1.54, not a whole number, so the two partials sound
                      // like struck ceramic and not like one musical note. They enter 10 ms after
                      // the crackle.
                      const float ring = (0.4f * tink.Sine(2400.0f) + 0.25f * tinkHigh.Sine(3700.0f)) *
                                         AttackDecay(pTime - 0.01, 0.001, 0.05);
                      return crackle + ring;
                  });
}

std::vector<float> CrumbleWall()
{
    Noise noise(0x5001);
    LowPass first;
    LowPass second;
    BandNoise grit(0x5002);
    return Render(kCrumbleWallSeconds, kCrumblePeak * 1.15f,
                  [&](double pTime)
                  {
                      // Two low-passes in a row: a deeper, browner noise than one would give.
                      const float rumble = second.Process(first.Process(noise.Next(), 700.0f), 700.0f) * 4.0f;
                      const float stones = grit.Next(600.0f, 2500.0f) * Decay(pTime, 0.05);
                      return (rumble + 0.6f * stones) * AttackDecay(pTime, 0.006, 0.12);
                  });
}

std::vector<float> FallWater()
{
    Noise noise(0x6001);
    LowPass sweep;
    Oscillator bubble;
    return Render(kFallWaterSeconds, kBlipPeak,
                  [&](double pTime)
                  {
                      // The cutoff sinks from 3500 towards 250 Hz while one filter keeps running,
                      // so the splash darkens without a break.
                      const float splash = sweep.Process(noise.Next(), Glide(pTime, 3500.0f, 250.0f, 0.45)) *
                                           AttackDecay(pTime, 0.01, 0.18);
                      // A bubble rises every 0.11 s, each a short upward glide.
                      const double inBubble = pTime - 0.11 * static_cast<int>(pTime / 0.11);
                      const float bubbles = bubble.Sine(Glide(inBubble, 500.0f, 1200.0f, 0.04)) *
                                            AttackDecay(inBubble, 0.002, 0.015) * Decay(pTime, 0.25);
                      return 2.0f * splash + 0.3f * bubbles;
                  });
}

std::vector<float> BombExplode()
{
    Noise noise(0x7001);
    LowPass closing;
    LowPass closingAgain;
    Oscillator rumble;
    return Render(kBombExplodeSeconds, kBlastPeak,
                  [&](double pTime)
                  {
                      // One cutoff drives both filters, so they close together and the cut above
                      // it is steeper than a single filter gives.
                      const float cutoff = Glide(pTime, 5000.0f, 250.0f, 0.8);
                      const float blast =
                          closingAgain.Process(closing.Process(noise.Next(), cutoff), cutoff) *
                          AttackDecay(pTime, 0.005, 0.35);
                      // The low tone decays more slowly than the blast, 0.5 against 0.35, so it is
                      // what remains at the end.
                      const float low =
                          rumble.Sine(Glide(pTime, 55.0f, 38.0f, 1.0)) * AttackDecay(pTime, 0.01, 0.5);
                      return 2.5f * blast + 0.7f * low;
                  });
}

std::vector<float> Capture()
{
    // Four oscillators because each keeps its own phase; sharing one between two pitches would
    // advance it twice per frame and spoil both.
    Oscillator low;
    Oscillator lowOvertone;
    Oscillator high;
    Oscillator highOvertone;
    const float first = NoteHertz(84);
    // Seven semitones above the first note, 84 + 7 = 91. Both pitches stay constant, so they are
    // worked out once outside the lambda.
    const float second = NoteHertz(91);
    return Render(kCaptureSeconds, kBlipPeak * 1.15f,
                  [&](double pTime)
                  {
                      // C6 then G6: up a fifth, bright and short; the first note rings under the second.
                      const float a = (low.Sine(first) + 0.25f * lowOvertone.Sine(2.0f * first)) *
                                      AttackDecay(pTime, 0.003, 0.03);
                      // Enters 70 ms after the first note and decays half as fast, so the effect
                      // ends on the higher one.
                      const float b = (high.Sine(second) + 0.25f * highOvertone.Sine(2.0f * second)) *
                                      AttackDecay(pTime - 0.07, 0.003, 0.06);
                      return a + b;
                  });
}

} // namespace game::synth_effects

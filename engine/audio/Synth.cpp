/*
 * Computes samples one at a time from a little carried state, and reworks whole buffers for level
 * and edges. Noise, Oscillator and LowPass change their state on every call, so each instance
 * serves one signal and is called once per frame, in order. The envelope functions depend on their
 * arguments alone and can be asked for any time.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::synth
{

namespace
{
constexpr std::size_t kTableSize = 4096;

/// One turn of a sine and one guard entry, so the step between entries never wraps.
const std::array<float, kTableSize + 1>& SineTable()
{
    static const std::array<float, kTableSize + 1> table = []
    {
        std::array<float, kTableSize + 1> values{};
        for (std::size_t i = 0; i <= kTableSize; ++i)
        {
            values[i] =
                static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kTableSize));
        }
        return values;
    }();
    return table;
}
} // namespace

std::size_t Frames(double pSeconds)
{
    // Negated so that NaN gives no frames either and never reaches llround.
    if (!(pSeconds > 0.0))
    {
        return 0;
    }
    return static_cast<std::size_t>(std::llround(pSeconds * kSampleRate));
}

float NoteHertz(int pNote)
{
    // Twelve notes double the frequency: note 81 gives 440 x 2^(12/12) = 880 Hz.
    return static_cast<float>(440.0 * std::exp2((pNote - 69) / 12.0));
}

float SineTurns(double pTurns)
{
    // Unlike truncation, floor brings negative turns into range too: -0.25 becomes 0.75, which is
    // index 3072 and the value -1.
    const double turns = pTurns - std::floor(pTurns);
    const double at = turns * kTableSize;
    // A tiny negative pTurns can round to a full 1.0 turn; the cap then gives index 4095 with
    // fraction 1, which reads the guard entry.
    const std::size_t index = std::min(static_cast<std::size_t>(at), kTableSize - 1);
    const float fraction = static_cast<float>(at - static_cast<double>(index));
    const std::array<float, kTableSize + 1>& table = SineTable();
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

float Noise::Next()
{
    // These shifts turn a nonzero state into another nonzero one; a state of 0 would stay 0 for
    // good.
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    // The top 24 bits as an exact float in [0, 1), then moved to [-1, 1).
    return static_cast<float>(mState >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

double Oscillator::Step(float pHertz)
{
    // Returning the phase from before the step lets the first frame sound at phase 0. The wrap
    // below keeps the phase small, so a long clip loses no precision.
    const double before = mPhase;
    mPhase += static_cast<double>(pHertz) / kSampleRate;
    mPhase -= std::floor(mPhase);
    return before;
}

float Oscillator::Sine(float pHertz)
{
    return SineTurns(Step(pHertz));
}

float Oscillator::Triangle(float pHertz)
{
    const double phase = Step(pHertz);
    // Starts at its lowest point: phase 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0
    // again.
    return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
}

float LowPass::Process(float pInput, float pCutoffHertz)
{
    if (pCutoffHertz != mCutoff)
    {
        // The usual one-pole coefficient; capped below 1 so a cut-off past the rate still filters stably.
        mCutoff = pCutoffHertz;
        const float cutoff = std::max(pCutoffHertz, 1.0f);
        mCoefficient =
            std::min(1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / kSampleRate), 0.999f);
    }
    // Goes part of the way to the input: with a coefficient of 0.25, a steady input of 1 gives
    // 0.25, then 0.4375.
    mState += mCoefficient * (pInput - mState);
    return mState;
}

float Decay(double pTime, double pTimeConstant)
{
    if (pTime <= 0.0)
    {
        return 1.0f;
    }
    return static_cast<float>(std::exp(-pTime / pTimeConstant));
}

float AttackDecay(double pTime, double pAttack, double pTimeConstant)
{
    if (pTime < 0.0)
    {
        return 0.0f;
    }
    // With a pAttack of 0 this is never true, so nothing is divided by zero and the envelope
    // starts at 1.
    if (pTime < pAttack)
    {
        return static_cast<float>(pTime / pAttack);
    }
    return Decay(pTime - pAttack, pTimeConstant);
}

float Glide(double pTime, float pFrom, float pTo, double pDuration)
{
    if (pTime >= pDuration || pDuration <= 0.0)
    {
        return pTo;
    }
    const double t = std::max(pTime, 0.0) / pDuration;
    // Equal times give equal ratios: from 200 to 800 Hz, halfway is 400 and not 500. Both
    // frequencies have to be above zero for the ratio and its power to make sense.
    return static_cast<float>(pFrom * std::pow(static_cast<double>(pTo) / pFrom, t));
}

void NormalizePeak(std::vector<float>& pSamples, float pPeak)
{
    float peak = 0.0f;
    for (const float sample : pSamples)
    {
        peak = std::max(peak, std::fabs(sample));
    }
    if (peak <= 0.0f)
    {
        return;
    }
    const float gain = pPeak / peak;
    for (float& sample : pSamples)
    {
        sample *= gain;
    }
}

void FadeEdges(std::vector<float>& pSamples, double pSeconds)
{
    // Capped at half the clip so the two ramps never overlap: 5 samples with a long fade get the
    // gains 0, 0.5, 1, 0.5, 0.
    const std::size_t fade = std::min(Frames(pSeconds), pSamples.size() / 2);
    for (std::size_t i = 0; i < fade; ++i)
    {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        pSamples[i] *= gain;
        pSamples[pSamples.size() - 1 - i] *= gain;
    }
}

float LoudestWindowRms(const std::vector<float>& pSamples, double pSeconds)
{
    const std::size_t window = std::max<std::size_t>(Frames(pSeconds), 1);
    double loudest = 0.0;
    // Windows overlap by about half, so a burst cut by the edge of one lies more fully in the
    // next. The added 1 keeps the step above zero for a window of one frame.
    for (std::size_t start = 0; start < pSamples.size(); start += window / 2 + 1)
    {
        const std::size_t end = std::min(start + window, pSamples.size());
        double sum = 0.0;
        for (std::size_t i = start; i < end; ++i)
        {
            sum += static_cast<double>(pSamples[i]) * pSamples[i];
        }
        // Short tails count as a full window, so a clip's last frames never look louder than they are.
        loudest = std::max(loudest, sum / static_cast<double>(window));
    }
    return static_cast<float>(std::sqrt(loudest));
}

} // namespace engine::synth

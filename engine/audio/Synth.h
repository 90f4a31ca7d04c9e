#pragma once
/// Synth: the building blocks of clips made in code (there are no sound files): noise, oscillators,
/// filters, envelopes and levels. Everything is arithmetic on the inputs and a 32-bit noise state, so the
/// same recipe gives the same samples every time.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::synth
{

/// Frames a second of every generated clip.
inline constexpr int kSampleRate = 44100;

/// Frames in pSeconds at kSampleRate, rounded to the nearest; none for zero or less.
std::size_t Frames(double pSeconds);
/// Seconds at frame pFrame.
inline double TimeAt(std::size_t pFrame)
{
    return static_cast<double>(pFrame) / kSampleRate;
}
/// Frequency in hertz of MIDI note pNote (69 is A4, 440 Hz).
float NoteHertz(int pNote);
/// sin(2 pi pTurns) from a table with linear steps: fast enough for long clips in debug builds, and the
/// same on every platform.
float SineTurns(double pTurns);

/// White noise in [-1, 1) from a 32-bit xorshift: a seed gives the same noise everywhere.
class Noise
{
public:
    /// Starts the sequence of pSeed (0 is taken as 1, which xorshift needs).
    explicit Noise(std::uint32_t pSeed) : mState(pSeed == 0 ? 1u : pSeed) {}
    /// The next value.
    float Next();

private:
    std::uint32_t mState;
};

/// A sine whose frequency may change every frame without a click: the phase carries on.
class Oscillator
{
public:
    /// The next frame at pHertz.
    float Sine(float pHertz);
    /// The next frame of a triangle at pHertz (odd harmonics, softer than a square).
    float Triangle(float pHertz);

private:
    /// Advances the phase by one frame at pHertz and returns the phase before, in turns [0, 1).
    double Step(float pHertz);
    double mPhase = 0.0;
};

/// One-pole low-pass filter; the cut-off may change every frame.
class LowPass
{
public:
    /// Filters one frame at pCutoffHertz.
    float Process(float pInput, float pCutoffHertz);

private:
    float mState = 0.0f;
    /// The coefficient of the last cut-off, kept while the cut-off stays (most filters never move).
    float mCutoff = -1.0f;
    float mCoefficient = 0.0f;
};

/// One-pole high-pass filter (the input less its low-passed part).
class HighPass
{
public:
    /// Filters one frame at pCutoffHertz.
    float Process(float pInput, float pCutoffHertz) { return pInput - mLow.Process(pInput, pCutoffHertz); }

private:
    LowPass mLow;
};

/// 1 at pTime 0, falling exponentially to 1/e at pTimeConstant seconds.
float Decay(double pTime, double pTimeConstant);
/// Rises linearly from 0 to 1 over pAttack seconds, then Decay(pTime - pAttack, pTimeConstant).
float AttackDecay(double pTime, double pAttack, double pTimeConstant);
/// A pitch moving from pFrom to pTo hertz over pDuration seconds at an even musical rate, then pTo.
float Glide(double pTime, float pFrom, float pTo, double pDuration);

/// Scales pSamples so their largest absolute value is pPeak; silence stays silence.
void NormalizePeak(std::vector<float>& pSamples, float pPeak);
/// Fades the first and last pSeconds of mono pSamples linearly, so the clip starts and ends at zero.
void FadeEdges(std::vector<float>& pSamples, double pSeconds);
/// The loudest root-mean-square level over windows of pSeconds of mono pSamples (a clip's loudness).
float LoudestWindowRms(const std::vector<float>& pSamples, double pSeconds);

} // namespace engine::synth

#include "ui/audio/SynthMusic.h"

#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace game::synth_music
{

using namespace engine::synth;

namespace
{

constexpr double kChordSeconds = 2.0;
constexpr double kPadAttack = 0.6;
constexpr double kPadRelease = 1.0;
constexpr double kStepSeconds = 0.25;
constexpr double kPluckSeconds = 0.9;

/// Cmaj7, Am7, Fmaj7, G6 (MIDI notes), low and close together.
constexpr std::array<std::array<int, 4>, 4> kChords = {{
    {48, 52, 55, 59},
    {45, 48, 52, 55},
    {41, 45, 48, 52},
    {43, 47, 50, 52},
}};
/// Which chord tone each arpeggio step takes, up and down.
constexpr std::array<int, 8> kPattern = {0, 1, 2, 3, 2, 1, 2, 1};

/// A sine of fixed pitch by rotation, two multiplications a frame: the loop has millions of frames, too many
/// for a table look-up each in a debug build. Its octave partial comes free, as sin 2x = 2 sin x cos x.
struct Rotor
{
    explicit Rotor(float pHertz)
        : mStepCos(std::cos(2.0 * std::numbers::pi * pHertz / kSampleRate)),
          mStepSin(std::sin(2.0 * std::numbers::pi * pHertz / kSampleRate))
    {
    }
    double mSin = 0.0;
    double mCos = 1.0;
    double mStepCos;
    double mStepSin;
};

/// Rises over kPadAttack, holds for the chord, and falls to zero over kPadRelease.
double PadEnvelope(double pTime)
{
    if (pTime < kPadAttack)
    {
        return pTime / kPadAttack;
    }
    if (pTime < kChordSeconds)
    {
        return 1.0;
    }
    return std::max(0.0, 1.0 - (pTime - kChordSeconds) / kPadRelease);
}

/// Adds chord pChord from pStart, tail past the loop's end wrapped into its start.
void AddPad(std::vector<float>& pLoop, const std::array<int, 4>& pChord, double pStart)
{
    std::vector<Rotor> notes;
    notes.reserve(pChord.size());
    for (const int note : pChord)
    {
        notes.emplace_back(NoteHertz(note));
    }
    // Plain pointers and counts in the frame loop: a debug build calls no container function there.
    Rotor* const first = notes.data();
    Rotor* const last = first + notes.size();
    float* const out = pLoop.data();
    const std::size_t size = pLoop.size();
    const std::size_t frames = Frames(kChordSeconds + kPadRelease);
    std::size_t at = Frames(pStart) % size;
    for (std::size_t i = 0; i < frames; ++i, at = at + 1 == size ? 0 : at + 1)
    {
        double sum = 0.0;
        for (Rotor* note = first; note != last; ++note)
        {
            Rotor& r = *note;
            // A soft octave partial warms the sine without brightening it.
            sum += r.mSin + 0.4 * r.mSin * r.mCos;
            const double sin = r.mSin * r.mStepCos + r.mCos * r.mStepSin;
            r.mCos = r.mCos * r.mStepCos - r.mSin * r.mStepSin;
            r.mSin = sin;
        }
        out[at] += static_cast<float>(0.25 * sum * PadEnvelope(static_cast<double>(i) / kSampleRate));
    }
}

/// Adds one plucked note of pHertz from pStart, wrapped like the pad.
void AddPluck(std::vector<float>& pLoop, float pHertz, double pStart)
{
    Rotor r(pHertz);
    const std::size_t frames = Frames(kPluckSeconds);
    const std::size_t attack = Frames(0.004);
    const std::size_t fade = Frames(0.1);
    // The decay as a constant factor a frame: the same curve as exp(-t / 0.18) without an exp per frame.
    const double fall = std::exp(-1.0 / (0.18 * kSampleRate));
    double level = 1.0;
    float* const out = pLoop.data();
    const std::size_t size = pLoop.size();
    std::size_t at = Frames(pStart) % size;
    for (std::size_t i = 0; i < frames; ++i, at = at + 1 == size ? 0 : at + 1)
    {
        double gain = level;
        if (i < attack)
        {
            gain = static_cast<double>(i) / static_cast<double>(attack);
        }
        else
        {
            level *= fall;
        }
        if (frames - i < fade)
        {
            // Ends at zero, so the tail that wraps joins the start without a step.
            gain *= static_cast<double>(frames - i) / static_cast<double>(fade);
        }
        out[at] += static_cast<float>(0.35 * gain * (r.mSin + 0.6 * r.mSin * r.mCos));
        const double sin = r.mSin * r.mStepCos + r.mCos * r.mStepSin;
        r.mCos = r.mCos * r.mStepCos - r.mSin * r.mStepSin;
        r.mSin = sin;
    }
}

} // namespace

std::vector<float> BackgroundLoop()
{
    std::vector<float> loop(Frames(kLoopSeconds), 0.0f);
    for (std::size_t c = 0; c < kChords.size(); ++c)
    {
        AddPad(loop, kChords[c], kChordSeconds * static_cast<double>(c));
    }
    const int steps = static_cast<int>(kLoopSeconds / kStepSeconds);
    for (int s = 0; s < steps; ++s)
    {
        const double start = kStepSeconds * s;
        const std::array<int, 4>& chord = kChords[static_cast<std::size_t>(start / kChordSeconds)];
        const int tone = kPattern[static_cast<std::size_t>(s) % kPattern.size()];
        AddPluck(loop, NoteHertz(chord[static_cast<std::size_t>(tone)] + 12), start);
    }
    NormalizePeak(loop, kLoopPeak);
    return loop;
}

} // namespace game::synth_music

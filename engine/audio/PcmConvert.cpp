/*
 * Walks the output frames and mixes, for each, the two source frames around its position by their
 * distance from it. SampleOf settles the channel layout first, so the mixing works on samples that
 * already fit the device.
 */
#include "engine/audio/PcmConvert.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
std::int16_t ToInt16(float pSample)
{
    // Clamped first, as a louder sample would not fit in 16 bits. One factor for both signs keeps
    // the range even, from -32767 to 32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(pSample, -1.0f, 1.0f) * 32767.0f));
}

/// Channel pChannel of the clip's frame pFrame, as a device with pChannels channels hears it.
float SampleOf(const AudioClip& pClip, std::size_t pFrame, int pChannel, int pChannels)
{
    const std::vector<float>& samples = pClip.Samples();
    if (pClip.Channels() == 1)
    {
        return samples[pFrame];
    }
    if (pChannels == 1)
    {
        return 0.5f * (samples[pFrame * 2] + samples[pFrame * 2 + 1]);
    }
    return samples[pFrame * 2 + static_cast<std::size_t>(pChannel)];
}
} // namespace

std::vector<std::int16_t> ToInt16Pcm(const AudioClip& pClip, int pSampleRate, int pChannels)
{
    // Any count other than 2 is treated as mono.
    const int channels = pChannels == 2 ? 2 : 1;
    const std::size_t frames = pClip.FrameCount();
    if (frames == 0 || pSampleRate <= 0)
    {
        return {};
    }
    // 1000 frames at 22050 Hz become 2000 at 44100. At least one frame comes out, so the division
    // for step is never by zero.
    const std::size_t outFrames =
        pSampleRate == pClip.SampleRate()
            ? frames
            : std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(
                                           static_cast<double>(frames) * pSampleRate / pClip.SampleRate())));
    std::vector<std::int16_t> out;
    out.reserve(outFrames * static_cast<std::size_t>(channels));
    // Taken from the rounded frame count and not from the rates, so the output spans the clip
    // exactly: 3 frames made into 4 give a step of 0.75 and positions 0, 0.75, 1.5 and 2.25, the
    // last mixing frame 2 with frame 0.
    const double step = static_cast<double>(frames) / static_cast<double>(outFrames);
    for (std::size_t i = 0; i < outFrames; ++i)
    {
        const double at = static_cast<double>(i) * step;
        const std::size_t first = std::min(static_cast<std::size_t>(at), frames - 1);
        // The frame after the last is the first again: a loop stays seamless when resampled.
        const std::size_t second = first + 1 < frames ? first + 1 : 0;
        const float fraction = static_cast<float>(at - static_cast<double>(first));
        for (int c = 0; c < channels; ++c)
        {
            const float a = SampleOf(pClip, first, c, channels);
            const float b = SampleOf(pClip, second, c, channels);
            out.push_back(ToInt16(a + (b - a) * fraction));
        }
    }
    return out;
}

} // namespace engine

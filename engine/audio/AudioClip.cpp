/*
 * Holds sound samples and makes them at most once. Both constructors fix the frame count up front;
 * the first keeps its samples at once, the second stores a maker that Samples runs on the first
 * read. Both ways pass through Keep under the same once flag, so later reads from several threads
 * see finished, unchanging samples.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Contract.h"

#include <algorithm>
#include <cmath>

namespace engine
{

// mFrames is computed from mChannels, so it must stay declared after it; 5 stereo samples make 2
// frames.
AudioClip::AudioClip(std::string pName, int pSampleRate, int pChannels, std::vector<float> pSamples)
    : mName(std::move(pName)), mSampleRate(std::max(pSampleRate, 1)), mChannels(pChannels == 2 ? 2 : 1),
      mFrames(pSamples.size() / static_cast<std::size_t>(mChannels))
{
    ENGINE_ASSERT(pSampleRate > 0);
    ENGINE_ASSERT(pChannels == 1 || pChannels == 2);
    std::call_once(mMade, [this, &pSamples] { Keep(std::move(pSamples)); });
}

AudioClip::AudioClip(std::string pName, int pSampleRate, int pChannels, std::size_t pFrames,
                     SampleMaker pMake)
    : mName(std::move(pName)), mSampleRate(std::max(pSampleRate, 1)), mChannels(pChannels == 2 ? 2 : 1),
      mFrames(pFrames), mMake(std::move(pMake))
{
    ENGINE_ASSERT(pSampleRate > 0);
    ENGINE_ASSERT(pChannels == 1 || pChannels == 2);
    ENGINE_ASSERT(mMake != nullptr);
}

void AudioClip::Keep(std::vector<float> pSamples) const
{
    pSamples.resize(mFrames * static_cast<std::size_t>(mChannels), 0.0f);
    for (float& sample : pSamples)
    {
        // Back-ends convert to integers: a value outside the range would overflow there.
        sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    }
    mSamples = std::move(pSamples);
    mSamplesMade = true;
}

const std::vector<float>& AudioClip::Samples() const
{
    // If the maker throws, the flag stays unset and the next read tries again.
    std::call_once(mMade, [this] { Keep(mMake ? mMake() : std::vector<float>()); });
    return mSamples;
}

bool AudioClip::SamplesMade() const
{
    return mSamplesMade.load();
}

float AudioClip::Peak() const
{
    float peak = 0.0f;
    for (const float sample : Samples())
    {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

} // namespace engine

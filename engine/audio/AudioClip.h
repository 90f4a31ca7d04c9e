#pragma once
/// AudioClip: a sound held in memory as float samples in [-1, 1], interleaved by channel, under the name
/// files use to find it (see AudioClipLibrary). A clip never changes once made, so every player and
/// back-end shares it through std::shared_ptr<const AudioClip>.
///
/// A clip made in code may defer its samples: its length is known at once, and the samples are made the
/// first time anything reads them. Headless runs only ask for lengths, so they never pay for the making.

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine
{

class AudioClip final
{
public:
    /// Makes a deferred clip's interleaved samples.
    using SampleMaker = std::function<std::vector<float>()>;

    /// A clip of pChannels (1 or 2) interleaved channels at pSampleRate frames a second, holding pSamples
    /// (see Samples for how they are kept); a count that is not a whole number of frames loses its last
    /// partial frame.
    AudioClip(std::string pName, int pSampleRate, int pChannels, std::vector<float> pSamples);
    /// A clip of pFrames frames whose samples pMake makes on the first read (once, even from several
    /// threads); what it makes is cut or padded with silence to pFrames frames.
    AudioClip(std::string pName, int pSampleRate, int pChannels, std::size_t pFrames, SampleMaker pMake);

    /// The name files and logs know the clip by.
    const std::string& Name() const { return mName; }
    /// Frames a second.
    int SampleRate() const { return mSampleRate; }
    /// 1 (mono) or 2 (stereo, left first).
    int Channels() const { return mChannels; }
    /// Every channel's samples, interleaved, each limited to [-1, 1] (a non-number kept as 0); a deferred
    /// clip makes them now if it has not yet.
    const std::vector<float>& Samples() const;
    /// Number of frames (one sample per channel each); never makes samples.
    std::size_t FrameCount() const { return mFrames; }
    /// Length in seconds; never makes samples.
    double Length() const { return static_cast<double>(mFrames) / mSampleRate; }
    /// Whether the samples exist yet (a deferred clip not read so far says no).
    bool SamplesMade() const;
    /// The largest absolute sample value (0 for silence).
    float Peak() const;

private:
    void Keep(std::vector<float> pSamples) const;

    std::string mName;
    int mSampleRate;
    int mChannels;
    std::size_t mFrames;
    SampleMaker mMake;
    mutable std::once_flag mMade;
    mutable std::vector<float> mSamples;
    mutable std::atomic<bool> mSamplesMade{false};
};

} // namespace engine

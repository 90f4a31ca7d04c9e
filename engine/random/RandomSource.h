#pragma once
/// The one seedable random source of a run (xoshiro256**): the same seed gives the same draws on
/// every platform, which standard-library distributions do not promise.

#include <cstdint>

namespace engine
{

class RandomSource
{
public:
    /// Seeds the generator; equal seeds give equal sequences.
    explicit RandomSource(std::uint64_t pSeed = 0x5eedULL) { Seed(pSeed); }

    /// Restarts the sequence from pSeed.
    void Seed(std::uint64_t pSeed);

    /// Next raw 64-bit value.
    std::uint64_t NextU64();

    /// Uniform integer in [pMin, pMaxExclusive); returns pMin when the range is empty.
    int Range(int pMin, int pMaxExclusive);

    /// Uniform float in [pMin, pMax] (bounds in either order).
    float Range(float pMin, float pMax);

    /// Uniform float in [0, 1).
    float Value01();

private:
    std::uint64_t mState[4] = {};
};

} // namespace engine

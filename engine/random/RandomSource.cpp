/*
 * Expands one 64-bit seed into four state words, then derives each kind of draw from NextU64,
 * which advances that state. Results therefore depend on the order of calls, and an integer draw
 * may use up more than one step.
 */
#include "engine/random/RandomSource.h"

namespace engine
{

namespace
{
std::uint64_t SplitMix(std::uint64_t& pX)
{
    std::uint64_t z = (pX += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t pX, int pK)
{
    // pK must be 1 to 63, as a shift by 64 is undefined.
    return (pX << pK) | (pX >> (64 - pK));
}
} // namespace

void RandomSource::Seed(std::uint64_t pSeed)
{
    std::uint64_t x = pSeed;
    // Four successive mixer outputs are distinct, so even seed 0 cannot leave the state all zero,
    // where the generator would stay stuck.
    for (auto& s : mState)
    {
        s = SplitMix(x);
    }
}

std::uint64_t RandomSource::NextU64()
{
    const std::uint64_t result = Rotl(mState[1] * 5, 7) * 9;
    const std::uint64_t t = mState[1] << 17;
    mState[2] ^= mState[0];
    mState[3] ^= mState[1];
    mState[1] ^= mState[2];
    mState[0] ^= mState[3];
    mState[2] ^= t;
    mState[3] = Rotl(mState[3], 45);
    return result;
}

int RandomSource::Range(int pMin, int pMaxExclusive)
{
    if (pMaxExclusive <= pMin)
    {
        return pMin;
    }
    // Widened before subtracting, since the distance between two ints can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(pMaxExclusive) -
                                                          static_cast<std::int64_t>(pMin));
    // Rejection keeps the draw unbiased for spans that do not divide 2^64.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t v = NextU64();
    // The limit is a multiple of span: for span 10 the top six values are redrawn.
    while (v >= limit)
    {
        v = NextU64();
    }
    return static_cast<int>(static_cast<std::int64_t>(pMin) + static_cast<std::int64_t>(v % span));
}

float RandomSource::Value01()
{
    // A float holds 24 bits exactly, so the largest result is 16777215/16777216 and never rounds
    // up to 1.
    return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f);
}

float RandomSource::Range(float pMin, float pMax)
{
    // 24 bits over [0, 1] inclusive so both bounds can be drawn.
    const float t = static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);
    return pMin + (pMax - pMin) * t;
}

} // namespace engine

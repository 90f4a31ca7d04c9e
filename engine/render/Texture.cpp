/*
 * Stores texels as bytes in one array, row after row, and converts float colours to bytes and
 * back. Each writer checks its input first, then changes mPixels and bumps mRevision once; reads
 * leave the revision alone. SetPixel, WriteBlock and GetPixel32 compute byte offsets by the same
 * layout, so a change to it must reach all three.
 */
#include "engine/render/Texture.h"

#include "engine/core/Contract.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine
{

namespace
{

int AllowedSide(int pSide)
{
    // A side of 0 is allowed: the pixel array is then empty and Contains refuses every point.
    return std::clamp(pSide, 0, Texture2D::kMaxSize);
}

std::uint8_t ToByte(float pChannel)
{
    // NaN would survive the clamp; it writes 0.
    if (!(pChannel > 0.0f))
    {
        return 0;
    }
    // lround takes halves away from zero: 0.5 gives 127.5, stored as 128, which GetPixel returns
    // as about 0.502.
    return static_cast<std::uint8_t>(std::lround(std::min(pChannel, 1.0f) * 255.0f));
}

} // namespace

Texture2D::Texture2D(int pWidth, int pHeight) : mWidth(AllowedSide(pWidth)), mHeight(AllowedSide(pHeight))
{
    if (mWidth != pWidth || mHeight != pHeight)
    {
        Debug::LogError("Texture size {} x {} is outside 0..{}; using {} x {}.", pWidth, pHeight, kMaxSize,
                        mWidth, mHeight);
    }
    mPixels.assign(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4u, 0);
}

Color32 Texture2D::ToColor32(Color pColor)
{
    return {ToByte(pColor.r), ToByte(pColor.g), ToByte(pColor.b), ToByte(pColor.a)};
}

void Texture2D::SetPixel(int pX, int pY, Color pColor)
{
    if (!Contains(pX, pY))
    {
        return;
    }
    const Color32 texel = ToColor32(pColor);
    // In a texture 10 wide, texel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t at = (static_cast<std::size_t>(pY) * static_cast<std::size_t>(mWidth) + pX) * 4u;
    mPixels[at] = texel.r;
    mPixels[at + 1] = texel.g;
    mPixels[at + 2] = texel.b;
    mPixels[at + 3] = texel.a;
    ++mRevision;
}

void Texture2D::Fill(Color pColor)
{
    const Color32 texel = ToColor32(pColor);
    for (std::size_t at = 0; at < mPixels.size(); at += 4)
    {
        mPixels[at] = texel.r;
        mPixels[at + 1] = texel.g;
        mPixels[at + 2] = texel.b;
        mPixels[at + 3] = texel.a;
    }
    ++mRevision;
}

void Texture2D::WriteBlock(int pX, int pY, int pWidth, int pHeight, std::span<const std::uint8_t> pRgba)
{
    // The signs are tested first, because a negative side cast to size_t would turn into a huge
    // number.
    const bool whole =
        pWidth >= 0 && pHeight >= 0 &&
        pRgba.size() >= static_cast<std::size_t>(pWidth) * static_cast<std::size_t>(pHeight) * 4u;
    ENGINE_ASSERT(whole);
    if (!whole)
    {
        return;
    }
    // Clipped in 64 bits: a block placed far outside must not overflow the sums.
    const std::int64_t x0 = std::max<std::int64_t>(pX, 0);
    const std::int64_t y0 = std::max<std::int64_t>(pY, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{pX} + pWidth, mWidth);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{pY} + pHeight, mHeight);
    // The ranges exclude x1 and y1, so this also catches a block with a zero side and a texture
    // without texels.
    if (x0 >= x1 || y0 >= y1)
    {
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4u;
    for (std::int64_t y = y0; y < y1; ++y)
    {
        // Source rows stay pWidth texels apart even when clipped. With pX = -2, pWidth = 5 and a
        // texture 10 wide, x runs from 0 to 3, so the first row copies 12 bytes starting at byte
        // 8.
        const std::size_t from = (static_cast<std::size_t>(y - pY) * static_cast<std::size_t>(pWidth) +
                                  static_cast<std::size_t>(x0 - pX)) *
                                 4u;
        const std::size_t to =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x0)) *
            4u;
        std::copy_n(pRgba.begin() + static_cast<std::ptrdiff_t>(from), rowBytes,
                    mPixels.begin() + static_cast<std::ptrdiff_t>(to));
    }
    ++mRevision;
}

Color32 Texture2D::GetPixel32(int pX, int pY) const
{
    if (!Contains(pX, pY))
    {
        return {};
    }
    const std::size_t at = (static_cast<std::size_t>(pY) * static_cast<std::size_t>(mWidth) + pX) * 4u;
    return {mPixels[at], mPixels[at + 1], mPixels[at + 2], mPixels[at + 3]};
}

Color Texture2D::GetPixel(int pX, int pY) const
{
    const Color32 texel = GetPixel32(pX, pY);
    return {static_cast<float>(texel.r) / 255.0f, static_cast<float>(texel.g) / 255.0f,
            static_cast<float>(texel.b) / 255.0f, static_cast<float>(texel.a) / 255.0f};
}

} // namespace engine

#pragma once
// What the font tests read back from an atlas: the texels under a glyph's UV rectangle.

#include "engine/render/FontService.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace font_test
{

/// A glyph's texels as read from the atlas, rows from the bottom up.
struct GlyphTexels
{
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    std::vector<engine::Color32> mTexels;

    friend bool operator==(const GlyphTexels& pA, const GlyphTexels& pB)
    {
        return pA.mWidth == pB.mWidth && pA.mHeight == pB.mHeight && pA.mTexels == pB.mTexels;
    }
    /// Sum of the alpha of every texel.
    long Coverage() const
    {
        long sum = 0;
        for (const engine::Color32& texel : mTexels)
        {
            sum += texel.a;
        }
        return sum;
    }
    /// Alpha at (pX, pY) inside the glyph (x right, y up).
    int AlphaAt(int pX, int pY) const { return mTexels[static_cast<std::size_t>(pY * mWidth + pX)].a; }
};

/// The texels pUv covers in pAtlas.
inline GlyphTexels Read(const engine::Texture2D& pAtlas, const engine::Rect& pUv)
{
    GlyphTexels glyph;
    glyph.mX = static_cast<int>(std::lround(pUv.mX * static_cast<float>(pAtlas.Width())));
    glyph.mY = static_cast<int>(std::lround(pUv.mY * static_cast<float>(pAtlas.Height())));
    glyph.mWidth = static_cast<int>(std::lround(pUv.mWidth * static_cast<float>(pAtlas.Width())));
    glyph.mHeight = static_cast<int>(std::lround(pUv.mHeight * static_cast<float>(pAtlas.Height())));
    for (int y = 0; y < glyph.mHeight; ++y)
    {
        for (int x = 0; x < glyph.mWidth; ++x)
        {
            glyph.mTexels.push_back(pAtlas.GetPixel32(glyph.mX + x, glyph.mY + y));
        }
    }
    return glyph;
}

/// Whether two rectangles share any area (touching edges do not count).
inline bool Overlap(const engine::Rect& pA, const engine::Rect& pB)
{
    return pA.mX < pB.mX + pB.mWidth && pB.mX < pA.mX + pA.mWidth && pA.mY < pB.mY + pB.mHeight &&
           pB.mY < pA.mY + pA.mHeight;
}

} // namespace font_test

#pragma once
/// Glyph bitmaps on their way into the atlas: coverage as a font rasterised it, trimmed, widened into a
/// rim, and turned into texels. Rows run top first, as fonts draw them; the atlas turns them over.

#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace engine
{

/// One channel of coverage (0 none, 255 full), placed against the pen and the baseline.
struct GlyphCoverage
{
    /// Pen-relative x of the left column, in pixels.
    int mLeft = 0;
    /// Height of the top row's upper edge above the baseline, in pixels.
    int mTop = 0;
    int mWidth = 0;
    int mHeight = 0;
    /// mWidth x mHeight values, rows top first.
    std::vector<std::uint8_t> mValues;

    /// pWidth x pHeight values, all 0, with the given placement.
    static GlyphCoverage Blank(int pLeft, int pTop, int pWidth, int pHeight);
    /// Whether nothing is covered (or there is no pixel at all).
    bool Empty() const;
    /// Value at column pX, row pY (0 outside).
    std::uint8_t At(int pX, int pY) const;
};

/// Texels of a glyph as the atlas stores them, placed as GlyphCoverage is.
struct GlyphRaster
{
    int mLeft = 0;
    int mTop = 0;
    int mWidth = 0;
    int mHeight = 0;
    /// mWidth x mHeight texels of 4 bytes (R G B A), rows top first.
    std::vector<std::uint8_t> mRgba;

    /// Whether the glyph has no pixels (a space).
    bool Empty() const { return mWidth == 0 || mHeight == 0; }
};

/// pCoverage cut down to the smallest box holding every covered pixel; an empty one has no pixels.
GlyphCoverage CroppedToInk(const GlyphCoverage& pCoverage);
/// pCoverage grown by pRadius pixels in every direction: each pixel takes the largest value within a
/// disc of that radius, which reads as a round-cornered stroke around the glyph.
GlyphCoverage Dilated(const GlyphCoverage& pCoverage, int pRadius);
/// White texels whose alpha is pFill's coverage.
GlyphRaster PlainRaster(const GlyphCoverage& pFill);
/// White pFill laid over pRim in pRimColor, on the box holding both: alpha is the two coverages
/// composited, colour runs from the rim's to white with the fill's coverage.
GlyphRaster OutlinedRaster(const GlyphCoverage& pFill, const GlyphCoverage& pRim, Color32 pRimColor);

} // namespace engine

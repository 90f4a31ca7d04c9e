/*
 * Turns a glyph's coverage bitmap into RGBA texels through functions that each return a new bitmap
 * and leave their input untouched. Dilated can widen a coverage into a rim, which OutlinedRaster
 * then places beneath the original fill; PlainRaster needs the fill alone. Placement is in pen
 * coordinates with y up while rows run downwards, so going down n rows means a top edge n lower.
 * Trimming, padding and merging all shift mLeft and mTop by that rule, which keeps the ink in
 * place against the baseline.
 */
#include "engine/render/GlyphRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine
{

namespace
{

// Both factors are widened before the multiplication, so a large bitmap cannot overflow int.
// Coordinates must already be in range: a negative one would wrap to a huge offset.
std::size_t Index(int pX, int pY, int pWidth)
{
    return static_cast<std::size_t>(pY) * static_cast<std::size_t>(pWidth) + static_cast<std::size_t>(pX);
}

std::uint8_t ToByte(float pValue)
{
    // Clamping comes first because a value slightly above 1 from float rounding would otherwise
    // wrap in the cast to a byte. Rounds to nearest: 0.5 gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(pValue, 0.0f, 1.0f) * 255.0f));
}

} // namespace

GlyphCoverage GlyphCoverage::Blank(int pLeft, int pTop, int pWidth, int pHeight)
{
    GlyphCoverage coverage;
    coverage.mLeft = pLeft;
    coverage.mTop = pTop;
    // Negative sizes become 0 before the product below, where the cast to size_t would turn them
    // into an enormous allocation.
    coverage.mWidth = std::max(pWidth, 0);
    coverage.mHeight = std::max(pHeight, 0);
    coverage.mValues.assign(
        static_cast<std::size_t>(coverage.mWidth) * static_cast<std::size_t>(coverage.mHeight), 0);
    return coverage;
}

bool GlyphCoverage::Empty() const
{
    return std::none_of(mValues.begin(), mValues.end(), [](std::uint8_t pValue) { return pValue != 0; });
}

std::uint8_t GlyphCoverage::At(int pX, int pY) const
{
    // Dilated and OutlinedRaster sample beyond the edges on purpose and count on reading 0 there.
    if (pX < 0 || pY < 0 || pX >= mWidth || pY >= mHeight)
    {
        return 0;
    }
    return mValues[Index(pX, pY, mWidth)];
}

GlyphCoverage CroppedToInk(const GlyphCoverage& pCoverage)
{
    // The bounds start inside out, so the first covered pixel sets all four, and right stays -1
    // only when no pixel is covered.
    int left = pCoverage.mWidth;
    int right = -1;
    int top = pCoverage.mHeight;
    int bottom = -1;
    for (int y = 0; y < pCoverage.mHeight; ++y)
    {
        for (int x = 0; x < pCoverage.mWidth; ++x)
        {
            if (pCoverage.mValues[Index(x, y, pCoverage.mWidth)] != 0)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
    {
        return GlyphCoverage::Blank(pCoverage.mLeft, pCoverage.mTop, 0, 0);
    }
    // Blank rows cut from above lower the top edge: with mTop 10 and ink in rows 2 to 6, the
    // result has mTop 8 and height 5.
    GlyphCoverage cropped = GlyphCoverage::Blank(pCoverage.mLeft + left, pCoverage.mTop - top,
                                                 right - left + 1, bottom - top + 1);
    for (int y = 0; y < cropped.mHeight; ++y)
    {
        for (int x = 0; x < cropped.mWidth; ++x)
        {
            cropped.mValues[Index(x, y, cropped.mWidth)] = pCoverage.At(x + left, y + top);
        }
    }
    return cropped;
}

GlyphCoverage Dilated(const GlyphCoverage& pCoverage, int pRadius)
{
    const int radius = std::max(pRadius, 0);
    // Padding goes on all four sides, so a 5 x 7 glyph with radius 2 becomes 9 x 11, starting 2
    // further left and 2 higher.
    GlyphCoverage grown = GlyphCoverage::Blank(pCoverage.mLeft - radius, pCoverage.mTop + radius,
                                               pCoverage.mWidth + 2 * radius, pCoverage.mHeight + 2 * radius);
    // Offsets within half a pixel past the radius: a radius of 1 then takes the eight neighbours.
    const float reach = (static_cast<float>(radius) + 0.5f) * (static_cast<float>(radius) + 0.5f);
    for (int y = 0; y < grown.mHeight; ++y)
    {
        for (int x = 0; x < grown.mWidth; ++x)
        {
            std::uint8_t best = 0;
            // Nothing exceeds 255, so the search ends after the row of offsets that finds it.
            for (int dy = -radius; dy <= radius && best < 255; ++dy)
            {
                for (int dx = -radius; dx <= radius; ++dx)
                {
                    // Squared distances avoid a root. For radius 2 the limit is 6.25: offset (2,
                    // 1) at 5 counts, the corner (2, 2) at 8 does not.
                    if (static_cast<float>(dx * dx + dy * dy) <= reach)
                    {
                        // Subtracting radius undoes the padding, mapping the grown pixel back to
                        // its source position.
                        best = std::max(best, pCoverage.At(x - radius + dx, y - radius + dy));
                    }
                }
            }
            grown.mValues[Index(x, y, grown.mWidth)] = best;
        }
    }
    return grown;
}

GlyphRaster PlainRaster(const GlyphCoverage& pFill)
{
    GlyphRaster raster{pFill.mLeft, pFill.mTop, pFill.mWidth, pFill.mHeight, {}};
    raster.mRgba.resize(pFill.mValues.size() * 4u);
    for (std::size_t i = 0; i < pFill.mValues.size(); ++i)
    {
        // Colour stays white even at zero coverage, so texture filtering at the edge blends in no
        // darker colour.
        raster.mRgba[i * 4u] = 255;
        raster.mRgba[i * 4u + 1] = 255;
        raster.mRgba[i * 4u + 2] = 255;
        raster.mRgba[i * 4u + 3] = pFill.mValues[i];
    }
    return raster;
}

GlyphRaster OutlinedRaster(const GlyphCoverage& pFill, const GlyphCoverage& pRim, Color32 pRimColor)
{
    // A bitmap without pixels still carries a placement, which must not stretch the common box.
    const bool hasFill = pFill.mWidth > 0 && pFill.mHeight > 0;
    const bool hasRim = pRim.mWidth > 0 && pRim.mHeight > 0;
    if (!hasFill && !hasRim)
    {
        return GlyphRaster{pFill.mLeft, pFill.mTop, 0, 0, {}};
    }
    // The box holding both, in pen coordinates (x right, y up).
    int left = hasRim ? pRim.mLeft : pFill.mLeft;
    int right = hasRim ? pRim.mLeft + pRim.mWidth : pFill.mLeft + pFill.mWidth;
    int top = hasRim ? pRim.mTop : pFill.mTop;
    int bottom = hasRim ? pRim.mTop - pRim.mHeight : pFill.mTop - pFill.mHeight;
    if (hasFill && hasRim)
    {
        left = std::min(left, pFill.mLeft);
        right = std::max(right, pFill.mLeft + pFill.mWidth);
        top = std::max(top, pFill.mTop);
        bottom = std::min(bottom, pFill.mTop - pFill.mHeight);
    }
    // Right and bottom are exclusive edges, so plain differences give the size. A 5 x 7 fill at
    // left 1, top 8 with its radius 1 rim at left 0, top 9 spans 0 to 7 and 9 down to 0: 7 x 9
    // texels.
    GlyphRaster raster{left, top, right - left, top - bottom, {}};
    raster.mRgba.resize(static_cast<std::size_t>(raster.mWidth) * static_cast<std::size_t>(raster.mHeight) *
                        4u);
    const float rimR = static_cast<float>(pRimColor.r) / 255.0f;
    const float rimG = static_cast<float>(pRimColor.g) / 255.0f;
    const float rimB = static_cast<float>(pRimColor.b) / 255.0f;
    for (int y = 0; y < raster.mHeight; ++y)
    {
        for (int x = 0; x < raster.mWidth; ++x)
        {
            // The texel's pen position minus each bitmap's own origin gives its local column and
            // row. In a box with top 9, row 1 is row 0 of a fill whose mTop is 8.
            const float fill =
                static_cast<float>(pFill.At(left + x - pFill.mLeft, pFill.mTop - (top - y))) / 255.0f;
            const float rim =
                static_cast<float>(pRim.At(left + x - pRim.mLeft, pRim.mTop - (top - y))) / 255.0f;
            // White over the rim colour, "over" compositing, then back to straight alpha.
            const float alpha = fill + rim * (1.0f - fill);
            const float under = rim * (1.0f - fill);
            const std::size_t at = Index(x, y, raster.mWidth) * 4u;
            if (alpha <= 0.0f)
            {
                // Empty texels keep the rim's colour, so filtering at the edge does not pull in another one.
                raster.mRgba[at] = pRimColor.r;
                raster.mRgba[at + 1] = pRimColor.g;
                raster.mRgba[at + 2] = pRimColor.b;
                raster.mRgba[at + 3] = 0;
                continue;
            }
            // White contributes fill itself to each channel, and alpha is above 0 here, so the
            // division is defined. Fill 0.2 over a full black rim gives alpha 1 and channels of
            // 0.2, stored as 51.
            raster.mRgba[at] = ToByte((fill + rimR * under) / alpha);
            raster.mRgba[at + 1] = ToByte((fill + rimG * under) / alpha);
            raster.mRgba[at + 2] = ToByte((fill + rimB * under) / alpha);
            raster.mRgba[at + 3] = ToByte(alpha);
        }
    }
    return raster;
}

} // namespace engine

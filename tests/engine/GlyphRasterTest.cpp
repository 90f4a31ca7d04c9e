// Glyph bitmaps before the atlas: trimming to the ink, the rim grown around it, and the texels made.

#include "engine/render/GlyphRaster.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

/// A 5 x 5 coverage at pen (10, 20) with one full pixel at column 2, row 3.
GlyphCoverage OneDot()
{
    // Blank takes left, top, width and height. Rows run downwards from mTop while mTop itself
    // counts upwards, so index 3 * 5 + 2 = 17 is the dot two columns right of 10 and three rows
    // below 20.
    GlyphCoverage coverage = GlyphCoverage::Blank(10, 20, 5, 5);
    coverage.mValues[3 * 5 + 2] = 255;
    return coverage;
}

TEST(GlyphRasterTest, CroppingKeepsTheInkWhereItWas)
{
    const GlyphCoverage cropped = CroppedToInk(OneDot());
    EXPECT_EQ(cropped.mWidth, 1);
    EXPECT_EQ(cropped.mHeight, 1);
    // The pen offsets absorb what was trimmed: 10 + 2 = 12 across and 20 - 3 = 17 up. Reads beside
    // the one remaining texel must give 0.
    EXPECT_EQ(cropped.mLeft, 12);
    EXPECT_EQ(cropped.mTop, 17);
    EXPECT_EQ(cropped.At(0, 0), 255);
    EXPECT_EQ(cropped.At(1, 0), 0);
    EXPECT_EQ(cropped.At(-1, 0), 0);

    // Without ink there is no box to trim to, so the result is an empty bitmap.
    const GlyphCoverage none = CroppedToInk(GlyphCoverage::Blank(0, 0, 4, 4));
    EXPECT_EQ(none.mWidth, 0);
    EXPECT_TRUE(none.Empty());
}

TEST(GlyphRasterTest, DilationGrowsARoundRimOfTheRadius)
{
    const GlyphCoverage dot = CroppedToInk(OneDot());
    const GlyphCoverage rim = Dilated(dot, 2);
    // The radius is added on both sides, 1 + 2 * 2 = 5, and the origin moves out with it: left 12
    // - 2, top 17 + 2. The dot is now at (2, 2).
    EXPECT_EQ(rim.mWidth, 5);
    EXPECT_EQ(rim.mHeight, 5);
    EXPECT_EQ(rim.mLeft, 10);
    EXPECT_EQ(rim.mTop, 19);
    EXPECT_EQ(rim.At(2, 2), 255);
    EXPECT_EQ(rim.At(0, 2), 255);
    EXPECT_EQ(rim.At(2, 4), 255);
    EXPECT_EQ(rim.At(1, 1), 255);
    // The corners lie farther than the radius: the rim is round.
    EXPECT_EQ(rim.At(0, 0), 0);
    EXPECT_EQ(rim.At(4, 4), 0);
}

TEST(GlyphRasterTest, PlainTexelsAreWhiteWithCoverageAsAlpha)
{
    GlyphCoverage coverage = GlyphCoverage::Blank(0, 2, 2, 1);
    coverage.mValues = {0, 128};
    const GlyphRaster raster = PlainRaster(coverage);
    ASSERT_EQ(raster.mRgba.size(), 8u);
    EXPECT_EQ(raster.mRgba, (std::vector<std::uint8_t>{255, 255, 255, 0, 255, 255, 255, 128}));
    EXPECT_EQ(raster.mTop, 2);
}

TEST(GlyphRasterTest, AnOutlinedGlyphIsWhiteInsideTheRimColour)
{
    const GlyphCoverage dot = CroppedToInk(OneDot());
    const Color32 rimColour{0x1A, 0x1A, 0x1A, 0xFF};
    const GlyphRaster raster = OutlinedRaster(dot, Dilated(dot, 1), rimColour);
    ASSERT_EQ(raster.mWidth, 3);
    ASSERT_EQ(raster.mHeight, 3);
    EXPECT_EQ(raster.mLeft, 11);
    EXPECT_EQ(raster.mTop, 18);
    const auto texel = [&](int pX, int pY)
    {
        const std::size_t at = static_cast<std::size_t>(pY * 3 + pX) * 4u;
        return Color32{raster.mRgba[at], raster.mRgba[at + 1], raster.mRgba[at + 2], raster.mRgba[at + 3]};
    };
    EXPECT_EQ(texel(1, 1), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(texel(0, 1), rimColour);
    // This corner is about 1.41 from the dot, yet at radius 1 it still takes the full rim.
    EXPECT_EQ(texel(2, 0), rimColour);
}

TEST(GlyphRasterTest, APartlyCoveredFillBlendsIntoTheRim)
{
    GlyphCoverage fill = GlyphCoverage::Blank(0, 1, 1, 1);
    fill.mValues = {128};
    GlyphCoverage rim = GlyphCoverage::Blank(0, 1, 1, 1);
    rim.mValues = {255};
    const GlyphRaster raster = OutlinedRaster(fill, rim, Color32{0, 0, 0, 255});
    ASSERT_EQ(raster.mRgba.size(), 4u);
    EXPECT_EQ(raster.mRgba[3], 255);
    // White at 128 / 255 over a black rim gives 128, while the rim beneath keeps alpha at 255.
    EXPECT_EQ(raster.mRgba[0], 128);
}

} // namespace

#include "engine/render/FallbackFont.h"

#include "engine/render/FallbackGlyphs.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace engine
{

namespace
{

/// Dots per pixel size: a dot is a tenth of the size.
constexpr float kDotsPerEm = 10.0f;

/// Index of item pColumn of row pRow in rows of pStride items.
std::size_t Flat(int pRow, int pStride, int pColumn)
{
    return static_cast<std::size_t>(pRow) * static_cast<std::size_t>(pStride) +
           static_cast<std::size_t>(pColumn);
}

/// Length of the overlap of [pA0, pA1] and [pB0, pB1].
float Overlap(float pA0, float pA1, float pB0, float pB1)
{
    return std::max(0.0f, std::min(pA1, pB1) - std::max(pA0, pB0));
}

/// The cells as coverage at pPixelSize: each pixel is covered by the share of its area under inked dots.
GlyphCoverage Rasterise(std::string_view pCells, int pPixelSize)
{
    const float dot = static_cast<float>(pPixelSize) / kDotsPerEm;
    const int top = static_cast<int>(std::ceil(dot * kFallbackRowsAboveBaseline));
    const int bottom = static_cast<int>(std::floor(-dot * (kFallbackRows - kFallbackRowsAboveBaseline)));
    const int width = static_cast<int>(std::ceil(dot * kFallbackColumns));
    GlyphCoverage coverage = GlyphCoverage::Blank(0, top, width, top - bottom);

    // How much of each pixel column lies over each dot column, and likewise for rows; a pixel's coverage
    // is then a sum of products.
    std::vector<float> across(Flat(width, kFallbackColumns, 0));
    for (int x = 0; x < width; ++x)
    {
        for (int c = 0; c < kFallbackColumns; ++c)
        {
            across[Flat(x, kFallbackColumns, c)] =
                Overlap(static_cast<float>(x), static_cast<float>(x + 1), dot * c, dot * (c + 1));
        }
    }
    for (int y = 0; y < coverage.mHeight; ++y)
    {
        const float rowTop = static_cast<float>(top - y);
        for (int r = 0; r < kFallbackRows; ++r)
        {
            const float dotTop = dot * static_cast<float>(kFallbackRowsAboveBaseline - r);
            const float down = Overlap(rowTop - 1.0f, rowTop, dotTop - dot, dotTop);
            if (down <= 0.0f)
            {
                continue;
            }
            for (int c = 0; c < kFallbackColumns; ++c)
            {
                if (pCells[Flat(r, kFallbackColumns, c)] != '#')
                {
                    continue;
                }
                for (int x = 0; x < width; ++x)
                {
                    const float share = down * across[Flat(x, kFallbackColumns, c)];
                    std::uint8_t& value = coverage.mValues[Flat(y, width, x)];
                    value = static_cast<std::uint8_t>(std::min(255L, value + std::lround(share * 255.0f)));
                }
            }
        }
    }
    return CroppedToInk(coverage);
}

bool IsSpace(char32_t pCodepoint)
{
    return pCodepoint == U' ' || pCodepoint == U'\u00A0';
}

/// Whether pCodepoint is one of the full-width characters of East Asian scripts (Hangul, CJK, kana,
/// full-width forms), which every CJK font sets a whole em wide.
bool IsWide(char32_t pCodepoint)
{
    constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD},
    };
    return std::any_of(std::begin(kRanges), std::end(kRanges),
                       [pCodepoint](const auto& pRange)
                       { return pCodepoint >= pRange.first && pCodepoint <= pRange.second; });
}

} // namespace

FallbackFont::FallbackFont(const FontOptions& pOptions) : AtlasFont(pOptions) {}

bool FallbackFont::Provides(char32_t pCodepoint)
{
    return !FallbackGlyphCells(pCodepoint).empty() || IsSpace(pCodepoint);
}

AtlasFont::LineMetrics FallbackFont::MetricsAt(int pPixelSize)
{
    const float size = static_cast<float>(pPixelSize);
    return {std::round(0.8f * size), std::round(0.2f * size), std::round(1.2f * size)};
}

AtlasFont::DrawnGlyph FallbackFont::Draw(char32_t pCodepoint, int pPixelSize)
{
    DrawnGlyph drawn;
    const float narrow = std::max(1.0f, std::round(0.6f * static_cast<float>(pPixelSize)));
    // A wide character keeps its real width, so that a box sized to a Chinese or Japanese text with this
    // font still holds it once the CJK font is found.
    drawn.mAdvance = IsWide(pCodepoint) ? std::max(1.0f, static_cast<float>(pPixelSize)) : narrow;
    if (IsSpace(pCodepoint))
    {
        return drawn;
    }
    std::string_view cells = FallbackGlyphCells(pCodepoint);
    if (cells.empty())
    {
        cells = FallbackMissingGlyphCells();
    }
    const GlyphCoverage fill = Rasterise(cells, pPixelSize);
    const int rim = OutlinePixels(pPixelSize);
    drawn.mRaster =
        rim > 0 ? OutlinedRaster(fill, Dilated(fill, rim), Options().mOutlineColor) : PlainRaster(fill);
    // The box of a wide character stands in the middle of its em.
    drawn.mRaster.mLeft += static_cast<int>(std::lround((drawn.mAdvance - narrow) * 0.5f));
    return drawn;
}

} // namespace engine

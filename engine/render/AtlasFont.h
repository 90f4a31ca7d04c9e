#pragma once
/// AtlasFont: the layout half of a font service. It decodes the text, lays glyphs along lines, and keeps
/// every glyph it has rasterised in one GlyphAtlas, keyed by code point and pixel size; a font back-end
/// only says how tall its lines are and what one glyph looks like.
///
/// Which atlas a layout belongs to: its UVs are for the texture Atlas() returns right after the Layout
/// call. The atlas stays that texture, and every earlier layout on it stays valid, until a glyph finds no
/// room; then Atlas() is a new texture (a larger copy, or at the size limit an empty one), while the old
/// texture keeps its glyphs for whoever still holds it. So a renderer takes Atlas() after its layouts, or
/// keeps the texture next to each layout.

#include "engine/render/FontOptions.h"
#include "engine/render/FontService.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/GlyphRaster.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace engine
{

class AtlasFont : public IFontService
{
public:
    /// Largest pixel size laid out; larger (and below 1) sizes are limited to 1..kMaxPixelSize.
    static constexpr int kMaxPixelSize = 256;

    /// Lays pText out: "\n" starts a new line, other control characters take no room, malformed UTF-8
    /// shows as U+FFFD. Rasterises and adds missing glyphs first, then applies the atlas if it changed.
    TextLayout Layout(std::string_view pText, int pPixelSize) final;
    /// The texture the last layout refers to (see above).
    std::shared_ptr<Texture2D> Atlas() const final { return mAtlas.Texture(); }

    /// The options the service was made with.
    const FontOptions& Options() const { return mOptions; }
    /// Width of the rim at pPixelSize, in pixels (0 without one).
    int OutlinePixels(int pPixelSize) const;
    /// Number of glyphs rasterised so far (each code point and size once while it stays in the atlas).
    int RasterisedCount() const { return mRasterisedCount; }

protected:
    /// Vertical measures of the font at one size, in pixels, without the rim.
    struct LineMetrics
    {
        float mAscent = 0.0f;
        /// Depth below the baseline, positive.
        float mDescent = 0.0f;
        float mLineHeight = 0.0f;
    };
    /// One glyph as the back-end drew it: its texels (rim included when the options ask for one) and its
    /// advance without the rim.
    struct DrawnGlyph
    {
        GlyphRaster mRaster;
        float mAdvance = 0.0f;
    };

    /// Prepares an empty atlas as pOptions say.
    explicit AtlasFont(const FontOptions& pOptions);

    /// Called once per layout for its size (already limited).
    virtual LineMetrics MetricsAt(int pPixelSize) = 0;
    /// Called the first time a code point is needed at a size; a character the font lacks is drawn as the
    /// font's missing-glyph box.
    virtual DrawnGlyph Draw(char32_t pCodepoint, int pPixelSize) = 0;
    /// Extra space between two neighbours on a line, in pixels; none unless the back-end knows better.
    virtual float Kerning(char32_t pPrevious, char32_t pNext, int pPixelSize);

private:
    struct CachedGlyph
    {
        AtlasSlot mSlot;
        int mLeft = 0;
        int mTop = 0;
        float mAdvance = 0.0f;
        bool mInk = false;
    };

    /// The glyph, drawn and added on first use; null when the atlas is full at its largest side.
    const CachedGlyph* Find(char32_t pCodepoint, int pPixelSize);
    /// One pass over the text; pLeftOut counts glyphs that found no room in the atlas (and show nothing).
    TextLayout LayOut(std::string_view pText, int pPixelSize, std::vector<AtlasSlot>& pSlots, int& pLeftOut);

    FontOptions mOptions;
    GlyphAtlas mAtlas;
    std::unordered_map<std::uint64_t, CachedGlyph> mGlyphs;
    int mRasterisedCount = 0;
};

} // namespace engine

#pragma once
/// FallbackFont: the font service used when no font file is found. A built-in bitmap font (FallbackGlyphs.h)
/// for ASCII letters, digits and punctuation, box-filtered to any pixel size; every other character shows
/// as a hollow box. It needs no files and no libraries, so it also serves headless runs and tests.
///
/// Measures at pixel size s: a dot is s / 10 pixels, capitals stand 0.7 s high, the ascent is 0.8 s, the
/// descent 0.2 s, lines are 1.2 s apart and every character advances 0.6 s (all rounded to pixels), but
/// the full-width characters of East Asian scripts, which advance s with their box in the middle.

#include "engine/render/AtlasFont.h"

namespace engine
{

class FallbackFont final : public AtlasFont
{
public:
    /// An empty atlas; glyphs are drawn as layouts need them.
    explicit FallbackFont(const FontOptions& pOptions = {});

    /// Whether the font has its own glyph for pCodepoint (the others show the hollow box).
    static bool Provides(char32_t pCodepoint);

protected:
    LineMetrics MetricsAt(int pPixelSize) override;
    DrawnGlyph Draw(char32_t pCodepoint, int pPixelSize) override;
};

} // namespace engine

#pragma once
/// The font service: turns UTF-8 text into glyph boxes on one shared atlas texture, so a renderer draws
/// any label as textured quads. Glyphs are rasterised on first use and stay in the atlas.
///
/// Coordinates: pixels, x to the right, y up, the first line's baseline at y = 0 and the pen starting at
/// x = 0. Atlas coordinates are 0..1 with v = 0 at the atlas's bottom row (Texture.h).

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine
{

/// One glyph of a laid-out text: where it goes and which part of the atlas it shows.
struct PlacedGlyph
{
    /// Box in pixels relative to the pen origin.
    Rect mBox;
    /// The same glyph in the atlas, in 0..1.
    Rect mUv;
};

/// A text laid out at one pixel size.
struct TextLayout
{
    std::vector<PlacedGlyph> mGlyphs;
    /// Width of the widest line, in pixels.
    float mWidth = 0.0f;
    /// Distance from one baseline to the next; "\n" starts a new line that much lower.
    float mLineHeight = 0.0f;
    /// Height above the baseline and depth below it of the font at this size.
    float mAscent = 0.0f;
    float mDescent = 0.0f;
    /// Number of lines (at least 1).
    int mLines = 1;
};

class IFontService
{
public:
    virtual ~IFontService() = default;
    /// Lays out pText at pPixelSize pixels; glyphs missing from the atlas are added (and the atlas
    /// applied) first. Characters the font lacks show as the font's missing-glyph box.
    virtual TextLayout Layout(std::string_view pText, int pPixelSize) = 0;
    /// The atlas every layout refers to: the glyphs' colours (white, or white in a dark rim) with their
    /// coverage as alpha, to be tinted by the label's colour. It may be replaced when it grows: take it
    /// after the layouts of a frame; a renderer compares revisions as for any texture.
    virtual std::shared_ptr<Texture2D> Atlas() const = 0;
};

} // namespace engine

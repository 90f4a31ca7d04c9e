#pragma once
/// How a font service draws its glyphs: plain white, or white inside a dark rim (the board's labels), and
/// how large its atlas may get. One service draws one way; a program that needs both makes two.

#include "engine/render/Texture.h"

namespace engine
{

struct FontOptions
{
    /// Width of a rim around every glyph as a fraction of the pixel size, at least one pixel when above 0;
    /// 0 draws no rim. A rimmed glyph is wider by the rim on each side, and its advance by one rim, so a
    /// neighbour's rim never covers its fill.
    float mOutline = 0.0f;
    /// Colour of the rim (its alpha is not used: the rim's coverage is). The fill stays white, so a tint
    /// multiplies both and a white tint shows them as they are.
    Color32 mOutlineColor{0x1A, 0x1A, 0x1A, 0xFF};
    /// Side of the first atlas texture, in texels.
    int mAtlasSize = 1024;
    /// Side the atlas may grow to by doubling; a full atlas of this side starts over on a new texture.
    int mMaxAtlasSize = Texture2D::kMaxSize;

    /// Labels on the board: white glyphs in a dark rim of 8 % of the size.
    static FontOptions BoardText()
    {
        FontOptions options;
        options.mOutline = 0.08f;
        return options;
    }
};

} // namespace engine

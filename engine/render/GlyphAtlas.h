#pragma once
/// GlyphAtlas: packs glyph bitmaps onto one square texture in shelves (rows of glyphs of about one
/// height, filled left to right, stacked upwards).
///
/// Policy: the texture starts at a given side and, when a glyph finds no room, doubles its side up to a
/// limit: the larger texture is a new Texture2D holding the old texels at the same places, so slots stay
/// where they were and only their 0..1 coordinates change with the side. A full texture at the limit is
/// given up by Rebuild(): a new, empty texture of the same side. Either way the old texture is never
/// written again, so whoever still holds it still sees every glyph it had.

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine
{

/// Where a glyph's texels are in the atlas: lower left texel and size, in texels.
struct AtlasSlot
{
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;

    friend bool operator==(const AtlasSlot&, const AtlasSlot&) = default;
};

class GlyphAtlas
{
public:
    /// Texels kept free around every glyph, so filtering at a glyph's edge never reads its neighbour.
    static constexpr int kPadding = 1;

    /// An empty atlas of pStartSize texels a side that may grow to pMaxSize (each limited to
    /// 1..Texture2D::kMaxSize, the start to the maximum); free texels are pClear.
    GlyphAtlas(int pStartSize, int pMaxSize, Color32 pClear);

    /// Copies in a pWidth x pHeight glyph (4 bytes a texel, rows top first), growing the texture if it has
    /// no room. Empty when even a texture of the largest side has none (the caller may Rebuild()).
    std::optional<AtlasSlot> Add(int pWidth, int pHeight, std::span<const std::uint8_t> pRgbaTopFirst);
    /// Starts over on a new, empty texture of the current side; earlier slots belong to the old texture.
    void Rebuild();
    /// Applies the texture when a glyph was added since the last call, so the renderer uploads it once.
    void ApplyIfWritten();

    /// The texture glyphs go into now.
    const std::shared_ptr<Texture2D>& Texture() const { return mTexture; }
    /// Side of the current texture, in texels.
    int Side() const { return mSide; }
    /// pSlot in the current texture's 0..1 coordinates (v = 0 at the bottom row).
    Rect Uv(const AtlasSlot& pSlot) const;
    /// Number of textures made so far: growing or a rebuild makes a new one.
    int Generation() const { return mGeneration; }
    /// Number of glyphs in the current texture.
    int GlyphCount() const { return mGlyphCount; }

private:
    struct Shelf
    {
        int mY = 0;
        int mHeight = 0;
        int mNextX = 0;
    };

    std::optional<AtlasSlot> Place(int pWidth, int pHeight);
    /// Doubles the side (a new texture with the old texels); false at the limit.
    bool Grow();
    void NewTexture(int pSide);

    int mMaxSide = 0;
    int mSide = 0;
    Color32 mClear;
    std::shared_ptr<Texture2D> mTexture;
    std::vector<Shelf> mShelves;
    /// Bottom of the next shelf.
    int mNextShelfY = kPadding;
    int mGeneration = 0;
    int mGlyphCount = 0;
    bool mWritten = false;
};

} // namespace engine

// The glyph atlas: shelves that never overlap, rows turned over on the way in, growth that keeps every
// glyph where it was, and a fresh texture once the largest one is full.

#include "engine/render/GlyphAtlas.h"

#include "tests/engine/FontTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;

namespace
{

/// A pWidth x pHeight glyph, rows top first, whose alpha is pValue in every texel.
std::vector<std::uint8_t> Solid(int pWidth, int pHeight, std::uint8_t pValue)
{
    // Sized once and filled in place: GCC 12 at -O3 misreads repeated inserts of a brace list as an
    // overflow.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pWidth * pHeight) * 4, 255);
    for (std::size_t i = 3; i < rgba.size(); i += 4)
    {
        rgba[i] = pValue;
    }
    return rgba;
}

Rect AsRect(const AtlasSlot& pSlot)
{
    return {static_cast<float>(pSlot.mX), static_cast<float>(pSlot.mY), static_cast<float>(pSlot.mWidth),
            static_cast<float>(pSlot.mHeight)};
}

/// pSlot grown by the padding on every side.
Rect Padded(const AtlasSlot& pSlot)
{
    const float pad = static_cast<float>(GlyphAtlas::kPadding);
    const Rect r = AsRect(pSlot);
    return {r.mX - pad, r.mY - pad, r.mWidth + 2.0f * pad, r.mHeight + 2.0f * pad};
}

TEST(GlyphAtlasTest, GlyphsOfMixedSizesNeverOverlapAndKeepTheirPadding)
{
    GlyphAtlas atlas(128, 128, Color32{});
    std::vector<AtlasSlot> slots;
    for (int i = 0; i < 60; ++i)
    {
        const int width = 3 + (i * 7) % 11;
        const int height = 4 + (i * 5) % 13;
        const std::optional<AtlasSlot> slot = atlas.Add(width, height, Solid(width, height, 200));
        ASSERT_TRUE(slot.has_value()) << i;
        EXPECT_EQ(slot->mWidth, width);
        EXPECT_EQ(slot->mHeight, height);
        EXPECT_GE(slot->mX, GlyphAtlas::kPadding);
        EXPECT_GE(slot->mY, GlyphAtlas::kPadding);
        EXPECT_LE(slot->mX + width + GlyphAtlas::kPadding, atlas.Side());
        EXPECT_LE(slot->mY + height + GlyphAtlas::kPadding, atlas.Side());
        slots.push_back(*slot);
    }
    for (std::size_t a = 0; a < slots.size(); ++a)
    {
        for (std::size_t b = a + 1; b < slots.size(); ++b)
        {
            EXPECT_FALSE(font_test::Overlap(Padded(slots[a]), AsRect(slots[b]))) << a << " and " << b;
        }
    }
    EXPECT_EQ(atlas.GlyphCount(), 60);
}

TEST(GlyphAtlasTest, TheTopRowOfAGlyphGoesHighestInTheTexture)
{
    GlyphAtlas atlas(16, 16, Color32{});
    // Two rows, top first: alpha 10 on top, 20 below.
    std::vector<std::uint8_t> rgba = {255, 255, 255, 10, 255, 255, 255, 20};
    const std::optional<AtlasSlot> slot = atlas.Add(1, 2, rgba);
    ASSERT_TRUE(slot.has_value());
    const Texture2D& tex = *atlas.Texture();
    EXPECT_EQ(tex.GetPixel32(slot->mX, slot->mY + 1).a, 10);
    EXPECT_EQ(tex.GetPixel32(slot->mX, slot->mY).a, 20);
    EXPECT_EQ(atlas.Uv(*slot), (Rect{slot->mX / 16.0f, slot->mY / 16.0f, 1.0f / 16.0f, 2.0f / 16.0f}));
}

TEST(GlyphAtlasTest, FreeTexelsTakeTheClearColour)
{
    GlyphAtlas atlas(8, 8, Color32{26, 26, 26, 0});
    EXPECT_EQ(atlas.Texture()->GetPixel32(5, 5), (Color32{26, 26, 26, 0}));
}

TEST(GlyphAtlasTest, AFullAtlasDoublesIntoANewTextureWithEveryGlyphInPlace)
{
    GlyphAtlas atlas(32, 128, Color32{});
    const std::shared_ptr<Texture2D> first = atlas.Texture();
    std::vector<AtlasSlot> slots;
    while (atlas.Side() == 32)
    {
        const std::optional<AtlasSlot> slot =
            atlas.Add(10, 10, Solid(10, 10, static_cast<std::uint8_t>(slots.size() + 1)));
        ASSERT_TRUE(slot.has_value());
        slots.push_back(*slot);
    }
    EXPECT_EQ(atlas.Side(), 64);
    EXPECT_NE(atlas.Texture(), first);
    EXPECT_EQ(atlas.Generation(), 2);
    // Two shelves of two 10 x 10 glyphs fit in 32 x 32 with padding; the fifth needed the larger texture.
    ASSERT_EQ(slots.size(), 5u);
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        const std::uint8_t alpha = static_cast<std::uint8_t>(i + 1);
        EXPECT_EQ(atlas.Texture()->GetPixel32(slots[i].mX, slots[i].mY).a, alpha) << i;
        if (i + 1 < slots.size())
        {
            // The old texture still shows what it had.
            EXPECT_EQ(first->GetPixel32(slots[i].mX, slots[i].mY).a, alpha) << i;
        }
    }
    EXPECT_EQ(first->GetPixel32(slots.back().mX, slots.back().mY).a, 0);
}

TEST(GlyphAtlasTest, TheLargestAtlasRefusesWhenFullAndARebuildStartsEmpty)
{
    GlyphAtlas atlas(16, 16, Color32{});
    int added = 0;
    while (atlas.Add(6, 6, Solid(6, 6, 255)))
    {
        ++added;
        ASSERT_LT(added, 100);
    }
    EXPECT_EQ(added, 4);
    EXPECT_FALSE(atlas.Add(20, 1, Solid(20, 1, 255)).has_value());
    const std::shared_ptr<Texture2D> full = atlas.Texture();
    atlas.Rebuild();
    EXPECT_NE(atlas.Texture(), full);
    EXPECT_EQ(atlas.Side(), 16);
    EXPECT_EQ(atlas.GlyphCount(), 0);
    EXPECT_EQ(atlas.Texture()->GetPixel32(1, 1).a, 0);
    EXPECT_EQ(full->GetPixel32(1, 1).a, 255);
    EXPECT_TRUE(atlas.Add(6, 6, Solid(6, 6, 255)).has_value());
}

TEST(GlyphAtlasTest, TheTextureIsAppliedOnlyAfterAGlyphWasAdded)
{
    GlyphAtlas atlas(16, 16, Color32{});
    atlas.ApplyIfWritten();
    EXPECT_EQ(atlas.Texture()->ApplyCount(), 0u);
    ASSERT_TRUE(atlas.Add(2, 2, Solid(2, 2, 255)).has_value());
    atlas.ApplyIfWritten();
    atlas.ApplyIfWritten();
    EXPECT_EQ(atlas.Texture()->ApplyCount(), 1u);
    EXPECT_EQ(atlas.Texture()->AppliedRevision(), atlas.Texture()->Revision());
}

} // namespace

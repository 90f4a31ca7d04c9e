// Writing a block of texels at once: placement, clipping, and a single revision per block.

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;

namespace
{

/// pWidth x pHeight texels whose red channel numbers them from 1 (rows from the bottom up).
std::vector<std::uint8_t> Numbered(int pWidth, int pHeight)
{
    // Sized once and filled in place: GCC 12 at -O3 misreads repeated inserts of a brace list as an
    // overflow.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pWidth * pHeight) * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
    {
        rgba[i] = static_cast<std::uint8_t>(i / 4 + 1);
        rgba[i + 3] = 255;
    }
    return rgba;
}

TEST(TextureBlockTest, ABlockLandsAtItsCornerRowsFromTheBottomWithOneRevision)
{
    Texture2D tex(4, 4);
    tex.WriteBlock(1, 2, 2, 2, Numbered(2, 2));
    EXPECT_EQ(tex.Revision(), 1u);
    EXPECT_EQ(tex.AppliedRevision(), 0u);
    EXPECT_EQ(tex.GetPixel32(1, 2), (Color32{1, 0, 0, 255}));
    EXPECT_EQ(tex.GetPixel32(2, 2), (Color32{2, 0, 0, 255}));
    EXPECT_EQ(tex.GetPixel32(1, 3), (Color32{3, 0, 0, 255}));
    EXPECT_EQ(tex.GetPixel32(2, 3), (Color32{4, 0, 0, 255}));
    EXPECT_EQ(tex.GetPixel32(0, 2), Color32{});
    EXPECT_EQ(tex.GetPixel32(3, 3), Color32{});
    EXPECT_EQ(tex.GetPixel32(1, 1), Color32{});
}

TEST(TextureBlockTest, PartsOutsideAreSkipped)
{
    Texture2D tex(3, 3);
    // Hangs over the lower left corner: only its upper right texel is inside, at (0, 0).
    tex.WriteBlock(-1, -1, 2, 2, Numbered(2, 2));
    EXPECT_EQ(tex.GetPixel32(0, 0), (Color32{4, 0, 0, 255}));
    EXPECT_EQ(tex.Revision(), 1u);
    // Hangs over the upper right corner: its lower left texel lands at (2, 2).
    tex.WriteBlock(2, 2, 3, 3, Numbered(3, 3));
    EXPECT_EQ(tex.GetPixel32(2, 2), (Color32{1, 0, 0, 255}));
    EXPECT_EQ(tex.GetPixel32(1, 2), Color32{});
    EXPECT_EQ(tex.Revision(), 2u);
}

TEST(TextureBlockTest, ABlockWhollyOutsideWritesNothing)
{
    Texture2D tex(2, 2);
    tex.WriteBlock(2, 0, 1, 1, Numbered(1, 1));
    tex.WriteBlock(0, -5, 2, 2, Numbered(2, 2));
    tex.WriteBlock(1, 1, 0, 0, {});
    EXPECT_EQ(tex.Revision(), 0u);
    for (std::uint8_t byte : tex.Pixels())
    {
        EXPECT_EQ(byte, 0);
    }
}

} // namespace

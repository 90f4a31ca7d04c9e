// The built-in font: measures, lines, the atlas it fills (no overlaps, ink under every glyph, growth and
// rebuilds that keep layouts readable), malformed text, missing characters and the rimmed variant.

#include "engine/render/FallbackFont.h"

#include "engine/log/LogCapture.h"
#include "tests/engine/FontTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using font_test::Read;

namespace
{

/// Every printable ASCII character once.
std::string PrintableAscii()
{
    std::string text;
    // The space is left out because it has no ink to check. The 94 characters stay in code order,
    // so the index of a character c is c - '!', which a later test relies on.
    for (char c = '!'; c <= '~'; ++c)
    {
        text += c;
    }
    return text;
}

TEST(FallbackFontTest, WidthGrowsByOneAdvancePerCharacter)
{
    FallbackFont font;
    // At 20 pixels a character's dots are 2 pixels wide: five for the shape and one for the gap
    // make 12.
    EXPECT_EQ(font.Layout("1", 20).mWidth, 12.0f);
    EXPECT_EQ(font.Layout("12", 20).mWidth, 24.0f);
    // The space takes a full advance as well: four characters, 48.
    EXPECT_EQ(font.Layout("12 4", 20).mWidth, 48.0f);
    EXPECT_LT(font.Layout("Coins", 20).mWidth, font.Layout("Coins: 120", 20).mWidth);
}

TEST(FallbackFontTest, FullWidthCharactersAdvanceAWholeSizeWithTheirBoxInTheMiddle)
{
    FallbackFont font;
    struct Case
    {
        const char* mText;
        float mWidth;
    };
    // At 20 pixels: 12 a Latin character, 20 a wide one (Chinese, kana, Hangul, full-width forms).
    const Case cases[] = {{"\xE4\xBD\xA0", 20.0f},             // 你
                          {"\xE3\x82\xB9\xE3\x83\x86", 40.0f}, // ステ
                          {"\xEA\xB0\x80", 20.0f},             // 가
                          {"\xEF\xBC\xA1", 20.0f},             // full-width A
                          {"A\xE4\xBD\xA0"
                           "1",
                           44.0f},                          // A你1
                          {"\xC3\xA9\xE2\x82\xAC", 24.0f}}; // é€: not wide
    // Widths simply add up in mixed text: the Latin A, the wide character and the digit make 12 +
    // 20 + 12 = 44. Being outside ASCII does not make a character wide, as the last case shows.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mText);
        EXPECT_EQ(font.Layout(c.mText, 20).mWidth, c.mWidth);
    }
    const TextLayout wide = font.Layout("\xE4\xBD\xA0", 20);
    ASSERT_EQ(wide.mGlyphs.size(), 1u);
    const Rect& box = wide.mGlyphs[0].mBox;
    EXPECT_GE(box.mX, 0.0f);
    EXPECT_LE(box.mX + box.mWidth, 20.0f);
    // The middle of a 20 pixel advance is 10. One pixel of play is left for placing the box on
    // whole pixels.
    EXPECT_NEAR(box.mX + box.mWidth * 0.5f, 10.0f, 1.0f);
}

TEST(FallbackFontTest, MeasuresFollowThePixelSize)
{
    FallbackFont font;
    const TextLayout layout = font.Layout("H", 20);
    // In dots of 2 pixels the ascent is 8 and the descent 2. The line height of 24 is 4 pixels
    // more than the two together, which keeps lines apart.
    EXPECT_EQ(layout.mAscent, 16.0f);
    EXPECT_EQ(layout.mDescent, 4.0f);
    EXPECT_EQ(layout.mLineHeight, 24.0f);
    ASSERT_EQ(layout.mGlyphs.size(), 1u);
    // Capitals stand on the baseline, seven dots of two pixels high and five wide.
    EXPECT_EQ(layout.mGlyphs[0].mBox, (Rect{0.0f, 0.0f, 10.0f, 14.0f}));
    // Descenders hang below it.
    const TextLayout g = font.Layout("g", 20);
    ASSERT_EQ(g.mGlyphs.size(), 1u);
    // y grows upwards from the baseline, so two dots below it are -4.
    EXPECT_EQ(g.mGlyphs[0].mBox.mY, -4.0f);
}

TEST(FallbackFontTest, ANewlineStartsALineOneLineHeightLower)
{
    FallbackFont font;
    const TextLayout layout = font.Layout("AB\nC", 20);
    EXPECT_EQ(layout.mLines, 2);
    // The width is that of the widest line, "AB" with 24, not the sum over the lines.
    EXPECT_EQ(layout.mWidth, 24.0f);
    ASSERT_EQ(layout.mGlyphs.size(), 3u);
    EXPECT_EQ(layout.mGlyphs[0].mBox.mY, 0.0f);
    // The newline itself makes no glyph, so index 2 is the C: back at x 0 and one line height of
    // 24 down.
    EXPECT_EQ(layout.mGlyphs[2].mBox.mX, 0.0f);
    EXPECT_EQ(layout.mGlyphs[2].mBox.mY, -24.0f);
    // An empty line between two newlines counts, and even an empty text has one line, though no
    // glyphs.
    EXPECT_EQ(font.Layout("A\n\nB", 20).mLines, 3);
    EXPECT_EQ(font.Layout("", 20).mLines, 1);
    EXPECT_TRUE(font.Layout("", 20).mGlyphs.empty());
}

TEST(FallbackFontTest, GlyphsNeverOverlapInTheAtlasAndEachHasInkUnderItsUvRect)
{
    FallbackFont font;
    // Taken before the first layout, so the comparison below can prove that the texture was never
    // replaced along the way.
    const std::shared_ptr<Texture2D> atlas = font.Atlas();
    std::vector<Rect> uvs;
    for (int size : {9, 12, 20, 33})
    {
        const TextLayout layout = font.Layout(PrintableAscii(), size);
        // One glyph per character: had any been dropped, the overlap check would pass without
        // having seen it.
        ASSERT_EQ(layout.mGlyphs.size(), PrintableAscii().size()) << size;
        for (const PlacedGlyph& glyph : layout.mGlyphs)
        {
            uvs.push_back(glyph.mUv);
        }
    }
    // The default atlas holds all of these: the same texture, so every UV above is still valid on it.
    ASSERT_EQ(font.Atlas(), atlas);
    // Equal revisions mean that the last glyphs drawn have also been applied to the texture.
    EXPECT_EQ(atlas->AppliedRevision(), atlas->Revision());
    for (std::size_t a = 0; a < uvs.size(); ++a)
    {
        EXPECT_GE(uvs[a].mX, 0.0f);
        EXPECT_GE(uvs[a].mY, 0.0f);
        EXPECT_LE(uvs[a].mX + uvs[a].mWidth, 1.0f);
        EXPECT_LE(uvs[a].mY + uvs[a].mHeight, 1.0f);
        EXPECT_GT(Read(*atlas, uvs[a]).Coverage(), 0) << a;
        // Starting at a + 1 compares each pair once and never a rectangle with itself.
        for (std::size_t b = a + 1; b < uvs.size(); ++b)
        {
            EXPECT_FALSE(font_test::Overlap(uvs[a], uvs[b])) << a << " and " << b;
        }
    }
}

TEST(FallbackFontTest, TheSameTextTwiceAddsNothing)
{
    FallbackFont font;
    const TextLayout first = font.Layout("Level 12", 24);
    const std::shared_ptr<Texture2D> atlas = font.Atlas();
    // Snapshots of the atlas and the drawing counter. Laying out the same text again must leave
    // them as they are, which shows that the glyphs came from the cache and nothing was applied
    // again.
    const std::uint64_t revision = atlas->Revision();
    const std::uint64_t applies = atlas->ApplyCount();
    const int drawn = font.RasterisedCount();
    const TextLayout second = font.Layout("Level 12", 24);
    EXPECT_EQ(font.Atlas(), atlas);
    EXPECT_EQ(atlas->Revision(), revision);
    EXPECT_EQ(atlas->ApplyCount(), applies);
    EXPECT_EQ(font.RasterisedCount(), drawn);
    ASSERT_EQ(second.mGlyphs.size(), first.mGlyphs.size());
    for (std::size_t i = 0; i < first.mGlyphs.size(); ++i)
    {
        EXPECT_EQ(second.mGlyphs[i].mBox, first.mGlyphs[i].mBox);
        EXPECT_EQ(second.mGlyphs[i].mUv, first.mGlyphs[i].mUv);
    }
    // "Level 12" has six different characters with ink and a space.
    EXPECT_EQ(drawn, 7);
}

TEST(FallbackFontTest, LargerSizesAreTaller)
{
    FallbackFont font;
    const TextLayout small = font.Layout("H", 16);
    const TextLayout large = font.Layout("H", 32);
    ASSERT_EQ(small.mGlyphs.size(), 1u);
    ASSERT_EQ(large.mGlyphs.size(), 1u);
    EXPECT_LT(small.mGlyphs[0].mBox.mHeight, large.mGlyphs[0].mBox.mHeight);
    EXPECT_LT(small.mLineHeight, large.mLineHeight);
    // Each pixel size is drawn on its own rather than scaled from another, so the same letter has
    // two places in the atlas.
    EXPECT_NE(small.mGlyphs[0].mUv, large.mGlyphs[0].mUv);
}

TEST(FallbackFontTest, MissingCharactersShowAsAHollowBox)
{
    FallbackFont font;
    EXPECT_TRUE(FallbackFont::Provides(U'A'));
    EXPECT_TRUE(FallbackFont::Provides(U'~'));
    EXPECT_TRUE(FallbackFont::Provides(U' '));
    EXPECT_FALSE(FallbackFont::Provides(U'\u4F60'));
    const TextLayout layout = font.Layout("\xE4\xBD\xA0", 20);
    ASSERT_EQ(layout.mGlyphs.size(), 1u);
    const font_test::GlyphTexels box = Read(*font.Atlas(), layout.mGlyphs[0].mUv);
    // The box is five by seven dots of 2 pixels. Two opposite corners and the left edge are solid
    // while the middle is empty, which tells a hollow box from a filled one.
    ASSERT_EQ(box.mWidth, 10);
    ASSERT_EQ(box.mHeight, 14);
    EXPECT_EQ(box.AlphaAt(0, 0), 255);
    EXPECT_EQ(box.AlphaAt(9, 13), 255);
    EXPECT_EQ(box.AlphaAt(0, 7), 255);
    EXPECT_EQ(box.AlphaAt(5, 7), 0);
    // A Chinese character is full-width: its box takes the whole size.
    EXPECT_EQ(layout.mWidth, 20.0f);
}

TEST(FallbackFontTest, MalformedTextShowsOneBoxPerBadPart)
{
    FallbackFont font;
    // The literal is split because a hex escape takes every hex digit that follows, and B is one.
    // 0xFF can never start a character, and E4 BD is a three-byte character cut short: one box
    // each, so A, box, B, box.
    const TextLayout layout = font.Layout("A\xFF"
                                          "B\xE4\xBD",
                                          20);
    ASSERT_EQ(layout.mGlyphs.size(), 4u);
    // Four advances of 12. A bad part moves on like a Latin character, although its box looks the
    // same as that of the missing wide one.
    EXPECT_EQ(layout.mWidth, 48.0f);
    const TextLayout missing = font.Layout("\xE4\xBD\xA0", 20);
    const font_test::GlyphTexels box = Read(*font.Atlas(), missing.mGlyphs[0].mUv);
    EXPECT_EQ(Read(*font.Atlas(), layout.mGlyphs[1].mUv), box);
    EXPECT_EQ(Read(*font.Atlas(), layout.mGlyphs[3].mUv), box);
    EXPECT_NE(Read(*font.Atlas(), layout.mGlyphs[0].mUv), box);
}

TEST(FallbackFontTest, ControlCharactersTakeNoRoom)
{
    FallbackFont font;
    // Tab, carriage return and delete add neither glyph nor advance, so just A and B count: 2 x
    // 12.
    const TextLayout layout = font.Layout("A\tB\r\x7F", 20);
    EXPECT_EQ(layout.mGlyphs.size(), 2u);
    EXPECT_EQ(layout.mWidth, 24.0f);
    EXPECT_EQ(layout.mLines, 1);
}

TEST(FallbackFontTest, PixelSizesAreLimitedToTheRange)
{
    FallbackFont font;
    const TextLayout tiny = font.Layout("H", 1);
    // 0 and -5 are raised to the same size that 1 ends up with. Equal UVs show that they share its
    // glyph rather than drawing another.
    const TextLayout zero = font.Layout("H", 0);
    const TextLayout negative = font.Layout("H", -5);
    EXPECT_EQ(zero.mWidth, tiny.mWidth);
    EXPECT_EQ(negative.mLineHeight, tiny.mLineHeight);
    ASSERT_EQ(zero.mGlyphs.size(), 1u);
    EXPECT_EQ(zero.mGlyphs[0].mUv, tiny.mGlyphs[0].mUv);
    const TextLayout largest = font.Layout("H", AtlasFont::kMaxPixelSize);
    // The upper end works the same way: a size of 100000 uses the glyph already drawn at the
    // maximum.
    const TextLayout huge = font.Layout("H", 100000);
    EXPECT_EQ(huge.mLineHeight, largest.mLineHeight);
    EXPECT_EQ(huge.mGlyphs[0].mUv, largest.mGlyphs[0].mUv);
}

TEST(FallbackFontTest, AGrowingAtlasLeavesEarlierLayoutsReadableOnTheTextureTheyCameWith)
{
    FontOptions options;
    // At 40 pixels a capital is about 20 by 28, so 64 by 64 has room for six at best. "AB" fits,
    // and the whole ASCII set forces the atlas to grow.
    options.mAtlasSize = 64;
    FallbackFont font(options);
    const TextLayout before = font.Layout("AB", 40);
    // This shared pointer keeps the first texture alive after the font has moved on to a larger
    // one.
    const std::shared_ptr<Texture2D> small = font.Atlas();
    const TextLayout after = font.Layout(PrintableAscii(), 40);
    ASSERT_NE(font.Atlas(), small);
    EXPECT_GT(font.Atlas()->Width(), 64);
    EXPECT_EQ(font.Atlas()->AppliedRevision(), font.Atlas()->Revision());
    for (const PlacedGlyph& glyph : after.mGlyphs)
    {
        EXPECT_GT(Read(*font.Atlas(), glyph.mUv).Coverage(), 0);
    }
    // "A" of the second layout is the glyph of the first, now at other 0..1 coordinates on a larger copy.
    const font_test::GlyphTexels a = Read(*font.Atlas(), after.mGlyphs['A' - '!'].mUv);
    EXPECT_EQ(Read(*small, before.mGlyphs[0].mUv), a);
    EXPECT_NE(before.mGlyphs[0].mUv, after.mGlyphs['A' - '!'].mUv);
}

TEST(FallbackFontTest, AFullAtlasAtItsLargestStartsOverAndKeepsTheOldTextureIntact)
{
    FontOptions options;
    options.mAtlasSize = 128;
    // With the largest size equal to the first, the atlas cannot grow. It has room for about 24
    // capitals of this size, six across and four down, so ten letters and then sixteen more do not
    // fit together, but either text fits alone.
    options.mMaxAtlasSize = 128;
    FallbackFont font(options);
    LogCapture logs;
    const TextLayout first = font.Layout("ABCDEFGHIJ", 40);
    const std::shared_ptr<Texture2D> old = font.Atlas();
    // The pixels are copied out before the second layout, so the later comparison would notice if
    // the old texture were cleared or drawn over.
    const font_test::GlyphTexels a = Read(*old, first.mGlyphs[0].mUv);
    const TextLayout second = font.Layout("KLMNOPQRSTUVWXYZ", 40);
    ASSERT_NE(font.Atlas(), old);
    EXPECT_EQ(font.Atlas()->Width(), 128);
    ASSERT_EQ(second.mGlyphs.size(), 16u);
    for (const PlacedGlyph& glyph : second.mGlyphs)
    {
        EXPECT_GT(Read(*font.Atlas(), glyph.mUv).Coverage(), 0);
    }
    EXPECT_EQ(Read(*old, first.mGlyphs[0].mUv), a);
    // Starting over is normal operation and must not log an error. The count of 1 further down
    // relies on this as well.
    EXPECT_TRUE(logs.Texts(LogLevel::Error).empty());

    // One text with more glyphs than the atlas holds: those that fit, and one error line.
    const TextLayout crowded = font.Layout(PrintableAscii(), 40);
    EXPECT_LT(crowded.mGlyphs.size(), PrintableAscii().size());
    EXPECT_GT(crowded.mGlyphs.size(), 10u);
    // Many glyphs are missing from this text, yet the error comes once for the layout, not once
    // for each of them.
    EXPECT_EQ(logs.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(logs.Contains("left out"));
    for (const PlacedGlyph& glyph : crowded.mGlyphs)
    {
        EXPECT_GT(Read(*font.Atlas(), glyph.mUv).Coverage(), 0);
    }
}

TEST(FallbackFontTest, BoardTextIsWhiteInsideADarkRim)
{
    FallbackFont plain;
    FallbackFont board(FontOptions::BoardText());
    EXPECT_EQ(board.OutlinePixels(40), 3);
    EXPECT_EQ(plain.OutlinePixels(40), 0);
    const TextLayout flat = plain.Layout("88", 40);
    const TextLayout rimmed = board.Layout("88", 40);
    ASSERT_EQ(rimmed.mGlyphs.size(), 2u);
    // A rim of 3 pixels on either side widens the box by 6 and moves its left edge 3 to the left.
    // The width of the text and the line height grow by the same 6 once, not per glyph.
    EXPECT_EQ(rimmed.mGlyphs[0].mBox.mWidth, flat.mGlyphs[0].mBox.mWidth + 6.0f);
    EXPECT_EQ(rimmed.mGlyphs[0].mBox.mX, flat.mGlyphs[0].mBox.mX - 3.0f);
    EXPECT_EQ(rimmed.mWidth, flat.mWidth + 6.0f);
    EXPECT_EQ(rimmed.mLineHeight, flat.mLineHeight + 6.0f);
    // The second glyph's rim starts right of the first one's fill.
    EXPECT_GE(rimmed.mGlyphs[1].mBox.mX, flat.mGlyphs[0].mBox.mX + flat.mGlyphs[0].mBox.mWidth);

    const font_test::GlyphTexels eight = Read(*board.Atlas(), rimmed.mGlyphs[0].mUv);
    int white = 0;
    int dark = 0;
    for (const Color32& texel : eight.mTexels)
    {
        // Only exact, fully opaque colours count, so blended texels at an edge cannot stand in for
        // either the fill or the rim.
        white += texel == Color32{255, 255, 255, 255} ? 1 : 0;
        dark += texel == Color32{0x1A, 0x1A, 0x1A, 255} ? 1 : 0;
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(dark, 0);
    // Outside the rim the atlas is the rim colour, fully transparent.
    EXPECT_EQ(board.Atlas()->GetPixel32(board.Atlas()->Width() - 1, board.Atlas()->Height() - 1),
              (Color32{0x1A, 0x1A, 0x1A, 0}));
}

} // namespace

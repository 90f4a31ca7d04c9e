// The font file back-end, headless: Chinese, English and Japanese drawn from the font fontconfig finds,
// a cached atlas, sizes, the rim for board text, and the fall back to the built-in font with one error
// line. Skipped where no such font is installed (scripts/setup installs fonts-noto-cjk).

#include "engine/backends/SdlTtfFont.h"
#include "engine/backends/FontFactory.h"

#include "engine/log/LogCapture.h"
#include "engine/render/FallbackFont.h"
#include "engine/render/Utf8.h"
#include "tests/engine/FontTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using font_test::Read;

namespace
{

/// A character no CJK font has: its layout shows the face's missing glyph.
constexpr const char* kUnassigned = "\xCD\xB8"; // U+0378

std::vector<char32_t> Codepoints(std::string_view pText)
{
    std::vector<char32_t> codepoints;
    for (std::size_t at = 0; at < pText.size();)
    {
        // NextCodepoint moves the position past what it read, which is the loop's only step
        // forward.
        codepoints.push_back(NextCodepoint(pText, at));
    }
    return codepoints;
}

class SdlTtfFontTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping here keeps the test body from running, so the tests and OpenFont may use mFile
        // without asking whether it holds a value.
        mFile = FindCjkFont();
        if (!mFile)
        {
            GTEST_SKIP() << "No font covering Chinese and Japanese found through fontconfig; install the "
                            "fonts-noto-cjk and fontconfig packages (scripts/setup does) to run this test.";
        }
    }

    std::unique_ptr<SdlTtfFont> OpenFont(const FontOptions& pOptions = {})
    {
        std::unique_ptr<SdlTtfFont> font = SdlTtfFont::Open(*mFile, pOptions);
        // This check does not stop the test, and the null is still returned. Each caller therefore
        // asserts on the pointer again before using it.
        EXPECT_NE(font, nullptr);
        return font;
    }

    std::optional<FontFile> mFile;
};

TEST_F(SdlTtfFontTest, FontconfigFindsABoldNotoCjkFace)
{
    // The two checks hold for the file path alone, and a failure prints the path that fontconfig
    // gave.
    EXPECT_NE(mFile->mPath.find("NotoSansCJK"), std::string::npos) << mFile->mPath;
    EXPECT_NE(mFile->mPath.find("Bold"), std::string::npos) << mFile->mPath;
}

TEST_F(SdlTtfFontTest, ChineseEnglishAndJapaneseAllHaveRealGlyphs)
{
    std::unique_ptr<SdlTtfFont> font = OpenFont();
    ASSERT_NE(font, nullptr);
    const TextLayout missing = font->Layout(kUnassigned, 32);
    // Confirms that the face really lacks this character. Otherwise its layout would show an
    // ordinary glyph, and comparing against it would prove nothing.
    ASSERT_FALSE(font->Provides(0x0378));
    ASSERT_EQ(missing.mGlyphs.size(), 1u);
    for (const char* text : {"\xE4\xBD\xA0\xE5\xA5\xBD", "Hello",
                             "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF"})
    {
        const std::vector<char32_t> codepoints = Codepoints(text);
        for (char32_t codepoint : codepoints)
        {
            // The code point is printed in hex because the text alone does not tell which of its
            // characters is lacking.
            EXPECT_TRUE(font->Provides(codepoint))
                << text << " U+" << std::hex << static_cast<unsigned>(codepoint);
        }
        const TextLayout layout = font->Layout(text, 32);
        // One glyph for each code point, not for each byte, and none dropped when the face has no
        // glyph for it.
        ASSERT_EQ(layout.mGlyphs.size(), codepoints.size()) << text;
        EXPECT_GT(layout.mWidth, 0.0f);
        // Taken after this layout, so the missing glyph's UV is read on the texture it came with.
        const font_test::GlyphTexels box = Read(*font->Atlas(), font->Layout(kUnassigned, 32).mGlyphs[0].mUv);
        for (const PlacedGlyph& glyph : layout.mGlyphs)
        {
            // Having texels is not enough, since the missing glyph has some too; the glyph must
            // also differ from that box. The box is as large as its texels, so at this size the
            // glyph is drawn one texel to one pixel.
            const font_test::GlyphTexels texels = Read(*font->Atlas(), glyph.mUv);
            EXPECT_GT(texels.Coverage(), 0) << text;
            EXPECT_NE(texels, box) << text;
            EXPECT_EQ(static_cast<float>(texels.mWidth), glyph.mBox.mWidth);
            EXPECT_EQ(static_cast<float>(texels.mHeight), glyph.mBox.mHeight);
        }
    }
}

TEST_F(SdlTtfFontTest, ACharacterTheFaceLacksShowsItsMissingGlyph)
{
    std::unique_ptr<SdlTtfFont> font = OpenFont();
    ASSERT_NE(font, nullptr);
    const TextLayout layout = font->Layout(kUnassigned, 32);
    ASSERT_EQ(layout.mGlyphs.size(), 1u);
    // The missing glyph has to be visible: a blank one would hide that a character was lost.
    EXPECT_GT(Read(*font->Atlas(), layout.mGlyphs[0].mUv).Coverage(), 0);
    // Malformed text shows U+FFFD, which Noto CJK lacks: the same box.
    const TextLayout malformed = font->Layout("A\xFF", 32);
    // The "A" and one replacement for the single bad byte.
    ASSERT_EQ(malformed.mGlyphs.size(), 2u);
    // Laid out again after the malformed text, so both UVs are read on the atlas as it now stands.
    const TextLayout box = font->Layout(kUnassigned, 32);
    // The two match only when the face lacks the replacement character as well. A face that has it
    // draws its own glyph, and then only the coverage check below applies.
    if (!font->Provides(kReplacementCharacter))
    {
        EXPECT_EQ(Read(*font->Atlas(), malformed.mGlyphs[1].mUv), Read(*font->Atlas(), box.mGlyphs[0].mUv));
    }
    EXPECT_GT(Read(*font->Atlas(), malformed.mGlyphs[1].mUv).Coverage(), 0);
}

TEST_F(SdlTtfFontTest, TheSameTextTwiceDoesNotGrowTheAtlas)
{
    std::unique_ptr<SdlTtfFont> font = OpenFont();
    ASSERT_NE(font, nullptr);
    const std::string text = "\xE7\xAC\xAC 12 \xE5\x85\xB3 Level";
    const TextLayout first = font->Layout(text, 28);
    // Taken after the first layout, which may still draw glyphs. From here on the same text at the
    // same size has to come wholly from the cache: the same texture object, no write to it and no
    // glyph drawn again.
    const std::shared_ptr<Texture2D> atlas = font->Atlas();
    const std::uint64_t revision = atlas->Revision();
    const int drawn = font->RasterisedCount();
    const TextLayout second = font->Layout(text, 28);
    EXPECT_EQ(font->Atlas(), atlas);
    EXPECT_EQ(atlas->Revision(), revision);
    EXPECT_EQ(font->RasterisedCount(), drawn);
    ASSERT_EQ(second.mGlyphs.size(), first.mGlyphs.size());
    for (std::size_t i = 0; i < first.mGlyphs.size(); ++i)
    {
        // Equal counts could still hide glyphs that moved within the atlas, so each place is
        // compared too.
        EXPECT_EQ(second.mGlyphs[i].mUv, first.mGlyphs[i].mUv);
        EXPECT_EQ(second.mGlyphs[i].mBox, first.mGlyphs[i].mBox);
    }
}

TEST_F(SdlTtfFontTest, DifferentSizesDifferInHeight)
{
    std::unique_ptr<SdlTtfFont> font = OpenFont();
    ASSERT_NE(font, nullptr);
    // A Latin capital beside a character from outside ASCII, so that both kinds of glyph are seen
    // to grow with the size.
    const TextLayout small = font->Layout("H\xE5\xA5\xBD", 16);
    const TextLayout large = font->Layout("H\xE5\xA5\xBD", 48);
    ASSERT_EQ(small.mGlyphs.size(), 2u);
    ASSERT_EQ(large.mGlyphs.size(), 2u);
    EXPECT_LT(small.mLineHeight, large.mLineHeight);
    EXPECT_LT(small.mAscent, large.mAscent);
    EXPECT_LT(small.mGlyphs[0].mBox.mHeight, large.mGlyphs[0].mBox.mHeight);
    EXPECT_LT(small.mGlyphs[1].mBox.mHeight, large.mGlyphs[1].mBox.mHeight);
    EXPECT_LT(small.mWidth, large.mWidth);
    // A capital stands on the baseline, about three quarters of the size tall.
    EXPECT_NEAR(large.mGlyphs[0].mBox.mY, 0.0f, 1.0f);
    // 0.73 times 48 is about 35 pixels, so heights from about 32 to 38 pass.
    EXPECT_NEAR(large.mGlyphs[0].mBox.mHeight, 0.73f * 48.0f, 3.0f);
}

TEST_F(SdlTtfFontTest, LinesAndAdvancesAddUp)
{
    std::unique_ptr<SdlTtfFont> font = OpenFont();
    ASSERT_NE(font, nullptr);
    const TextLayout one = font->Layout("H", 32);
    const TextLayout two = font->Layout("HH", 32);
    // Compared exactly: the width is the sum of the advances, with nothing added between two equal
    // letters or at the ends.
    EXPECT_EQ(two.mWidth, 2.0f * one.mWidth);
    EXPECT_EQ(two.mGlyphs[1].mBox.mX - two.mGlyphs[0].mBox.mX, one.mWidth);
    const TextLayout lines = font->Layout("HH\nH", 32);
    EXPECT_EQ(lines.mLines, 2);
    // The width is that of the widest line, not of the last one or of all together.
    EXPECT_EQ(lines.mWidth, two.mWidth);
    ASSERT_EQ(lines.mGlyphs.size(), 3u);
    // The newline gets no glyph, so index 2 is the "H" of the second line. Y grows upwards, which
    // puts that line one line height lower.
    EXPECT_EQ(lines.mGlyphs[2].mBox.mY, lines.mGlyphs[0].mBox.mY - lines.mLineHeight);
    // Noto's "j" reaches left of the pen and below the baseline; it keeps that place.
    const TextLayout j = font->Layout("j", 32);
    ASSERT_EQ(j.mGlyphs.size(), 1u);
    EXPECT_LT(j.mGlyphs[0].mBox.mX, 0.0f);
    EXPECT_LT(j.mGlyphs[0].mBox.mY, 0.0f);
}

TEST_F(SdlTtfFontTest, BoardTextHasItsFillCentredInADarkRim)
{
    std::unique_ptr<SdlTtfFont> plain = OpenFont();
    std::unique_ptr<SdlTtfFont> board = OpenFont(FontOptions::BoardText());
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(board, nullptr);
    const int rim = board->OutlinePixels(40);
    // The rest of the test reads with this number: at size 40 the rimmed box is 6 pixels wider and
    // taller than the plain one, and starts 3 further left and 3 lower. The tolerance of one pixel
    // leaves room for rounding at the edges.
    ASSERT_EQ(rim, 3);
    const TextLayout flat = plain->Layout("1", 40);
    const TextLayout rimmed = board->Layout("1", 40);
    ASSERT_EQ(rimmed.mGlyphs.size(), 1u);
    EXPECT_NEAR(rimmed.mGlyphs[0].mBox.mWidth, flat.mGlyphs[0].mBox.mWidth + 2.0f * rim, 1.0f);
    EXPECT_NEAR(rimmed.mGlyphs[0].mBox.mHeight, flat.mGlyphs[0].mBox.mHeight + 2.0f * rim, 1.0f);
    EXPECT_NEAR(rimmed.mGlyphs[0].mBox.mX, flat.mGlyphs[0].mBox.mX - rim, 1.0f);
    EXPECT_NEAR(rimmed.mGlyphs[0].mBox.mY, flat.mGlyphs[0].mBox.mY - rim, 1.0f);
    // The box grows by a rim on both sides, but the width of the line by one rim only: 3 pixels
    // here, not 6.
    EXPECT_EQ(rimmed.mWidth, flat.mWidth + rim);

    // Across the middle row: dark rim, white fill, dark rim, as wide on the left as on the right.
    const font_test::GlyphTexels one = Read(*board->Atlas(), rimmed.mGlyphs[0].mUv);
    const int row = one.mHeight / 2;
    // -1 stands for not found yet, as 0 is a valid column.
    int firstInk = -1;
    int firstWhite = -1;
    int lastWhite = -1;
    int lastInk = -1;
    for (int x = 0; x < one.mWidth; ++x)
    {
        const Color32 texel = one.mTexels[static_cast<std::size_t>(row * one.mWidth + x)];
        // Half-covered and fainter texels at the edge do not count as ink, so smoothing does not
        // widen the measured rim.
        if (texel.a > 128)
        {
            firstInk = firstInk < 0 ? x : firstInk;
            lastInk = x;
        }
        // The rim's red is 0x1A, or 26, and the fill's is close to 255, so 200 parts them even
        // where they blend.
        if (texel.a > 128 && texel.r > 200)
        {
            firstWhite = firstWhite < 0 ? x : firstWhite;
            lastWhite = x;
        }
    }
    // Stops here if no fill was found. Every white texel also counts as ink, so past this line
    // firstInk is a valid column too and can be used as an index below.
    ASSERT_GE(firstWhite, 0);
    // With a rim of 3, the first white column may lie 2 to 4 columns after the first ink.
    EXPECT_NEAR(firstWhite - firstInk, rim, 1);
    EXPECT_NEAR(lastInk - lastWhite, rim, 1);
    EXPECT_EQ(one.mTexels[static_cast<std::size_t>(row * one.mWidth + firstInk)].r, 0x1A);
}

TEST_F(SdlTtfFontTest, OneBoardFontDrawsEverySizeItIsAskedForInTurnWithItsOwnRim)
{
    // One pair of font objects serves every size of a face, set to each size as it is asked for: at each
    // size in turn the rimmed glyph is the plain one grown by that size's rim on every side.
    std::unique_ptr<SdlTtfFont> board = OpenFont(FontOptions::BoardText());
    ASSERT_NE(board, nullptr);
    // The sizes go down and up in turn, so a size or rim left over from the one before would show
    // as a wrong box.
    for (const int size : {40, 20, 64, 28, 52})
    {
        SCOPED_TRACE(size);
        // The plain font is opened anew for each size, so the reference has never been set to
        // another one. The board font stays the same throughout.
        std::unique_ptr<SdlTtfFont> plain = OpenFont();
        ASSERT_NE(plain, nullptr);
        // Asked for at each size, since the rim depends on it and a fixed number would fit only
        // some of them.
        const float rim = static_cast<float>(board->OutlinePixels(size));
        const TextLayout flat = plain->Layout("1", size);
        const TextLayout rimmed = board->Layout("1", size);
        ASSERT_EQ(rimmed.mGlyphs.size(), 1u);
        ASSERT_EQ(flat.mGlyphs.size(), 1u);
        EXPECT_NEAR(rimmed.mGlyphs[0].mBox.mWidth, flat.mGlyphs[0].mBox.mWidth + 2.0f * rim, 1.0f);
        EXPECT_NEAR(rimmed.mGlyphs[0].mBox.mHeight, flat.mGlyphs[0].mBox.mHeight + 2.0f * rim, 1.0f);
        EXPECT_NEAR(rimmed.mGlyphs[0].mBox.mX, flat.mGlyphs[0].mBox.mX - rim, 1.0f);
        EXPECT_NEAR(rimmed.mGlyphs[0].mBox.mY, flat.mGlyphs[0].mBox.mY - rim, 1.0f);
    }
}

TEST_F(SdlTtfFontTest, SeveralInstancesShareTheLibrary)
{
    std::unique_ptr<SdlTtfFont> first = OpenFont();
    std::unique_ptr<SdlTtfFont> second = OpenFont();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Closing one font must not shut down the library under the other. The second has laid out
    // nothing yet, so it has to draw its first glyph after the first font is gone.
    first.reset();
    const TextLayout layout = second->Layout("\xE5\xA5\xBD", 24);
    ASSERT_EQ(layout.mGlyphs.size(), 1u);
    EXPECT_GT(Read(*second->Atlas(), layout.mGlyphs[0].mUv).Coverage(), 0);
}

TEST_F(SdlTtfFontTest, TheFactoryTakesFontconfigsFaceWithoutALogLine)
{
    // Set up before the service is made, so that lines logged while the font is opened are caught.
    LogCapture logs;
    std::unique_ptr<IFontService> service = MakeFontService();
    // The cast tells which back-end was chosen, as the factory returns only the interface.
    EXPECT_NE(dynamic_cast<SdlTtfFont*>(service.get()), nullptr);
    EXPECT_TRUE(logs.Lines().empty());
}

TEST(FontFactoryTest, AMissingFontFileGivesOneErrorLineAndTheBuiltInFont)
{
    LogCapture logs;
    // The path is given outright, so fontconfig is not needed and the test also runs where the
    // ones above are skipped.
    std::unique_ptr<IFontService> service = MakeFontService(FontFile{"/nonexistent/fonts/Missing.ttc", 0});
    ASSERT_NE(service, nullptr);
    EXPECT_NE(dynamic_cast<FallbackFont*>(service.get()), nullptr);
    ASSERT_EQ(logs.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(logs.Contains("/nonexistent/fonts/Missing.ttc"));
    EXPECT_TRUE(logs.Contains("built-in font"));
    // And the fallback draws.
    const TextLayout layout = service->Layout("12", 20);
    EXPECT_EQ(layout.mGlyphs.size(), 2u);
    // Counts lines of all levels: using the fallback adds nothing to the one error from opening.
    EXPECT_EQ(logs.Lines().size(), 1u);
}

TEST(FontFactoryTest, OpeningAFileThatIsNoFontGivesNullAndOneErrorLine)
{
    LogCapture logs;
    // A text file: SDL_ttf refuses it.
    EXPECT_EQ(SdlTtfFont::Open(FontFile{std::string(FORTDIG_ASSET_DIR) + "/../README.md", 0}), nullptr);
    // The null goes with exactly one error, so a caller needs no second line to say that the font
    // did not open.
    EXPECT_EQ(logs.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(logs.Contains("Cannot open the font"));
}

TEST(FontFactoryTest, TheBoardOptionsReachTheFallbackToo)
{
    LogCapture logs;
    std::unique_ptr<IFontService> service =
        MakeFontService(FontFile{"/nonexistent/fonts/Missing.ttc", 0}, FontOptions::BoardText());
    auto* fallback = dynamic_cast<FallbackFont*>(service.get());
    ASSERT_NE(fallback, nullptr);
    // The same rim that the SDL_ttf font gives board text at size 40, so the change of back-end
    // keeps it.
    EXPECT_EQ(fallback->OutlinePixels(40), 3);
}

} // namespace

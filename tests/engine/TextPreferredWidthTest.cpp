// Text::PreferredWidth: measured through the engine's font service (here the built-in fallback font),
// and estimated by fixed advances when the engine has none.

#include "engine/core/Engine.h"
#include "engine/render/FallbackFont.h"
#include "engine/uikit/Text.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;

namespace
{

// Checks the preferred width of a label against a separate layout when a font service is
// installed, and against a sum of fixed advances when none is. The tests reach the width through
// one helper, which creates a single Text on first use and then overwrites its string and size
// before measuring. The choice between the two ways rests on whether the test has given the engine
// fonts before it asks for a width.
class TextPreferredWidthTest : public testing_support::HeadlessFixture
{
protected:
    /// A label of pText at pFontSize.
    Text& Label(const std::string& pText, int pFontSize)
    {
        // GoogleTest builds a new fixture for each test, so the pointer starts null and the label
        // is made once per test.
        if (mText == nullptr)
        {
            mText = NewObject("Label")->AddComponent<Text>();
        }
        mText->mText = pText;
        mText->mFontSize = pFontSize;
        return *mText;
    }
    float Width(const std::string& pText, int pFontSize) { return Label(pText, pFontSize).PreferredWidth(); }

    Text* mText = nullptr;
};

} // namespace

TEST_F(TextPreferredWidthTest, WithFallbackFontTheWidthIsTheLaidOutWidthAtTheFontSize)
{
    GetEngine().SetFonts(std::make_unique<FallbackFont>());
    // The installed font now belongs to the engine, so the expected widths come from a second
    // instance.
    FallbackFont reference;
    struct Case
    {
        const char* mText;
        int mFontSize;
    };
    const Case cases[] = {{"1250", 48},       {"1250", 24}, {"Level 3", 40},        {"关卡", 40},
                          {"ステージ 1", 52}, {"Play", 6},  {"Coins\nand more", 30}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mText);
        EXPECT_FLOAT_EQ(Width(c.mText, c.mFontSize), reference.Layout(c.mText, c.mFontSize).mWidth);
    }
    // Beyond the largest measured size the width scales with the font size, as drawn glyphs do.
    const int large = Text::kLargestMeasuredSize * 2;
    EXPECT_FLOAT_EQ(Width("OK", large), 2.0f * reference.Layout("OK", Text::kLargestMeasuredSize).mWidth);
}

TEST_F(TextPreferredWidthTest, WithFallbackFontWidthsGrowWithTheTextAndCjkIsWiderThanLatin)
{
    GetEngine().SetFonts(std::make_unique<FallbackFont>());
    EXPECT_EQ(Width("", 40), 0.0f);
    // A font size of zero gives zero width even though the text is not empty.
    EXPECT_EQ(Width("Play", 0), 0.0f);
    EXPECT_GT(Width("1", 40), 0.0f);
    EXPECT_LT(Width("1", 40), Width("12", 40));
    EXPECT_LT(Width("12", 40), Width("1250", 40));
    EXPECT_LT(Width("Level", 40), Width("Level 3", 40));
    EXPECT_LT(Width("Level 3", 20), Width("Level 3", 40));
    struct Pair
    {
        const char* mCjk;
        const char* mLatin;
    };
    // The same number of characters each.
    const Pair pairs[] = {{"关卡", "Go"}, {"开始游戏", "Play"}, {"ステージ", "Next"}, {"继续", "OK"}};
    for (const Pair& pair : pairs)
    {
        SCOPED_TRACE(pair.mCjk);
        // The factor demands a clear margin, so a CJK text that is only slightly wider fails.
        EXPECT_GT(Width(pair.mCjk, 36), Width(pair.mLatin, 36) * 1.4f);
    }
}

TEST_F(TextPreferredWidthTest, WithoutAFontServiceTheWidthIsEstimatedFromFixedAdvances)
{
    // With a font service present the widths would be measured and the fixed advances below would
    // not apply.
    ASSERT_EQ(GetEngine().GetFonts(), nullptr);
    struct Case
    {
        const char* mText;
        int mFontSize;
        // Width in multiples of the font size: "1250" at 48 expects 4 * kNarrowAdvance * 48.
        float mEms;
    };
    const Case cases[] = {
        {"", 48, 0.0f},
        {"1250", 48, 4 * Text::kNarrowAdvance},
        {"1250", 24, 4 * Text::kNarrowAdvance},
        {"Level 3", 40, 7 * Text::kNarrowAdvance},
        {"关卡", 40, 2 * Text::kWideAdvance}, // two 3-byte characters
        {"ステージ 1", 52, 4 * Text::kWideAdvance + 2 * Text::kNarrowAdvance},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mText);
        EXPECT_FLOAT_EQ(Width(c.mText, c.mFontSize), c.mEms * static_cast<float>(c.mFontSize));
    }
}

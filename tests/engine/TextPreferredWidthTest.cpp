// Text::PreferredWidth: fixed advances per character, narrow for ASCII and wide for other scripts.

#include "engine/uikit/Text.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

class TextPreferredWidthTest : public testing_support::HeadlessFixture
{
};

TEST_F(TextPreferredWidthTest, WidthIsTheSumOfTheCharactersAdvancesAtTheFontSize)
{
    struct Case
    {
        const char* mText;
        int mFontSize;
        // Expected width as a multiple of the font size; the check multiplies it by mFontSize, so
        // the two "1250" rows differ by a factor of two.
        float mEms;
    };
    // A space counts as a narrow character: "Level 3" has 7 narrow advances, and the last row has
    // 4 wide ones plus a space and a digit.
    const Case cases[] = {
        {"", 48, 0.0f},
        {"1250", 48, 4 * Text::kNarrowAdvance},
        {"1250", 24, 4 * Text::kNarrowAdvance},
        {"Level 3", 40, 7 * Text::kNarrowAdvance},
        {"关卡", 40, 2 * Text::kWideAdvance}, // two 3-byte characters
        {"ステージ 1", 52, 4 * Text::kWideAdvance + 2 * Text::kNarrowAdvance},
    };
    GameObject* object = NewObject("Label");
    Text* text = object->AddComponent<Text>();
    // One component serves all rows, so a width kept from the previous text or size would fail.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mText);
        text->mText = c.mText;
        text->mFontSize = c.mFontSize;
        EXPECT_FLOAT_EQ(text->PreferredWidth(), c.mEms * static_cast<float>(c.mFontSize));
    }
}

} // namespace

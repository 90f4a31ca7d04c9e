// Text over the board stays readable on every map theme: the white of the countdown and of a fort's troop
// number against what lies right around its glyphs, as a contrast ratio of relative luminances.

#include "tests/window/WindowFixture.h"

#include "battle/forts/FortBase.h"
#include "battle/hud/HUDFort.h"
#include "battle/map/MapManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "game/flow/GameManager.h"
#include "game/panels/PanelGame.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;
using namespace window_testing;

namespace
{

class BoardTextContrastTest : public WindowFixture
{
};

/// Relative luminance of an sRGB pixel, 0 (black) to 1 (white).
double RelativeLuminance(Color32 pPixel)
{
    auto linear = [](int pChannel)
    {
        const double c = pChannel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(pPixel.r) + 0.7152 * linear(pPixel.g) + 0.0722 * linear(pPixel.b);
}

double ContrastRatio(double pLighter, double pDarker)
{
    return (std::max(pLighter, pDarker) + 0.05) / (std::min(pLighter, pDarker) + 0.05);
}

struct TextContrast
{
    /// Pixels drawn in the text's colour.
    int mGlyphPixels = 0;
    /// Pixels within two of a glyph pixel that are not glyph pixels themselves.
    int mAroundPixels = 0;
    /// The text's colour against the one that nine in ten of the pixels around it are at least as far
    /// from (the lightest tenth is left out, for a dark text colour the darkest).
    double mRatio = 0.0;
};

/// How the glyphs of a text in pColour inside pBox (widened by a few pixels for an outline) stand out from
/// the pixels right around them in pShot. A glyph pixel shows the text's colour and differs from the same
/// place in pBlank, the frame drawn without the text, so ground of that colour is not taken for text.
TextContrast Measure(const Screenshot& pShot, const Screenshot& pBlank, Rect pBox, Color32 pColour)
{
    constexpr int kMargin = 6;
    constexpr int kRing = 2;
    const int x0 = std::max(0, static_cast<int>(std::floor(pBox.mX)) - kMargin);
    const int y0 = std::max(0, static_cast<int>(std::floor(pBox.mY)) - kMargin);
    const int x1 = std::min(pShot.mWidth, static_cast<int>(std::ceil(pBox.mX + pBox.mWidth)) + kMargin);
    const int y1 = std::min(pShot.mHeight, static_cast<int>(std::ceil(pBox.mY + pBox.mHeight)) + kMargin);
    auto glyph = [&](int pX, int pY)
    { return Near(pShot.At(pX, pY), pColour, 20) && !Near(pShot.At(pX, pY), pBlank.At(pX, pY), 24); };
    const double text = RelativeLuminance(pColour);
    TextContrast out;
    std::vector<double> ratios;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            if (glyph(x, y))
            {
                ++out.mGlyphPixels;
                continue;
            }
            bool near = false;
            for (int dy = -kRing; dy <= kRing && !near; ++dy)
            {
                for (int dx = -kRing; dx <= kRing && !near; ++dx)
                {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    near = nx >= x0 && ny >= y0 && nx < x1 && ny < y1 && glyph(nx, ny);
                }
            }
            if (near)
            {
                ratios.push_back(ContrastRatio(text, RelativeLuminance(pShot.At(x, y))));
            }
        }
    }
    out.mAroundPixels = static_cast<int>(ratios.size());
    if (!ratios.empty())
    {
        std::sort(ratios.begin(), ratios.end());
        out.mRatio = ratios[ratios.size() / 10];
    }
    return out;
}

TEST_F(BoardTextContrastTest, TheCountdownAndTheTroopNumbersStandOutFromEveryThemesGround)
{
    struct Case
    {
        int mLevel;
        int mMap;
        const char* mTheme;
    };
    const Case cases[] = {{1, 0, "forest"}, {6, 1, "ice age"}, {11, 2, "desert"}};
    StartGame(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mTheme);
        StartLevel(c.mLevel);
        Step(30, false);
        ASSERT_EQ(game::GameManager::Instance().CurrentMapID(), c.mMap);
        auto* panel = game::UIManager::Instance()->GetUI<game::PanelGame>();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->mTxtSeconds);
        game::MapManager* map = game::MapManager::Instance();
        ASSERT_NE(map, nullptr);
        ASSERT_FALSE(map->FortList().empty());
        const game::FortBase* fort = map->FortList().front().Get();
        ASSERT_NE(fort, nullptr);
        ASSERT_TRUE(fort->mHUD);
        ASSERT_TRUE(fort->mHUD->mTxtTroops);

        struct Label
        {
            const char* mName;
            Text* mText;
        };
        for (const Label& label :
             {Label{"countdown", panel->mTxtSeconds.Get()}, Label{"troops", fort->mHUD->mTxtTroops.Get()}})
        {
            SCOPED_TRACE(label.mName);
            ASSERT_FALSE(label.mText->mText.empty());
            const Color32 colour = Texture2D::ToColor32(label.mText->mColor);
            ASSERT_TRUE(Near(colour, {255, 255, 255, 255}, 0)) << "the board's text is white";
            const Screenshot shot = Shoot();
            label.mText->SetEnabled(false);
            const Screenshot blank = Shoot();
            label.mText->SetEnabled(true);
            const Rect box = label.mText->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
            const TextContrast contrast = Measure(shot, blank, box, colour);
            EXPECT_GT(contrast.mGlyphPixels, 40) << "the white glyphs are drawn";
            EXPECT_GT(contrast.mAroundPixels, contrast.mGlyphPixels / 4) << "with pixels around them";
            EXPECT_GE(contrast.mRatio, 4.5) << "the text's colour against what lies right around it ("
                                            << contrast.mAroundPixels << " pixels)";
        }
    }
}

} // namespace

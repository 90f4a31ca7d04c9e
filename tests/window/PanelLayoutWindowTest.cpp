// How the match panels' rows of icons and texts are laid out in each language, drawn in the program's own
// font: no icon covers a text and no text runs into another piece of its row.

#include "tests/window/WindowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "game/panels/PanelWin.h"
#include "game/skins/PanelNewMonster.h"
#include "storage/LanguageConfig.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using namespace window_testing;

namespace
{

using Lang = game::LanguageConfig::LanguageType;

/// A horizontal stretch of the screen, in pixels.
struct Span
{
    float mLeft = 0.0f;
    float mRight = 0.0f;
};

/// Where pText's glyphs lie across the screen, as the renderer places them in its rect.
Span InkOf(const Text& pText)
{
    const RectTransform* rect = pText.GetComponent<RectTransform>();
    const Rect box = rect->ScreenRect();
    const float width = pText.PreferredWidth() * box.mWidth / rect->GetRect().mWidth;
    switch (static_cast<int>(pText.mAlignment) % 3)
    {
    case 0:
        return {box.mX, box.mX + width};
    case 2:
        return {box.mX + box.mWidth - width, box.mX + box.mWidth};
    default:
        return {box.mX + (box.mWidth - width) * 0.5f, box.mX + (box.mWidth + width) * 0.5f};
    }
}

/// Least space, in canvas units, between two pieces of a row, so that they read apart.
constexpr float kGap = 12.0f;

/// One row of a panel: the pieces (children of pRow) that must not meet, and what must hold them all.
struct Row
{
    const char* mRow;
    const char* mBounds;
    std::vector<const char*> mPieces;
};

class PanelLayoutWindowTest : public WindowFixture, public ::testing::WithParamInterface<Lang>
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        mProgramFont = true;
        // StartGame, with the language chosen before the first scene's texts start.
        BuildEngine(5);
        ASSERT_TRUE(mEngine);
        game::LanguageConfig::SetLanguageOverride(GetParam());
        GetEngine().GetPreferences().SetInt("HasAgreeFlg", 1);
        ASSERT_TRUE(GetEngine().LoadScene(0));
        Step(1);
        StartLevel(1);
        Step(30, false);
        ASSERT_EQ(GetEngine().ActiveSceneIndex(), 2);
    }

    /// The columns of pText's box that hold its colour, leaving out the other pieces' spans, run from about
    /// where spans[pIndex] says to about where it ends: the layout measured is the one drawn.
    static void ExpectInkWithin(const Screenshot& pShot, const Text& pText, std::size_t pIndex,
                                const std::vector<Span>& pSpans)
    {
        const Rect box = pText.GetComponent<RectTransform>()->ScreenRect();
        const Color32 ink = Texture2D::ToColor32(pText.mColor);
        const auto elsewhere = [&](float pX)
        {
            for (std::size_t j = 0; j < pSpans.size(); ++j)
            {
                if (j != pIndex && pX >= pSpans[j].mLeft - 1.0f && pX <= pSpans[j].mRight + 1.0f)
                {
                    return true;
                }
            }
            return false;
        };
        float first = box.mX + box.mWidth;
        float last = box.mX;
        for (int y = std::max(0, static_cast<int>(box.mY));
             y < std::min(pShot.mHeight, static_cast<int>(box.mY + box.mHeight)); ++y)
        {
            for (int x = std::max(0, static_cast<int>(box.mX));
                 x < std::min(pShot.mWidth, static_cast<int>(box.mX + box.mWidth)); ++x)
            {
                const float centre = static_cast<float>(x) + 0.5f;
                if (Near(pShot.At(x, y), ink, 40) && !elsewhere(centre))
                {
                    first = std::min(first, centre);
                    last = std::max(last, centre);
                }
            }
        }
        const Span& span = pSpans[pIndex];
        const float quarter = (span.mRight - span.mLeft) * 0.25f;
        ASSERT_LE(first, last) << "\"" << pText.mText << "\" is drawn";
        EXPECT_GE(first, span.mLeft - 2.0f) << pText.mText;
        EXPECT_LE(last, span.mRight + 2.0f) << pText.mText;
        EXPECT_LE(first, span.mLeft + quarter) << pText.mText;
        EXPECT_GE(last, span.mRight - quarter) << pText.mText;
    }

    /// Checks every row of pPanel: each piece lies inside the row's bounds and keeps kGap from the others,
    /// and each text's glyphs in pShot lie where its layout says.
    static void ExpectApart(const Screenshot& pShot, const Transform& pPanel, const std::vector<Row>& pRows)
    {
        for (const Row& row : pRows)
        {
            SCOPED_TRACE(row.mRow);
            const Transform* holder = pPanel.Find(row.mRow);
            ASSERT_NE(holder, nullptr);
            const Rect bounds = BoxOf(pPanel, row.mBounds);
            const Transform* boundsObject = pPanel.Find(row.mBounds);
            ASSERT_NE(boundsObject, nullptr);
            // Pixels per canvas unit: what the gap below is on this screen.
            const float scale =
                bounds.mWidth / boundsObject->GetGameObject().GetComponent<RectTransform>()->GetRect().mWidth;
            const float gap = kGap * scale;
            std::vector<Span> spans;
            std::vector<const Text*> texts;
            for (const char* piece : row.mPieces)
            {
                SCOPED_TRACE(piece);
                const Transform* child = holder->Find(piece);
                ASSERT_NE(child, nullptr);
                Span span;
                const Text* text = child->GetGameObject().GetComponent<Text>();
                texts.push_back(text);
                if (text != nullptr)
                {
                    ASSERT_FALSE(text->mText.empty());
                    span = InkOf(*text);
                    ASSERT_GT(span.mRight - span.mLeft, 4.0f) << text->mText;
                }
                else
                {
                    ASSERT_NE(child->GetGameObject().GetComponent<Image>(), nullptr);
                    const Rect box = child->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
                    span = {box.mX, box.mX + box.mWidth};
                }
                EXPECT_GE(span.mLeft, bounds.mX) << "inside " << row.mBounds;
                EXPECT_LE(span.mRight, bounds.mX + bounds.mWidth) << "inside " << row.mBounds;
                spans.push_back(span);
            }
            for (std::size_t i = 0; i < spans.size(); ++i)
            {
                if (texts[i] != nullptr)
                {
                    ExpectInkWithin(pShot, *texts[i], i, spans);
                }
                for (std::size_t j = i + 1; j < spans.size(); ++j)
                {
                    EXPECT_TRUE(spans[i].mRight + gap <= spans[j].mLeft ||
                                spans[j].mRight + gap <= spans[i].mLeft)
                        << row.mPieces[i] << " [" << spans[i].mLeft << ", " << spans[i].mRight
                        << "] comes within " << gap << " px of " << row.mPieces[j] << " [" << spans[j].mLeft
                        << ", " << spans[j].mRight << "]";
                }
            }
        }
    }
};

TEST_P(PanelLayoutWindowTest, TheWinPanelsCoinsStandBesideTheirCounts)
{
    auto* panel = game::UIManager::Instance()->OpenUI<game::PanelWin>();
    ASSERT_NE(panel, nullptr);
    Step(60, false);
    ExpectApart(Shoot(), panel->GetTransform(),
                {{"Card/CoinRow", "Card", {"ImgCoin", "TxtNormalCoin"}},
                 {"Card/BtnAd", "Card/BtnAd/Cap", {"ImgVideo", "TxtClaim", "ImgCoin", "TxtAdCoin"}}});
}

TEST_P(PanelLayoutWindowTest, TheNewMonsterPanelsOffersKeepTheirLabelsOffTheirIcons)
{
    auto* panel = game::UIManager::Instance()->OpenUI<game::PanelNewMonster>();
    ASSERT_NE(panel, nullptr);
    // The bar fills, then the speed-up offer shows.
    Step(120, false);
    ASSERT_TRUE(panel->mBtnSpeedUp && panel->mBtnSpeedUp->GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(panel->mBtnObtain);
    ASSERT_FALSE(panel->mBtnObtain->GetGameObject().ActiveInHierarchy());
    ExpectApart(Shoot(), panel->GetTransform(),
                {{"Card/BtnSpeedUp", "Card/BtnSpeedUp/Cap", {"ImgVideo", "TxtLabel", "TxtAddPercent"}}});
    // The obtain offer takes the same place once the bar is full; shown here in its stead by hand.
    panel->mBtnSpeedUp->GetGameObject().SetActive(false);
    panel->mBtnObtain->GetGameObject().SetActive(true);
    Step(60, false);
    ExpectApart(Shoot(), panel->GetTransform(),
                {{"Card/BtnObtain", "Card/BtnObtain/Cap", {"ImgVideo", "TxtLabel"}}});
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelLayoutWindowTest,
                         ::testing::Values(Lang::Chinese, Lang::English, Lang::Japanese),
                         [](const ::testing::TestParamInfo<Lang>& pInfo)
                         { return std::string(game::LanguageConfig::LanguageName(pInfo.param)); });

} // namespace

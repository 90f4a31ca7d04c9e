// How the match panels' rows of icons and texts are laid out in each language, drawn in the program's own
// font: no icon covers a text and no text runs into another piece of its row.

#include "tests/window/WindowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "game/panels/PanelWin.h"
#include "game/skins/PanelNewMonster.h"
#include "storage/LanguageConfig.h"
#include "ui/UIManager.h"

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

    /// Checks every row of pPanel: each piece is drawn, lies inside the row's bounds, and keeps kGap from the
    /// others.
    static void ExpectApart(const Transform& pPanel, const std::vector<Row>& pRows)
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
            for (const char* piece : row.mPieces)
            {
                SCOPED_TRACE(piece);
                const Transform* child = holder->Find(piece);
                ASSERT_NE(child, nullptr);
                Span span;
                if (const Text* text = child->GetGameObject().GetComponent<Text>())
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
    Step(5, false);
    ExpectApart(panel->GetTransform(),
                {{"Card/CoinRow", "Card", {"ImgCoin", "TxtNormalCoin"}},
                 {"Card/BtnAd", "Card/BtnAd/Cap", {"ImgVideo", "TxtClaim", "ImgCoin", "TxtAdCoin"}}});
}

TEST_P(PanelLayoutWindowTest, TheNewMonsterPanelsOffersKeepTheirLabelsOffTheirIcons)
{
    auto* panel = game::UIManager::Instance()->OpenUI<game::PanelNewMonster>();
    ASSERT_NE(panel, nullptr);
    // The bar fills, then the speed-up offer shows; the obtain offer waits for a full bar, so it is shown
    // here by hand for its label to start.
    Step(120, false);
    ASSERT_TRUE(panel->mBtnSpeedUp && panel->mBtnSpeedUp->GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(panel->mBtnObtain);
    panel->mBtnObtain->GetGameObject().SetActive(true);
    Step(1, false);
    ExpectApart(panel->GetTransform(),
                {{"Card/BtnObtain", "Card/BtnObtain/Cap", {"ImgVideo", "TxtLabel"}},
                 {"Card/BtnSpeedUp", "Card/BtnSpeedUp/Cap", {"ImgVideo", "TxtLabel", "TxtAddPercent"}}});
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelLayoutWindowTest,
                         ::testing::Values(Lang::Chinese, Lang::English, Lang::Japanese),
                         [](const ::testing::TestParamInfo<Lang>& pInfo)
                         { return std::string(game::LanguageConfig::LanguageName(pInfo.param)); });

} // namespace

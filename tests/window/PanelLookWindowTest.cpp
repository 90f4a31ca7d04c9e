// How the battle scene's panels look in each language, drawn in the program's own font: cards and
// buttons have round corners (what lies outside the arc is what lies behind), every button is a tap
// target of at least 44 points at phone scale, and every localised text fits its box.

#include "tests/window/WindowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/SpriteLibrary.h"
#include "engine/uikit/Text.h"
#include "game/flow/GameManager.h"
#include "game/guide/FirstMatchGuide.h"
#include "game/panels/PanelLose.h"
#include "game/panels/PanelWin.h"
#include "storage/LangText.h"
#include "storage/LanguageConfig.h"
#include "ui/UIManager.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace window_testing;

namespace
{

using Lang = game::LanguageConfig::LanguageType;

/// A 1080 x 1920 phone shows the 1080 x 1920 canvas at 3 canvas units per point (360 x 640 points).
constexpr float kCanvasUnitsPerPoint = 3.0f;
constexpr float kLeastTapPoints = 44.0f;

bool IsWhite(Color32 pPixel)
{
    return pPixel.r > 235 && pPixel.g > 235 && pPixel.b > 235;
}

class PanelLookWindowTest : public WindowFixture, public ::testing::WithParamInterface<Lang>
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

    /// Pixels of pShot in a 2 x 2 box at pAt for which pTest holds (0 to 4).
    static int Small(const Screenshot& pShot, Vector2 pAt, const std::function<bool(Color32)>& pTest)
    {
        int total = 0;
        return CountInside(pShot, Rect{pAt.x - 1.0f, pAt.y - 1.0f, 2.0f, 2.0f}, pTest, total);
    }

    /// At each corner of pBox (a graphic of pRadius canvas units at pScale pixels each), the pixels just
    /// inside the box's corner but outside the arc pass pOutside, and those just inside the arc pInside.
    static void ExpectRoundCorners(const Screenshot& pShot, const Rect& pBox, float pRadius, float pScale,
                                   const std::function<bool(Color32)>& pInside,
                                   const std::function<bool(Color32)>& pOutside)
    {
        const float r = pRadius * pScale;
        ASSERT_GT(r, 6.0f) << "the arc is wide enough to see";
        const float corner = 2.0f;                // off the box's corner, along the diagonal
        const float arc = r - r * 0.7071f + 2.5f; // just inside the arc, along the diagonal
        for (const Vector2 sign : {Vector2(1, 1), Vector2(-1, 1), Vector2(1, -1), Vector2(-1, -1)})
        {
            const Vector2 origin(sign.x > 0 ? pBox.mX : pBox.mX + pBox.mWidth,
                                 sign.y > 0 ? pBox.mY : pBox.mY + pBox.mHeight);
            EXPECT_EQ(Small(pShot, origin + sign * corner, pOutside), 4)
                << "the very corner " << sign.x << "," << sign.y << " shows what is behind";
            EXPECT_EQ(Small(pShot, origin + sign * arc, pInside), 4)
                << "inside the arc " << sign.x << "," << sign.y << " is the panel, at "
                << (origin + sign * arc).x << "," << (origin + sign * arc).y << " of box " << pBox.mX << ","
                << pBox.mY << " " << pBox.mWidth << "x" << pBox.mHeight;
        }
    }

    /// Every button under pPanel is at least kLeastTapPoints high and wide at phone scale, and every
    /// localised text's widest line fits its box.
    static void ExpectTapTargetsAndFit(Transform& pPanel)
    {
        for (const Button* button : pPanel.GetGameObject().GetComponentsInChildren<Button>(true))
        {
            const Rect rect = button->GetComponent<RectTransform>()->GetRect();
            EXPECT_GE(rect.mHeight / kCanvasUnitsPerPoint, kLeastTapPoints) << button->GetGameObject().Name();
            EXPECT_GE(rect.mWidth / kCanvasUnitsPerPoint, kLeastTapPoints) << button->GetGameObject().Name();
        }
        for (const game::LangText* label :
             pPanel.GetGameObject().GetComponentsInChildren<game::LangText>(true))
        {
            Text* text = label->GetComponent<Text>();
            ASSERT_NE(text, nullptr);
            // A label on an object not shown yet has not localised itself: as it will.
            text->mText = game::LanguageConfig::Instance().GetText(label->Key);
            ExpectFits(*text, label->Key);
        }
    }

    static void ExpectFits(const Text& pText, const std::string& pWhat)
    {
        ASSERT_FALSE(pText.mText.empty()) << pWhat;
        const Rect box = pText.GetComponent<RectTransform>()->GetRect();
        EXPECT_LE(pText.PreferredWidth(), box.mWidth) << pWhat << ": \"" << pText.mText << "\"";
        EXPECT_LE(static_cast<float>(pText.mFontSize), box.mHeight) << pWhat;
    }
};

TEST_P(PanelLookWindowTest, TheResultCardsAndTheirButtonsHaveRoundCorners)
{
    game::UIManager& ui = *game::UIManager::Instance();
    auto* lose = ui.OpenUI<game::PanelLose>();
    ASSERT_NE(lose, nullptr);
    lose->ShowReason(game::LoseReason::TimeUp);
    Step(30, false);
    const Screenshot& shot = Shoot();
    const Transform* card = lose->GetTransform().Find("Card");
    ASSERT_NE(card, nullptr);
    const Rect cardBox = BoxOf(lose->GetTransform(), "Card");
    const float scale =
        cardBox.mWidth / card->GetGameObject().GetComponent<RectTransform>()->GetRect().mWidth;
    ExpectRoundCorners(shot, cardBox, SpriteLibrary::CornerRadius(SpriteLibrary::Shape::Card), scale, IsWhite,
                       [](Color32 p) { return !IsWhite(p); });
    // The retry button on the white card: green inside its arc, white card outside it.
    ExpectRoundCorners(
        shot, BoxOf(lose->GetTransform(), "Card/BtnRetry"),
        SpriteLibrary::CornerRadius(SpriteLibrary::Shape::RoundedRect), scale,
        [](Color32 p) { return p.g > p.r + 60; }, IsWhite);
}

TEST_P(PanelLookWindowTest, EveryButtonIsABigEnoughTapTargetAndEveryTextFitsItsBox)
{
    game::UIManager& ui = *game::UIManager::Instance();
    for (const char* name :
         {"PanelGame", "PanelTopBar", "PanelWin", "PanelLose", "PanelBonus", "PanelNewMonster", "PanelLeave"})
    {
        SCOPED_TRACE(name);
        game::BasePanel* panel = ui.OpenUIByName(name);
        ASSERT_NE(panel, nullptr);
        Step(2, false);
        ExpectTapTargetsAndFit(panel->GetTransform());
    }
    // The loss reasons and the guide's rules, which the code fills in.
    auto* lose = ui.GetUI<game::PanelLose>();
    for (const game::LoseReason reason : {game::LoseReason::TimeUp, game::LoseReason::FortsFell})
    {
        lose->ShowReason(reason);
        ASSERT_TRUE(lose->mTxtReason);
        EXPECT_EQ(lose->mTxtReason->mText,
                  game::LanguageConfig::Instance().GetText(game::PanelLose::ReasonKey(reason)));
        EXPECT_NE(lose->mTxtReason->mText, std::string(game::PanelLose::ReasonKey(reason)))
            << "a text for it";
        ExpectFits(*lose->mTxtReason, std::string(game::PanelLose::ReasonKey(reason)));
    }
    const std::vector<game::FirstMatchGuide*> guides = GetEngine().FindObjectsOfType<game::FirstMatchGuide>();
    ASSERT_EQ(guides.size(), 1u);
    const std::vector<game::LangText*> rules =
        guides.front()->GetGameObject().GetComponentsInChildren<game::LangText>(true);
    ASSERT_EQ(rules.size(), 3u) << "one line per rule";
    for (const game::LangText* rule : rules)
    {
        EXPECT_NE(game::LanguageConfig::Instance().GetText(rule->Key), rule->Key)
            << "a text for " << rule->Key;
        Text* text = rule->GetComponent<Text>();
        text->mText = game::LanguageConfig::Instance().GetText(rule->Key);
        ExpectFits(*text, rule->Key);
    }
}

TEST_P(PanelLookWindowTest, TheHomeScreensButtonsAndSwitchesAreBigEnoughTapTargetsAndItsTextsFit)
{
    game::GameManager::Instance().LoadMain();
    Step(30, false);
    ASSERT_EQ(GetEngine().ActiveSceneIndex(), 1);
    game::UIManager& ui = *game::UIManager::Instance();
    for (const char* name : {"PanelMain", "PanelTopBar", "PanelSettings"})
    {
        SCOPED_TRACE(name);
        game::BasePanel* panel = ui.OpenUIByName(name);
        ASSERT_NE(panel, nullptr);
        Step(2, false);
        ExpectTapTargetsAndFit(panel->GetTransform());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelLookWindowTest,
                         ::testing::Values(Lang::Chinese, Lang::English, Lang::Japanese),
                         [](const ::testing::TestParamInfo<Lang>& pInfo)
                         { return std::string(game::LanguageConfig::LanguageName(pInfo.param)); });

} // namespace

// What a player sees when something is drawn over the game: the win panel over the board, the local ad
// network's overlay over everything until its close button is pressed, and a skin model shown inside its
// panel's preview, kept inside it and covered by a panel over it.

#include "tests/window/WindowFixture.h"

#include "battle/forts/FortTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "game/controllers/GameLogic.h"
#include "game/flow/GameManager.h"
#include "game/panels/PanelLeave.h"
#include "game/panels/PanelWin.h"
#include "game/skins/PanelNewMonster.h"
#include "publisher/backends/LocalAdNetwork.h"
#include "publisher/backends/LocalAdOverlay.h"
#include "storage/Settings.h"
#include "ui/UIManager.h"
#include "ui/effects/UIAvatarImage.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

using namespace engine;
using namespace window_testing;

namespace
{

const std::string kUnit = "window-overlay-unit";

class WindowOverlaysTest : public WindowFixture
{
};

/// The part of pA inside pB (empty when they do not meet).
Rect Overlap(Rect pA, Rect pB)
{
    const float x0 = std::max(pA.mX, pB.mX);
    const float y0 = std::max(pA.mY, pB.mY);
    const float x1 = std::min(pA.mX + pA.mWidth, pB.mX + pB.mWidth);
    const float y1 = std::min(pA.mY + pA.mHeight, pB.mY + pB.mHeight);
    return x0 < x1 && y0 < y1 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

using window_testing::BoxOf;

/// The screen box of pComponent's object.
Rect BoxOf(const Component& pComponent)
{
    return pComponent.GetGameObject().GetComponent<RectTransform>()->ScreenRect();
}

TEST_F(WindowOverlaysTest, TheWinPanelsCardCoversTheBoardAndShowsItsTitle)
{
    StartGame(5);
    // The board alone under the card: the first-match guide's rules would lie where the card goes.
    game::Settings::Instance().SetBool(game::SettingKey::Guide_FirstMatchDone, true);
    StartLevel(1);
    Step(30, false);
    ASSERT_EQ(GetEngine().ActiveSceneIndex(), 2);
    auto* panel = game::UIManager::Instance()->GetUI<game::PanelWin>();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->IsOpened());
    const Rect card = BoxOf(panel->GetTransform(), "Card");
    ASSERT_GT(card.mWidth, 100.0f);

    // The board under where the card will be: its green, the colour at the card's middle.
    const Screenshot board = Shoot();
    const Color32 green = board.At(static_cast<int>(card.mX + 4.0f), static_cast<int>(card.mY + 4.0f));
    ASSERT_GT(green.g, green.r + 30) << "the board is green where the card's corner will be";
    auto boardGreen = [&](Color32 p) { return Near(p, green, 12); };
    int total = 0;
    const int greenBefore = CountInside(board, card, boardGreen, total);
    ASSERT_GT(greenBefore, total / 2) << "the board shows where the card will be";

    auto* logic = dynamic_cast<game::GameLogic*>(game::GameManager::Instance().CurrentGame());
    ASSERT_NE(logic, nullptr);
    logic->OnWinnerOut(game::FortCamp::Blue);
    for (int frame = 0; frame < 120 && !panel->IsOpened(); ++frame)
    {
        Step(1, false);
    }
    ASSERT_TRUE(panel->IsOpened());
    Step(5, false);

    const Screenshot& shot = Shoot();
    auto white = [](Color32 p) { return p.r > 235 && p.g > 235 && p.b > 235; };
    EXPECT_GT(CountInside(shot, card, white, total), total / 2) << "the card is mostly white";
    EXPECT_LT(CountInside(shot, card, boardGreen, total), total / 100)
        << "no board green through the card (" << greenBefore << " of " << total << " before)";

    // The title's glyphs: the only pixels in its box that are not the card's white.
    Text* title = panel->GetTransform().Find("Card/TxtTitle")->GetGameObject().GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->mText.empty());
    const Rect titleBox = BoxOf(*title);
    ASSERT_TRUE(card.Contains(titleBox.Center()));
    auto inked = [&](Color32 p) { return !white(p); };
    const int glyphs = CountInside(shot, titleBox, inked, total);
    EXPECT_GT(glyphs, 100) << "the title is drawn inside its box";
    EXPECT_LT(glyphs, total / 2);

    title->mText.clear();
    const Screenshot& blank = Shoot();
    EXPECT_EQ(CountInside(blank, titleBox, inked, total), 0)
        << "without its text the title box is plain card";
}

TEST_F(WindowOverlaysTest, TheAdOverlayCoversTheScreenCountsDownAndGoesWithItsCloseButton)
{
    StartGame(3);
    Step(20, false);
    ASSERT_EQ(GetEngine().ActiveSceneIndex(), 1);
    game::LocalAdOverlay* overlay = game::LocalAdOverlay::Install(true);
    ASSERT_NE(overlay, nullptr);
    game::LocalAdNetwork& network = game::LocalAdNetwork::Instance();
    game::LocalAdNetworkConfig config = network.Config();
    config.mLoadDelaySeconds = 0.1f;
    config.mAdLengthSeconds = 3.0f;
    network.SetConfig(config);
    network.ForceFill(true);
    if (!network.IsInitialized())
    {
        network.Initialize();
    }
    const Screenshot before = Shoot();
    ASSERT_FALSE(network.IsShowing());

    network.LoadAd(game::LocalAdFormat::Interstitial, kUnit);
    Step(30, false);
    ASSERT_TRUE(network.IsAdReady(game::LocalAdFormat::Interstitial, kUnit));
    network.ShowAd(game::LocalAdFormat::Interstitial, kUnit);
    Step(2, false);
    ASSERT_TRUE(network.IsShowing());

    // Everything outside the frame is the cover's near-opaque #101820.
    const Color32 cover{16, 24, 32, 255};
    auto dark = [&](Color32 p) { return Near(p, cover, 16); };
    const Screenshot& shown = Shoot();
    const Rect screen{0.0f, 0.0f, static_cast<float>(shown.mWidth), static_cast<float>(shown.mHeight)};
    const Rect frame = BoxOf(overlay->mCover->GetTransform(), "Frame");
    ASSERT_GT(frame.mWidth, shown.mWidth / 2.0f);
    int total = 0;
    const int darkOnScreen = CountInside(shown, screen, dark, total);
    int inFrame = 0;
    const int darkInFrame = CountInside(shown, frame, dark, inFrame);
    const int outside = total - inFrame;
    ASSERT_GT(outside, 0);
    EXPECT_GE(darkOnScreen - darkInFrame, outside * 99 / 100) << "the cover hides the game around the frame";
    // Counted apart: as two arguments of one check, which count fills the total first is unspecified.
    int screenTotal = 0;
    const int darkBefore = CountInside(before, screen, dark, screenTotal);
    EXPECT_LT(darkBefore, screenTotal / 100) << "the home screen alone is not dark";

    // The frame's blue and its light stage hide the rest.
    auto frameBlue = [](Color32 p) { return Near(p, Color32{47, 128, 237, 255}, 12); };
    auto stageBlue = [](Color32 p) { return Near(p, Color32{138, 184, 247, 255}, 12); };
    const int blues =
        CountInside(shown, frame, frameBlue, inFrame) + CountInside(shown, frame, stageBlue, inFrame);
    EXPECT_GT(blues, inFrame * 9 / 10) << "the frame and its stage fill the middle";

    // The countdown's digit in white inside its badge.
    ASSERT_TRUE(overlay->mTxtCountdown);
    EXPECT_EQ(overlay->mTxtCountdown->mText, "3");
    const Rect badge = BoxOf(*overlay->mTxtCountdown);
    auto white = [](Color32 p) { return p.r > 220 && p.g > 220 && p.b > 220; };
    const int digit = CountInside(shown, badge, white, total);
    EXPECT_GT(digit, 20) << "the countdown digit is drawn in its badge";
    EXPECT_LT(digit, total / 2);
    ASSERT_TRUE(overlay->mBtnClose);
    EXPECT_FALSE(overlay->mBtnClose->GetGameObject().ActiveSelf());

    // After the countdown: no digit, and the close button in its grey.
    Step(4 * 60, false);
    ASSERT_TRUE(network.IsShowing()) << "the ad waits for its close button";
    ASSERT_TRUE(overlay->mBtnClose->GetGameObject().ActiveSelf());
    const Screenshot& waiting = Shoot();
    EXPECT_EQ(CountInside(waiting, badge, white, total), 0)
        << "the badge is empty once the countdown is over";
    const Rect close = BoxOf(*overlay->mBtnClose);
    auto grey = [](Color32 p) { return Near(p, Color32{189, 189, 189, 255}, 10); };
    const int greyPixels = CountInside(waiting, close, grey, total);
    EXPECT_GT(greyPixels, total * 7 / 10) << "the close button shows its grey around its label";
    EXPECT_LT(greyPixels, total) << "and its label on it";
    EXPECT_LT(CountInside(before, close, grey, total), total / 100);

    // Pressing it takes the overlay away and the home screen shows again.
    overlay->mBtnClose->Click();
    Step(2, false);
    EXPECT_FALSE(network.IsShowing());
    EXPECT_FALSE(overlay->mCover->ActiveSelf());
    const Screenshot& after = Shoot();
    const int darkAfter = CountInside(after, screen, dark, screenTotal);
    EXPECT_LT(darkAfter, screenTotal / 100) << "no cover left";
    int same = 0;
    for (int y = 0; y < after.mHeight; ++y)
    {
        for (int x = 0; x < after.mWidth; ++x)
        {
            same += Near(after.At(x, y), before.At(x, y), 4) ? 1 : 0;
        }
    }
    EXPECT_GT(same, total * 95 / 100) << "the home screen is back as it was before the ad";
}

TEST_F(WindowOverlaysTest, TheNewMonsterPanelShowsItsModelOnlyInsideThePreviewAndAPanelOverItHidesIt)
{
    StartGame(5);
    StartLevel(1);
    Step(30, false);
    ASSERT_EQ(GetEngine().ActiveSceneIndex(), 2);
    game::UIManager* manager = game::UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    auto* panel = manager->OpenUI<game::PanelNewMonster>();
    ASSERT_NE(panel, nullptr);
    Step(30, false);
    game::UIAvatarImage* preview = panel->mAVIMonster.Get();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->mAvatar) << "the panel shows the monster skin in progress";
    const Rect box = BoxOf(panel->GetTransform(), "Card/Preview");
    const Rect card = BoxOf(panel->GetTransform(), "Card");
    ASSERT_GT(box.mWidth, 100.0f);

    // The monster's body in the player's blue, lit from whatever side the panel turns it to, on the
    // preview's pale ground.
    Transform* body = preview->mAvatar->GetTransform().Find("Body");
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(IsBlueish(Texture2D::ToColor32(body->GetGameObject().GetComponent<MeshRenderer>()->mColor)))
        << "the player's camp is blue";
    auto bodyBlue = [](Color32 p) { return IsBlueish(p); };
    const Screenshot shot = Shoot();
    int total = 0;
    const int shown = CountInside(shot, box, bodyBlue, total);
    EXPECT_GT(shown, total / 20) << "the monster's body shows in the preview";
    EXPECT_LT(CountInside(shot, box, IsBlueish, total), total * 3 / 4)
        << "around it the preview's own ground";

    // A model larger than the preview is cut at the preview's edges: none of it on the rest of the card.
    preview->mScale = game::PanelNewMonster::kMonsterScale * 3.0f;
    preview->ResetAvatar();
    const Screenshot large = Shoot();
    EXPECT_GT(CountInside(large, box, bodyBlue, total), total / 3) << "the large model fills the preview";
    // The preview with a pixel round it, where the quad's edge texels blend.
    const Rect edged{box.mX - 1.0f, box.mY - 1.0f, box.mWidth + 2.0f, box.mHeight + 2.0f};
    int onCard = 0;
    for (int y = 0; y < large.mHeight; ++y)
    {
        for (int x = 0; x < large.mWidth; ++x)
        {
            const Vector2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (card.Contains(at) && !edged.Contains(at) && IsBlueish(large.At(x, y)))
            {
                ++onCard;
            }
        }
    }
    EXPECT_EQ(onCard, 0) << "no part of the model outside the preview's rect";

    // A panel opened over it: where its card lies, the model is gone.
    auto* leave = manager->OpenUI<game::PanelLeave>();
    ASSERT_NE(leave, nullptr);
    Step(5, false);
    const Rect cover = Overlap(box, BoxOf(leave->GetTransform(), "Card"));
    ASSERT_GT(cover.mWidth * cover.mHeight, 1000.0f) << "the leave panel's card lies over the preview";
    const int blueBefore = CountInside(large, cover, IsBlueish, total);
    ASSERT_GT(blueBefore, total / 2);
    const Screenshot& covered = Shoot();
    EXPECT_EQ(CountInside(covered, cover, IsBlueish, total), 0)
        << "the panel on top hides the model (" << blueBefore << " blue pixels before)";
}

} // namespace

// A new player's first session in a real window, played only through the window's mouse: the user
// agreement on an empty data folder, a skin bought at home, level 1 played and won, the panels after the
// win, home again at level 2, and a second start of the program that keeps all of it.

#include "tests/window/WindowFixture.h"

#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "engine/backends/DebugConsole.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "game/agreement/UserAgreementPanel.h"
#include "game/debug/DebugOptions.h"
#include "game/guide/FirstMatchGuide.h"
#include "game/home/LevelSpot.h"
#include "game/home/PanelMain.h"
#include "game/panels/PanelBonus.h"
#include "game/panels/PanelGame.h"
#include "game/panels/PanelTopBar.h"
#include "game/panels/PanelWin.h"
#include "game/skins/PanelNewMonster.h"
#include "game/skins/SoldierSkinCell.h"
#include "game/skins/SoldierSkinList.h"
#include "storage/PlayerData.h"
#include "ui/UIManager.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

using namespace engine;
using namespace window_testing;

namespace
{

constexpr std::uint64_t kSeed = 11;

class JourneyWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        mDataDir = std::filesystem::temp_directory_path() / ("fortdig-journey-" + std::to_string(::getpid()));
        std::filesystem::remove_all(mDataDir);
        std::filesystem::create_directories(mDataDir);
    }

    void TearDown() override
    {
        mConsole.reset();
        WindowFixture::TearDown();
        std::filesystem::remove_all(mDataDir);
    }

    /// Starts the program on the data folder as main() does, with the debug console attached (closed),
    /// and runs the init scene's first frame.
    void Launch()
    {
        BuildEngine(kSeed, mDataDir.string());
        ASSERT_TRUE(mEngine);
        game::DebugOptions::OnStartup();
        std::string error;
        mConsole = DebugConsole::Create(mWindow, error);
        ASSERT_TRUE(mConsole) << error;
        DebugConsole::Attach(mConsole, Renderer(), Input());
        ASSERT_TRUE(GetEngine().LoadScene(0));
        Step(1);
    }

    /// Ends the program (saving as the engine's end does) and starts it again on the same folder.
    void Relaunch()
    {
        mConsole.reset();
        mEngine.reset();
        Launch();
    }

    /// Moves the mouse to pAt, presses and releases there, a frame each, then one more frame for what the
    /// click started.
    void Click(Vector2 pAt, bool pDraw = false)
    {
        Input().PushMouse(PointerQueue::Kind::Move, pAt);
        Step(1, pDraw);
        Input().PushMouse(PointerQueue::Kind::Press, pAt);
        Step(1, pDraw);
        Input().PushMouse(PointerQueue::Kind::Release, pAt);
        Step(1, pDraw);
        Step(1, pDraw);
    }

    /// Clicks the middle of pComponent's rectangle on the screen.
    void ClickOn(const Component& pComponent)
    {
        const auto* rect = pComponent.GetGameObject().GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << pComponent.GetGameObject().Name();
        ASSERT_TRUE(pComponent.GetGameObject().ActiveInHierarchy()) << pComponent.GetGameObject().Name();
        Click(rect->ScreenRect().Center());
    }

    /// Waits (undrawn, at most five seconds) until pComponent's object shows, as a player waits for a
    /// delayed button, then clicks it.
    void ClickWhenShown(const Component& pComponent)
    {
        const GameObject& object = pComponent.GetGameObject();
        ASSERT_TRUE(StepUntil([&] { return object.ActiveInHierarchy(); }, 5 * 60)) << object.Name();
        ClickOn(pComponent);
    }

    /// Presses at pFrom, drags to pTo over a few frames and releases there, as a finger draws a road.
    void Drag(Vector2 pFrom, Vector2 pTo)
    {
        Input().PushMouse(PointerQueue::Kind::Press, pFrom);
        Step(1, false);
        constexpr int kMoves = 30;
        for (int i = 1; i <= kMoves; ++i)
        {
            Input().PushMouse(PointerQueue::Kind::Move, glm::mix(pFrom, pTo, static_cast<float>(i) / kMoves));
            Step(1, false);
        }
        Input().PushMouse(PointerQueue::Kind::Release, pTo);
        Step(1, false);
    }

    /// Runs undrawn frames until pDone holds, at most pFrames; whether it came to hold.
    bool StepUntil(const std::function<bool()>& pDone, long pFrames)
    {
        for (long frame = 0; frame < pFrames; ++frame)
        {
            if (pDone())
            {
                return true;
            }
            Step(1, false);
        }
        return pDone();
    }

    /// The open panel of type T, or null.
    template <class T> static T* OpenPanel()
    {
        game::UIManager* ui = game::UIManager::Instance();
        T* panel = ui != nullptr ? ui->GetUI<T>() : nullptr;
        return panel != nullptr && panel->IsOpened() ? panel : nullptr;
    }

    /// The names of the open panels, bottom first, for failure messages.
    static std::string OpenPanelNames()
    {
        std::string names;
        if (game::UIManager* ui = game::UIManager::Instance())
        {
            for (const game::BasePanel* panel : ui->OpenedPanels())
            {
                names += (names.empty() ? "" : ", ") + panel->GetGameObject().Name();
            }
        }
        return names.empty() ? "none" : names;
    }

    /// The battle scene's first-match guide, or null.
    game::FirstMatchGuide* FirstGuide()
    {
        const std::vector<game::FirstMatchGuide*> guides =
            GetEngine().FindObjectsOfType<game::FirstMatchGuide>();
        return guides.size() == 1 ? guides.front() : nullptr;
    }

    /// The stored Settings record as the store holds it now.
    nlohmann::json StoredSettings()
    {
        const std::optional<std::string> text = GetEngine().GetSaveData().Load("Settings");
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }

    /// The stored PlayerData record as the store holds it now.
    nlohmann::json StoredPlayer()
    {
        const std::optional<std::string> text = GetEngine().GetSaveData().Load("PlayerData");
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }

    /// The debug console's coin entry arrow that adds one step (100 coins): the console's first number
    /// line, counted from its bottom edge, at the right end of its 180-point wide field.
    Vector2 CoinPlusArrow() const
    {
        const Rect rect = mConsole->LastRect();
        constexpr float kPadding = 8.0f;
        // A line is the font's height and the frame's padding of 3 above and below: the 20-pixel CJK face,
        // or the 13-pixel built-in one without it.
        const float frame = mConsole->HasCjkFont() ? 26.0f : 19.0f;
        constexpr float kSpacing = 4.0f;
        return {rect.mX + kPadding + 180.0f - frame * 0.5f,
                rect.mY + kPadding + 2.0f * (frame + kSpacing) + frame * 0.5f};
    }

    std::filesystem::path mDataDir;
    std::shared_ptr<DebugConsole> mConsole;
};

/// The agreement's OK button.
bool IsAgreeGreen(Color32 pPixel)
{
    return Near(pPixel, {39, 174, 96, 255}, 12);
}

bool IsYellow(Color32 pPixel)
{
    return pPixel.r > 200 && pPixel.g > 160 && pPixel.b < 120;
}

bool IsGreen(Color32 pPixel)
{
    return pPixel.g > pPixel.r + 60 && pPixel.g > pPixel.b + 30;
}

/// The fort of pCamp on the board, or null.
game::FortBase* FortOf(game::FortCamp pCamp)
{
    for (const Handle<game::FortBase>& fort : game::MapManager::Instance()->FortList())
    {
        if (fort && fort->Camp() == pCamp)
        {
            return fort.Get();
        }
    }
    return nullptr;
}

TEST_F(JourneyWindowTest, ANewPlayerAgreesBuysASkinWinsLevelOneAndFindsItAllAgainAfterARestart)
{
    Launch();

    // 1. The first start shows the user agreement and nothing else has started.
    const std::vector<game::UserAgreementPanel*> agreements =
        GetEngine().FindObjectsOfType<game::UserAgreementPanel>();
    ASSERT_EQ(agreements.size(), 1u) << "the agreement shows on a first start";
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), 0);
    const Transform& screen = agreements.front()->GetTransform();
    {
        const Screenshot& shot = Shoot();
        int total = 0;
        const Rect card = BoxOf(screen, "content/AgreementView/Card");
        ASSERT_GT(card.mWidth, 100.0f);
        const int white = CountInside(
            shot, card, [](Color32 p) { return p.r > 240 && p.g > 240 && p.b > 240; }, total);
        EXPECT_GT(white, total / 2) << "the agreement's white card is drawn";
        const Rect ok = BoxOf(screen, "content/AgreementView/OKButton");
        const int okGreen = CountInside(shot, ok, IsAgreeGreen, total);
        EXPECT_GT(okGreen, total / 2) << "with its green agree button";
    }
    const Transform* okButton = screen.Find("content/AgreementView/OKButton");
    ASSERT_NE(okButton, nullptr);
    ClickOn(*okButton->GetGameObject().GetComponent<Button>());
    ASSERT_TRUE(StepUntil([&] { return GetEngine().ActiveSceneIndex() == 1; }, 30))
        << "Agree enters the game";
    EXPECT_TRUE(GetEngine().FindObjectsOfType<game::UserAgreementPanel>().empty());
    Step(10, false);

    // 2. Home. A first install has 100 coins and a skin costs 1000: a tester tops them up with the debug
    // console's arrow (nine steps of 100), then a soldier skin is bought with them.
    auto* main = OpenPanel<game::PanelMain>();
    auto* topBar = OpenPanel<game::PanelTopBar>();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(topBar, nullptr);
    EXPECT_EQ(topBar->mTxtCoin->mText, "100");
    Input().PushKey(KeyCode::F1, true);
    Input().PushKey(KeyCode::F1, false);
    Step(2);
    ASSERT_TRUE(mConsole->IsOpen());
    for (int step = 0; step < 9; ++step)
    {
        Click(CoinPlusArrow(), true);
        ASSERT_EQ(game::PlayerData::Instance().Coin(), 200 + 100 * step)
            << "the console's arrow adds a step of coins (click " << step + 1 << ")";
    }
    Input().PushKey(KeyCode::F1, true);
    Input().PushKey(KeyCode::F1, false);
    Step(2);
    ASSERT_FALSE(mConsole->IsOpen());
    EXPECT_EQ(topBar->mTxtCoin->mText, "1000");

    // Through the tabs to the soldiers, then the second skin: one click selects it, the next buys it.
    ASSERT_EQ(main->mBtnSkins.size(), 3u);
    for (int tab : {1, 2, 0})
    {
        ClickOn(*main->mBtnSkins[static_cast<std::size_t>(tab)]);
        EXPECT_EQ(main->CurListIndex(), tab);
        EXPECT_TRUE(main->mGobSelectSigns[static_cast<std::size_t>(tab)]->ActiveSelf());
    }
    EXPECT_TRUE(main->mListSoldier->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(main->mListFort->GetGameObject().ActiveInHierarchy());
    ASSERT_EQ(main->CurListIndex(), 0);
    const std::vector<game::SoldierSkinCell*> cells = main->mListSoldier->Cells();
    ASSERT_GE(cells.size(), 2u);
    game::SoldierSkinCell& cell = *cells[1];
    const int boughtSkin = cell.mSkinID;
    const int firstSkin = cells[0]->mSkinID;
    ASSERT_FALSE(cell.mOwned);
    ClickOn(cell);
    EXPECT_TRUE(cell.mGobCoinBuyTag->ActiveSelf()) << "the first click selects the skin";
    EXPECT_EQ(game::PlayerData::Instance().Coin(), 1000);
    ClickOn(cell);
    EXPECT_EQ(game::PlayerData::Instance().Coin(), 0) << "the second click pays for it";
    EXPECT_EQ(topBar->mTxtCoin->mText, "0");
    {
        const nlohmann::json record = StoredPlayer();
        EXPECT_EQ(record.value("mCoin", -1), 0);
        EXPECT_EQ(record.value("CurSoldierSkin", -1), boughtSkin);
    }
    {
        const Screenshot& shot = Shoot();
        ASSERT_TRUE(cell.mGobEquipped->ActiveInHierarchy());
        const Rect equipped = cell.mGobEquipped->GetComponent<RectTransform>()->ScreenRect();
        int total = 0;
        EXPECT_GT(CountInside(shot, equipped, IsGreen, total), total / 2) << "the bought skin shows Equipped";
        const Rect before = cells[0]->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_LT(CountInside(shot, before, IsGreen, total), total / 50)
            << "the first skin (" << firstSkin << ") is no longer the equipped one";
        const Rect coinBox = topBar->mRctCoin->ScreenRect();
        EXPECT_GT(CountInside(
                      shot, coinBox, [](Color32 p) { return p.r > 230 && p.g > 230 && p.b > 230; }, total),
                  20)
            << "the coin box shows its number";
    }

    // 3. Play level 1 with the mouse: roads from the blue fort to each of the others.
    ClickOn(*main->mBtnPlay);
    ASSERT_TRUE(StepUntil([&] { return GetEngine().ActiveSceneIndex() == 2; }, 30));
    Step(120, false);
    ASSERT_NE(game::MapManager::Instance(), nullptr);
    game::FortBase* blue = FortOf(game::FortCamp::Blue);
    game::FortBase* red = FortOf(game::FortCamp::Red);
    game::FortBase* neutral = FortOf(game::FortCamp::Empty);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(neutral, nullptr);
    const Vector2 bluePoint = ScreenOf(blue->GetTransform().Position());

    // A new player's first match shows the guide: the ring on the blue fort, the hand, the three rules.
    game::FirstMatchGuide* guide = FirstGuide();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->IsShowing()) << "the first match shows the guide";
    // The hand fades in and out with each drag it shows: look while it is whole, halfway along.
    const auto* hand = guide->mRctHand->GetComponent<CanvasGroup>();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(StepUntil(
        [&] {
            return hand->mAlpha > 0.99f &&
                   glm::distance(guide->mRctHand->ScreenRect().Center(), bluePoint) > 40.0f;
        },
        3 * 60));
    {
        const Screenshot& shot = Shoot();
        int total = 0;
        const Rect ring = guide->mRctStart->ScreenRect();
        EXPECT_NEAR(ring.Center().x, bluePoint.x, 2.0f);
        EXPECT_NEAR(ring.Center().y, bluePoint.y, 2.0f);
        const Rect rules = BoxOf(guide->GetTransform(), "Content/Rules");
        const int lit = CountInside(
            shot, rules, [](Color32 p) { return p.r > 235 && p.g > 235 && p.b > 235; }, total);
        EXPECT_GT(lit, total / 50) << "the rules are written on their card";
        const int dark = CountInside(
            shot, rules, [](Color32 p) { return p.r < 60 && p.g < 60 && p.b < 60; }, total);
        EXPECT_GT(dark, total / 2) << "a dark card the lines stand out on";
        // The palm's area in pixels, at the scale the rules' card is drawn at.
        const Transform* rulesObject = guide->GetTransform().Find("Content/Rules");
        ASSERT_NE(rulesObject, nullptr);
        const float scale =
            rules.mWidth / rulesObject->GetGameObject().GetComponent<RectTransform>()->GetRect().mWidth;
        const Rect palm = BoxOf(guide->GetTransform(), "Content/Hand/Palm");
        const int palmWhite = CountInside(
            shot, palm, [](Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; }, total);
        EXPECT_GT(static_cast<float>(palmWhite), 108.0f * 100.0f * scale * scale * 0.6f)
            << "the hand is drawn";
    }
    Drag(bluePoint, ScreenOf(red->GetTransform().Position()));
    ASSERT_EQ(game::MapManager::Instance()->mRoadList.size(), 1u) << "the drag digs a road";
    Step(1, false);
    EXPECT_FALSE(guide->IsShowing()) << "the first dig ends the guide";
    EXPECT_TRUE(
        StoredSettings().value("mBoolDic", nlohmann::json::object()).value("Guide_FirstMatchDone", false))
        << "and the record remembers it";
    // Once the red fort is taken, a road from it to the fort the red camp still holds.
    ASSERT_TRUE(StepUntil([&] { return red->Camp() == game::FortCamp::Blue; }, 60 * 60))
        << "the blue soldiers take the red fort";
    if (neutral->Camp() != game::FortCamp::Blue)
    {
        Drag(ScreenOf(red->GetTransform().Position()), ScreenOf(neutral->GetTransform().Position()));
    }
    ASSERT_TRUE(StepUntil([&] { return OpenPanel<game::PanelWin>() != nullptr; }, 60 * 60))
        << "the blue camp takes every fort";
    auto* win = OpenPanel<game::PanelWin>();
    EXPECT_EQ(game::PlayerData::Instance().CurrentLevel(), 2);
    ASSERT_TRUE(StepUntil([&] { return win->mBtnSkip->GetGameObject().ActiveInHierarchy(); }, 5 * 60));
    {
        const Screenshot& shot = Shoot();
        int total = 0;
        const Rect card = BoxOf(win->GetTransform(), "Card");
        EXPECT_GT(CountInside(
                      shot, card, [](Color32 p) { return p.r > 235 && p.g > 235 && p.b > 235; }, total),
                  total / 2)
            << "the win panel's card is drawn";
    }
    ClickOn(*win->mBtnSkip);
    EXPECT_EQ(game::PlayerData::Instance().Coin(), 50) << "the win paid its coins";

    // On a first win the next monster skin fills up; its skip leads on (through the bonus offer, if the
    // draw shows it) to level 2.
    ASSERT_TRUE(StepUntil([&] { return OpenPanel<game::PanelNewMonster>() != nullptr; }, 2 * 60))
        << "the first win shows the new-monster panel; open panels: " << OpenPanelNames()
        << "; the win panel is " << (win->IsOpened() ? "still open" : "closed")
        << "; next monster skin: " << game::PlayerData::Instance().NextMonsterSkin();
    auto* monster = OpenPanel<game::PanelNewMonster>();
    EXPECT_FALSE(win->IsOpened());
    ClickWhenShown(*monster->mBtnSkip);
    EXPECT_GT(game::PlayerData::Instance().MSkinProgress(), 0);
    if (auto* bonus = OpenPanel<game::PanelBonus>())
    {
        ClickWhenShown(*bonus->mBtnSkip);
    }
    auto LevelTwoPanel = []() -> game::PanelGame*
    {
        game::PanelGame* panel = OpenPanel<game::PanelGame>();
        return panel != nullptr && panel->mTxtLevel->mText.ends_with(" 2") ? panel : nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return LevelTwoPanel() != nullptr; }, 10 * 60))
        << "the battle of level 2 starts";
    Step(5, false);
    ASSERT_NE(FirstGuide(), nullptr);
    EXPECT_FALSE(FirstGuide()->IsShowing()) << "the second match has no guide";

    // Home from the battle's home button.
    Step(30, false);
    ClickOn(*LevelTwoPanel()->mBtnHome);
    ASSERT_TRUE(StepUntil([&] { return GetEngine().ActiveSceneIndex() == 1 && OpenPanel<game::PanelMain>(); },
                          10 * 60));
    Step(10, false);

    // 4. The second dot of the map is now the current one.
    auto CheckLevelTwo = [&](const char* pWhen)
    {
        SCOPED_TRACE(pWhen);
        auto* home = OpenPanel<game::PanelMain>();
        ASSERT_NE(home, nullptr);
        ASSERT_GE(home->mLevelSpots.size(), 2u);
        EXPECT_TRUE(home->mLevelSpots[1]->mGoCurrentSign->ActiveSelf());
        EXPECT_FALSE(home->mLevelSpots[0]->mGoCurrentSign->ActiveSelf());
        const Screenshot& shot = Shoot();
        const Vector2 dot0 = home->mLevelSpots[0]->GetComponent<RectTransform>()->ScreenRect().Center();
        const Vector2 dot1 = home->mLevelSpots[1]->GetComponent<RectTransform>()->ScreenRect().Center();
        // The current dot wears a white ring; passed dots show their yellow.
        auto white = [](Color32 p) { return p.r > 235 && p.g > 235 && p.b > 235; };
        const float radius = home->mLevelSpots[1]->GetComponent<RectTransform>()->ScreenRect().mWidth;
        EXPECT_GT(CountAround(shot, dot1, static_cast<int>(radius), white), 100)
            << "the ring is on the second dot";
        EXPECT_LT(CountAround(shot, dot0, static_cast<int>(radius * 0.6f), white), 10)
            << "and no longer on the first";
        EXPECT_GT(CountAround(shot, dot0, 4, IsYellow), 40) << "which shows as passed";
        EXPECT_GT(CountAround(shot, dot1, 4, IsYellow), 40);
        EXPECT_NE(home->mTxtLevel->mText.find('2'), std::string::npos) << home->mTxtLevel->mText;
    };
    CheckLevelTwo("after the win");
    const int coins = game::PlayerData::Instance().Coin();
    EXPECT_GT(coins, 0) << "the win paid coins";

    // 5. A second start: no agreement, and the coins, the skin and the level are kept.
    Relaunch();
    EXPECT_TRUE(GetEngine().FindObjectsOfType<game::UserAgreementPanel>().empty())
        << "no agreement this time";
    ASSERT_TRUE(StepUntil([&] { return GetEngine().ActiveSceneIndex() == 1; }, 30));
    Step(10, false);
    const game::PlayerData& player = game::PlayerData::Instance();
    EXPECT_EQ(player.Coin(), coins);
    EXPECT_EQ(player.CurSoldierSkin(), boughtSkin);
    EXPECT_EQ(player.CurrentLevel(), 2);
    auto* topBarAgain = OpenPanel<game::PanelTopBar>();
    ASSERT_NE(topBarAgain, nullptr);
    EXPECT_EQ(topBarAgain->mTxtCoin->mText, std::to_string(coins));
    CheckLevelTwo("after a restart");
    auto* homeAgain = OpenPanel<game::PanelMain>();
    ASSERT_NE(homeAgain, nullptr);
    const std::vector<game::SoldierSkinCell*> cellsAgain = homeAgain->mListSoldier->Cells();
    ASSERT_GE(cellsAgain.size(), 2u);
    EXPECT_TRUE(cellsAgain[1]->mOwned);
    EXPECT_TRUE(cellsAgain[1]->mEquipped);
}

} // namespace

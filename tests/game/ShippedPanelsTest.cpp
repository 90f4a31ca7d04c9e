// The shipped panel prefabs inside the shipped UI roots: all there, inactive until opened, fully wired, a
// whole match's panel flow runs on them without an error line, and on every screen a player reaches each
// shown button sits on a portrait screen where a touch at its middle reaches it.

#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/EventSystem.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/UiLayers.h"
#include "engine/uikit/UiRaycast.h"
#include "game/agreement/UserAgreementPanel.h"
#include "game/back/BackKey.h"
#include "game/flow/GameManager.h"
#include "game/home/PanelMain.h"
#include "game/panels/PanelBonus.h"
#include "game/panels/PanelGame.h"
#include "game/panels/PanelLose.h"
#include "game/panels/PanelTopBar.h"
#include "game/panels/PanelWin.h"
#include "game/settings/PanelSettings.h"
#include "game/skins/PanelNewMonster.h"
#include "storage/GameConfig.h"
#include "storage/LangText.h"
#include "storage/LanguageConfig.h"
#include "storage/PlayerData.h"
#include "tests/game/MatchTestEngine.h"
#include "tests/game/PanelTestEngine.h"
#include "tests/testing/PlayerRecordSeed.h"
#include "ui/PanelTips.h"
#include "ui/widgets/UIToggleSwap.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

// Holds the shipped layouts to what the code expects of them, in two stages. The first fixture
// opens panels by hand in the battle scene and checks their references, their labels and the flow
// from a win to the next level. The second, further down, runs the real program to each screen,
// lets a field visitor collect the buttons that components describe, and sends UI ray casts to the
// middle of the shown ones. Both depend on order: references into a scene end with its reload, so
// panels are fetched again after one.
class ShippedPanelsTest : public panel_testing::PanelTestEngine
{
protected:
    /// Every panel of the battle root, by name, with whether each of its references is set.
    template <class T> void ExpectWired(const char* pName, std::initializer_list<bool> pReferences)
    {
        SCOPED_TRACE(pName);
        T* panel = UI().GetUI<T>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->IsOpened()) << "inactive until opened";
        EXPECT_EQ(panel->GetGameObject().Layer(), 5);
        int index = 0;
        // The index in the message is the position in the caller's list, counted from 0, so new
        // references are best added at the end or the callers' lists read again.
        for (const bool set : pReferences)
        {
            EXPECT_TRUE(set) << "reference " << index;
            ++index;
        }
    }
};

TEST_F(ShippedPanelsTest, EveryMatchPanelIsInTheBattleRootFullyWired)
{
    UIManager& ui = UI();
    const PanelGame& game = *ui.GetUI<PanelGame>();
    ExpectWired<PanelGame>("PanelGame", {bool(game.mTxtLevel), bool(game.mTxtSeconds), bool(game.mImgTroops),
                                         bool(game.mBtnHome)});
    const PanelTopBar& bar = *ui.GetUI<PanelTopBar>();
    ExpectWired<PanelTopBar>("PanelTopBar", {bool(bar.mBtnSettings), bool(bar.mTxtCoin), bool(bar.mRctCoin)});
    const PanelWin& win = *ui.GetUI<PanelWin>();
    // The last entry compares the target of the delayed show with the skip button's own object,
    // because a reference to some other object would pass a plain check for being set. The && in
    // front keeps an empty mDSSkipBtn from being followed.
    ExpectWired<PanelWin>(
        "PanelWin", {bool(win.mTxtNormalCoin), bool(win.mTxtAdCoin), bool(win.mBtnAd), bool(win.mBtnSkip),
                     bool(win.mDSSkipBtn),
                     win.mDSSkipBtn && win.mDSSkipBtn->mGoShow.Get() == &win.mBtnSkip->GetGameObject()});
    const PanelLose& lose = *ui.GetUI<PanelLose>();
    ExpectWired<PanelLose>("PanelLose", {bool(lose.mBtnRetry), bool(lose.mBtnHome)});
    const PanelBonus& bonus = *ui.GetUI<PanelBonus>();
    // Besides the panel's own fields this follows mAVIBonus to its avatar container, and the
    // delayed show to the skip button it has to reveal.
    ExpectWired<PanelBonus>(
        "PanelBonus",
        {bool(bonus.mBtnGet), bool(bonus.mBtnSkip), bool(bonus.mAVIBonus), bool(bonus.mTxtDesc),
         bool(bonus.mDSSkipBtn), bonus.mAVIBonus && bool(bonus.mAVIBonus->mCtn_Avatar),
         bonus.mDSSkipBtn && bonus.mDSSkipBtn->mGoShow.Get() == &bonus.mBtnSkip->GetGameObject()});
    const PanelNewMonster& monster = *ui.GetUI<PanelNewMonster>();
    ExpectWired<PanelNewMonster>(
        "PanelNewMonster",
        {bool(monster.mImgProgress), bool(monster.mTxtPercent), bool(monster.mTxtAddPercent),
         bool(monster.mBtnSpeedUp), bool(monster.mBtnObtain), bool(monster.mBtnSkip),
         bool(monster.mDSSkipBtn), bool(monster.mAVIMonster),
         monster.mAVIMonster && bool(monster.mAVIMonster->mCtn_Avatar),
         monster.mDSSkipBtn && monster.mDSSkipBtn->mGoShow.Get() == &monster.mBtnSkip->GetGameObject()});
    // A set reference does not tell how the image is drawn, so the type that the progress bar
    // relies on is checked apart.
    EXPECT_EQ(monster.mImgProgress->mImageType, Image::Type::Filled);
    EXPECT_NE(ui.GetUI<PanelTips>(), nullptr) << "the shared root's tip panel is still there";
}

TEST_F(ShippedPanelsTest, AWonMatchRunsThroughEveryPanelToTheNextLevel)
{
    // A chance of 100 makes the bonus panel certain to follow the new-monster panel, so the whole
    // chain is walked.
    GameConfig::Instance().SoldierAndFortSkinChance = 100.0f;
    StartAds();
    MarkScene();
    // The battle controller's part: the top bar without settings, the match panel with its countdown.
    PanelTopBar& bar = Open<PanelTopBar>();
    bar.ShowSettings(false);
    PanelGame& game = Open<PanelGame>();
    game.StartTimer(GameConfig::Instance().GameTime, 20);
    game.UpdateTroop(0.5f);
    StepSeconds(3.0);
    EXPECT_EQ(game.mTxtLevel->mText, "Level 1");
    // Stopped before the win is applied, so the countdown does not run on under the result panels.
    game.StopTimer();
    ApplyWin();
    // Read after ApplyWin, so it includes the reward; the top bar must show this sum once the win
    // panel is skipped.
    const int coins = PlayerData::Instance().Coin();

    PanelWin& win = Open<PanelWin>();
    StepSeconds(1.6);
    Click(win.mBtnSkip);
    EXPECT_EQ(bar.mTxtCoin->mText, std::to_string(coins));
    PanelNewMonster* monster = UI().GetUI<PanelNewMonster>();
    ASSERT_TRUE(monster->IsOpened());
    EXPECT_NE(monster->mAVIMonster->mAvatar.Get(), nullptr);
    // Leaves time for the bar to fill and then for the 1.5 s delay of the skip button, even when
    // one follows the other.
    StepSeconds(PanelNewMonster::kFillSeconds + 1.6);
    Click(monster->mBtnSkip);
    PanelBonus* bonus = UI().GetUI<PanelBonus>();
    ASSERT_TRUE(bonus->IsOpened());
    EXPECT_NE(bonus->mAVIBonus->mAvatar.Get(), nullptr);
    EXPECT_FALSE(bonus->mTxtDesc->mText.empty());
    StepSeconds(1.6);
    Click(bonus->mBtnSkip);
    EXPECT_TRUE(BattleReloaded());
    // Asked of the new UI root: the win, monster and bonus variables above belong to the scene
    // that the last click replaced.
    EXPECT_EQ(UI().GetUI<PanelWin>()->IsOpened(), false) << "the next battle starts with its panels closed";
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty()) << Logs().Texts(LogLevel::Error)[0];
}

TEST_F(ShippedPanelsTest, EveryLabelHasItsTextInTheThreeLanguages)
{
    // Inactive objects have to be included, because the match panels stay inactive until they are
    // opened and their labels would be left out.
    const std::vector<LangText*> labels = UI().GetGameObject().GetComponentsInChildren<LangText>(true);
    // Guards the loop below, which would pass without checking anything if no label were found.
    EXPECT_GE(labels.size(), 15u);
    const LanguageConfig& texts = LanguageConfig::Instance();
    for (const LangText* label : labels)
    {
        SCOPED_TRACE(label->Key);
        const auto item = std::find_if(texts.Items.begin(), texts.Items.end(),
                                       [label](const LanguageConfig::LanguageItem& pItem)
                                       { return pItem.Key == label->Key; });
        // Fatal, because the iterator is followed right after it.
        ASSERT_NE(item, texts.Items.end());
        for (const auto language :
             {LanguageConfig::LanguageType::Chinese, LanguageConfig::LanguageType::English,
              LanguageConfig::LanguageType::Japanese})
        {
            // An entry for the language is not enough: one with an empty string counts as missing
            // too.
            EXPECT_TRUE(std::any_of(item->LangStrs.begin(), item->LangStrs.end(),
                                    [language](const LanguageConfig::LangString& pText)
                                    { return pText.LangType == language && !pText.LString.empty(); }))
                << LanguageConfig::LanguageName(language);
        }
    }
}

TEST_F(ShippedPanelsTest, TheLabelsAreLocalised)
{
    PanelLose& lose = Open<PanelLose>();
    StepFrames(1);
    const Text* retry = lose.mBtnRetry->GetGameObject().GetComponentInChildren<Text>();
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->mText, "Retry");
}

// ---- Every button a player can reach, on a 540x960 portrait screen ----

/// The button and switch references that a component describes, by field name.
class ButtonFields final : public FieldVisitor
{
public:
    // A reference under the field name it was described with. The target is a plain pointer, so it
    // holds while the scene lives, and it is null when the field is empty.
    struct Found
    {
        std::string mName;
        Object* mTarget = nullptr;
    };
    std::vector<Found> mFound;
    /// Every reference field left empty, of any type.
    std::vector<std::string> mEmpty;

    // Plain values are passed over; the references further down are what this visitor collects.
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, Vector2&) override {}
    void Field(std::string_view, Vector3&) override {}
    void Field(std::string_view, Vector4&) override {}
    void Field(std::string_view, Color&) override {}
    void Field(std::string_view, Quaternion&) override {}
    void Field(std::string_view, std::vector<int>&) override {}
    void Field(std::string_view, std::vector<float>&) override {}
    void Field(std::string_view, std::vector<std::string>&) override {}
    void Field(std::string_view, std::vector<Vector3>&) override {}
    void EnumField(std::string_view, int&, std::initializer_list<std::string_view>) override {}
    void Reference(std::string_view pName, std::shared_ptr<ObjectAnchor>& pAnchor,
                   const ReferenceKind& pKind) override
    {
        Keep(std::string(pName), pAnchor, pKind);
    }
    // Answering with the current size leaves the list at its length, so the visit reads the
    // component without changing it.
    std::size_t ReferenceListSize(std::string_view, std::size_t pCurrent) override { return pCurrent; }
    void ReferenceElement(std::string_view pName, std::size_t pIndex, std::shared_ptr<ObjectAnchor>& pAnchor,
                          const ReferenceKind& pKind) override
    {
        // List elements get their index in the name, so the second of mBtnSkins becomes
        // "mBtnSkins[1]".
        Keep(std::string(pName) + "[" + std::to_string(pIndex) + "]", pAnchor, pKind);
    }
    std::size_t RecordListSize(std::string_view, std::size_t pCurrent) override { return pCurrent; }
    void RecordElement(std::string_view, std::size_t,
                       const std::function<void(FieldVisitor&)>& pVisit) override
    {
        // The fields inside a record come back to this same visitor under their own names, without
        // the list's name or the record's index.
        pVisit(*this);
    }
    using FieldVisitor::Field;

private:
    // A reference counts as empty when it has no anchor or when the anchor's target is null. An
    // empty button reference goes into both lists: once as a field that is not set, and once as a
    // found button with no target.
    void Keep(std::string pName, const std::shared_ptr<ObjectAnchor>& pAnchor, const ReferenceKind& pKind)
    {
        if (!pAnchor || pAnchor->mTarget == nullptr)
        {
            // Copied here, since the name may be moved from just below.
            mEmpty.push_back(pName);
        }
        if (pKind.mTypeName == Button::StaticTypeName() || pKind.mTypeName == UIToggleSwap::StaticTypeName())
        {
            mFound.push_back({std::move(pName), pAnchor ? pAnchor->mTarget : nullptr});
        }
    }
};

/// The button of a described target: the button itself, or the one on a switch's object.
Button* ButtonOf(Object* pTarget)
{
    // A null target fails both casts and gives null, which the caller reports as a missing button.
    // The second cast covers a UIToggleSwap, whose button is another component on the same object.
    if (auto* button = dynamic_cast<Button*>(pTarget))
    {
        return button;
    }
    auto* component = dynamic_cast<Component*>(pTarget);
    return component != nullptr ? component->GetGameObject().GetComponent<Button>() : nullptr;
}

/// "UIRoot/PanelWin/Card/BtnAd": where an object sits, for messages.
std::string PathOf(const GameObject& pObject)
{
    std::string path = pObject.Name();
    // Walks up to the root and puts each parent's name in front, so the result reads from the root
    // down.
    for (const Transform* t = pObject.GetTransform().Parent(); t != nullptr; t = t->Parent())
    {
        path = t->GetGameObject().Name() + "/" + path;
    }
    return path;
}

/// The screen point in the middle of pButton's rectangle.
Vector2 CentreOf(const Button& pButton)
{
    // The button must have a RectTransform. An area that starts at 100 and is 200 wide has its
    // middle at 100 + 200 * 0.5 = 200.
    const Rect area = pButton.GetComponent<RectTransform>()->ScreenRect();
    return {area.mX + area.mWidth * 0.5f, area.mY + area.mHeight * 0.5f};
}

/// The portrait window the game opens by default.
constexpr Vector2 kPortrait{540.0f, 960.0f};
/// A 20:9 phone, taller than the layout's 16:9: the canvas is narrower than it was laid out for.
constexpr Vector2 kTallPhone{1080.0f, 2400.0f};
/// A phone with a notch (812:375): the top bars move down to clear it.
constexpr Vector2 kNotchPhone{1125.0f, 2436.0f};

/// One screen state a player reaches, and the described buttons that are meant to be hidden in it.
struct ScreenCase
{
    const char* mName;
    // Takes a fresh engine to the screen. Writing "class" in the parameter declares the fixture,
    // which is defined further down.
    std::function<void(class ShippedButtonsTest&)> mReach;
    std::vector<std::string> mHidden;  ///< "PanelType.mField"
    std::vector<std::string> mCovered; ///< open panels under another one that takes every touch
};

// Runs the program as a player meets it, from home through a match to the result panels. The steps
// build on each other: SkipWin calls WinMatch, which calls StartRunningMatch, which calls
// StartAtHome, so a screen case needs one call. They are public, and the stepping functions are
// made public again, because the lambdas in kScreens call them from outside the class.
class ShippedButtonsTest : public match_testing::MatchTestEngine
{
public:
    using MatchTestEngine::StepFrames;
    using MatchTestEngine::StepSeconds;

    /// The screen the program starts on.
    Vector2 mScreen = kPortrait;

    /// The program started on a fresh engine with the portrait screen, at home.
    void StartAtHome()
    {
        // Set before the program starts, so the first scene is already laid out for this screen.
        GetEngine().SetScreenSize(mScreen);
        StartProgram();
    }
    /// A match of level 1 running for two seconds.
    GameLogic& StartRunningMatch()
    {
        StartAtHome();
        GameLogic& logic = StartMatch(1);
        StepSeconds(2.0);
        return logic;
    }
    /// A won match of level 1 with its win panel's skip button shown.
    void WinMatch()
    {
        GameLogic& logic = StartRunningMatch();
        // Blue leads to the win panel; the "lost" screen passes Red in the same place.
        logic.OnWinnerOut(FortCamp::Blue);
        // Waits just past the delay, because Press expects a button that a touch can reach and the
        // skip button is hidden until then.
        StepSeconds(PanelWin::kSkipDelay + 0.1);
    }
    /// The win panel skipped, and what it leads to settled (the new-monster bar filled, skip buttons shown).
    void SkipWin()
    {
        WinMatch();
        Press(UIManager::Instance()->GetUI<PanelWin>()->mBtnSkip);
        // Covers the filling of the bar followed by the delay of the next skip button, with 0.2 s
        // to spare.
        StepSeconds(PanelNewMonster::kFillSeconds + PanelWin::kSkipDelay + 0.2);
    }
    /// Clicks pButton as the event system does, inside a frame.
    void Press(const Handle<Button>& pButton)
    {
        ASSERT_TRUE(pButton);
        Button* button = pButton.Get();
        // Click would work on a covered button too, so the ray cast first shows that a touch at
        // the middle would have found this one.
        EXPECT_EQ(EventSystem::ButtonAt(CentreOf(*button)), button);
        button->Click();
        // Gives a panel or a scene that the click asked for time to appear. The button may be gone
        // afterwards, so it is not used again.
        StepFrames(2);
    }

    /// Every active button under pRoot lies inside the screen, reacts to clicks, has a listener and is the
    /// first button a UI ray cast finds at its centre.
    static void ExpectPressable(const GameObject& pRoot)
    {
        // Inactive buttons are left out here, so a panel's hidden buttons may lie anywhere without
        // failing.
        for (Button* button : pRoot.GetComponentsInChildren<Button>())
        {
            SCOPED_TRACE(PathOf(button->GetGameObject()));
            const auto* rect = button->GetComponent<RectTransform>();
            ASSERT_NE(rect, nullptr);
            const Rect area = rect->ScreenRect();
            EXPECT_GE(area.mX, 0.0f);
            EXPECT_GE(area.mY, 0.0f);
            const Vector2 screen = Engine::Get().ScreenSize();
            EXPECT_LE(area.mX + area.mWidth, screen.x);
            EXPECT_LE(area.mY + area.mHeight, screen.y);
            // An empty rectangle could pass the four edge checks above, yet no finger could hit
            // it.
            EXPECT_GT(area.mWidth * area.mHeight, 0.0f);
            EXPECT_TRUE(button->IsInteractable());
            EXPECT_GT(button->mOnClick.ListenerCount(), 0u) << "clicking it does something";
            EXPECT_EQ(EventSystem::ButtonAt(CentreOf(*button)), button) << "covered by " << TopAt(*button);
            // The button search above looks for buttons, while this cast takes whatever UI object
            // comes first, such as a label on the button. That object must be on the UI layer as
            // well.
            const std::vector<UiHit> hits = UiRaycast::RaycastAll(CentreOf(*button));
            EXPECT_TRUE(!hits.empty() && hits.front().mGameObject->Layer() == UiLayer)
                << "a touch there counts as a touch on the UI, not on the board";
        }
    }

    /// What a touch at the middle of pButton meets first.
    static std::string TopAt(const Button& pButton)
    {
        const std::vector<UiHit> hits = UiRaycast::RaycastAll(CentreOf(pButton));
        return hits.empty() ? "nothing" : PathOf(*hits.front().mGameObject);
    }

    /// Every reference described by a component under the scene's UI root is set; the described buttons of
    /// the opened panels are shown unless pScreen names them hidden; every button shown on an opened panel
    /// is pressable, except on the panels pScreen names covered, where none is.
    static void ExpectButtonsPressable(const ScreenCase& pScreen)
    {
        const std::vector<std::string>& pHidden = pScreen.mHidden;
        UIManager& ui = *UIManager::Instance();
        // Covers closed panels and inactive objects too, so an empty reference is reported before
        // any screen opens the panel it belongs to.
        for (Component* component : ui.GetGameObject().GetComponentsInChildren<Component>(true))
        {
            ButtonFields fields;
            component->Visit(fields);
            for (const std::string& name : fields.mEmpty)
            {
                ADD_FAILURE() << PathOf(component->GetGameObject()) << " " << component->TypeName() << "."
                              << name << " is not set";
            }
        }
        for (BasePanel* panel : ui.GetGameObject().GetComponentsInChildren<BasePanel>(true))
        {
            ButtonFields fields;
            panel->Visit(fields);
            const std::string type(panel->TypeName());
            for (const ButtonFields::Found& found : fields.mFound)
            {
                // Gives names such as "PanelTopBar.mBtnSettings", the form used in the table's
                // hidden lists, so renaming a field means changing the table with it.
                const std::string name = type + "." + found.mName;
                SCOPED_TRACE(name);
                Button* button = ButtonOf(found.mTarget);
                ASSERT_NE(button, nullptr) << "set in the layout, on an object with a button";
                const bool hidden = std::find(pHidden.begin(), pHidden.end(), name) != pHidden.end();
                // The buttons of a closed panel must exist, but whether they are shown is compared
                // on opened panels, since nothing in a closed one is active.
                if (panel->IsOpened())
                {
                    // Works both ways: a button missing from the hidden list must be shown, and a
                    // listed one must really be hidden.
                    EXPECT_EQ(button->GetGameObject().ActiveInHierarchy(), !hidden);
                }
            }
        }
        // The loop above starts from the described fields; this one starts from the buttons
        // themselves, so one that no field refers to is checked as well.
        for (BasePanel* panel : ui.OpenedPanels())
        {
            const std::string type(panel->TypeName());
            SCOPED_TRACE(type);
            if (std::find(pScreen.mCovered.begin(), pScreen.mCovered.end(), type) == pScreen.mCovered.end())
            {
                ExpectPressable(panel->GetGameObject());
                continue;
            }
            for (const Button* button : panel->GetGameObject().GetComponentsInChildren<Button>())
            {
                // The touch may find another button or none at all, as long as it does not find
                // the covered one.
                EXPECT_NE(EventSystem::ButtonAt(CentreOf(*button)), button)
                    << PathOf(button->GetGameObject()) << " is reachable through the panel over it";
            }
        }
    }
};

// Each row gives a name, the way to the screen, the buttons hidden there and the panels covered
// there. The rows run on engines of their own, so each lambda starts from home and none can build
// on the row before it.
const ScreenCase kScreens[] = {
    {"home, soldier tab", [](ShippedButtonsTest& pTest) { pTest.StartAtHome(); }, {}, {}},
    {"home, fort tab",
     [](ShippedButtonsTest& pTest)
     {
         pTest.StartAtHome();
         // The tab buttons are picked by index: 1 opens the fort tab and 2 the monster tab, while
         // the soldier tab is the one shown at the start.
         pTest.Press(UIManager::Instance()->GetUI<PanelMain>()->mBtnSkins.at(1));
     },
     {},
     {}},
    {"home, monster tab",
     [](ShippedButtonsTest& pTest)
     {
         pTest.StartAtHome();
         pTest.Press(UIManager::Instance()->GetUI<PanelMain>()->mBtnSkins.at(2));
     },
     {},
     {}},
    {"home, settings",
     [](ShippedButtonsTest& pTest)
     {
         pTest.StartAtHome();
         pTest.Press(UIManager::Instance()->GetUI<PanelTopBar>()->mBtnSettings);
         ASSERT_TRUE(UIManager::Instance()->GetUI<PanelSettings>()->IsOpened());
     },
     {},
     {"PanelMain", "PanelTopBar"}},
    {"match", [](ShippedButtonsTest& pTest) { pTest.StartRunningMatch(); }, {"PanelTopBar.mBtnSettings"}, {}},
    {"match, leave question",
     [](ShippedButtonsTest& pTest)
     {
         pTest.StartRunningMatch();
         // The back key opens the leave question over the running match, which is why PanelGame is
         // listed as covered.
         Engine::Get().FindObjectOfType<BackKey>()->Press();
         pTest.StepFrames(1);
     },
     {"PanelTopBar.mBtnSettings"},
     {"PanelGame"}},
    {"won", [](ShippedButtonsTest& pTest) { pTest.WinMatch(); }, {"PanelTopBar.mBtnSettings"}, {"PanelGame"}},
    {"new monster, speed-up offered",
     [](ShippedButtonsTest& pTest) { pTest.SkipWin(); },
     {"PanelTopBar.mBtnSettings", "PanelNewMonster.mBtnObtain"},
     {"PanelGame"}},
    {"new monster, obtain offered",
     [](ShippedButtonsTest& pTest)
     {
         // One step short of full, so the win itself fills the bar: with a step of 30, 70 is
         // stored and 70 + 30 = 100. The panel then offers to obtain the monster instead of
         // speeding it up. This has to be stored before the match is won.
         testing_support::SeedPlayerRecord(
             {{"mMonsterSkinProgress", 100 - GameConfig::Instance().MonsterSkinProgressDelta}});
         pTest.SkipWin();
     },
     {"PanelTopBar.mBtnSettings", "PanelNewMonster.mBtnSpeedUp"},
     {"PanelGame"}},
    {"bonus",
     [](ShippedButtonsTest& pTest)
     {
         pTest.SkipWin();
         // Set before the new-monster panel is skipped, because the bonus is decided on the way
         // out of it; 100 makes it certain.
         GameConfig::Instance().SoldierAndFortSkinChance = 100.0f;
         pTest.Press(UIManager::Instance()->GetUI<PanelNewMonster>()->mBtnSkip);
         pTest.StepSeconds(PanelWin::kSkipDelay + 0.1);
         ASSERT_TRUE(UIManager::Instance()->GetUI<PanelBonus>()->IsOpened());
     },
     {"PanelTopBar.mBtnSettings"},
     {"PanelGame"}},
    {"lost",
     [](ShippedButtonsTest& pTest)
     {
         pTest.StartRunningMatch().OnWinnerOut(FortCamp::Red);
         pTest.StepFrames(2);
     },
     {"PanelTopBar.mBtnSettings"},
     {"PanelGame"}},
};

TEST_F(ShippedButtonsTest, EveryShownButtonOfEveryScreenIsWiredOnScreenAndUncoveredOnPortraitPhones)
{
    // Three screen sizes times eleven rows gives 33 runs, each on a fresh engine.
    for (const Vector2 size : {kPortrait, kTallPhone, kNotchPhone})
    {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        // Kept in the fixture rather than the engine, so it outlasts Rebuild and StartAtHome can
        // apply it to each new engine.
        mScreen = size;
        for (const ScreenCase& screen : kScreens)
        {
            SCOPED_TRACE(screen.mName);
            Rebuild();
            // The fresh engine needs its registrations back before the row loads a scene.
            Register();
            screen.mReach(*this);
            // A failed ASSERT inside the row or in Press leaves just that function, so the test
            // has to stop here itself before it looks at a screen that was not reached.
            ASSERT_FALSE(HasFatalFailure());
            ExpectButtonsPressable(screen);
            EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty()) << Logs().Texts(LogLevel::Error)[0];
        }
    }
}

/// Objects under pRoot in the order the UI is drawn: depth first, parents before children, earlier siblings
/// first.
void DrawOrder(const GameObject& pRoot, std::vector<const GameObject*>& pOut)
{
    // The parent goes in before its children, so a later place in the list means drawn on top. A
    // root with children A and B, where A has a child C, gives root, A, C, B.
    pOut.push_back(&pRoot);
    for (const Transform* child : pRoot.GetTransform().Children())
    {
        DrawOrder(child->GetGameObject(), pOut);
    }
}

TEST_F(ShippedButtonsTest, TheTipOfAFailedAdShowsOverThePanelThatAskedForIt)
{
    GetEngine().SetScreenSize(kPortrait);
    WinMatch();
    // Forced after the program has started and before the click, so the video that this button
    // asks for is the one that fails.
    LocalAdNetwork::Instance().ForceDisplayFailure(true);
    Press(UIManager::Instance()->GetUI<PanelWin>()->mBtnAd);
    // Enough for the failure to come back, and short of the 2.5 s after which the tip closes
    // again.
    StepSeconds(0.5);
    const PanelTips* tips = UIManager::Instance()->GetUI<PanelTips>();
    ASSERT_TRUE(tips->IsOpened());
    EXPECT_EQ(tips->mTxtTips->mText, LanguageConfig::Instance().GetText("AdsNotReady"));
    std::vector<const GameObject*> order;
    DrawOrder(UIManager::Instance()->GetGameObject(), order);
    // The place in the drawing order as a number, so two objects can be compared; the larger one
    // is drawn later.
    const auto at = [&order](const GameObject& pObject)
    { return std::find(order.begin(), order.end(), &pObject) - order.begin(); };
    const GameObject& win = UIManager::Instance()->GetUI<PanelWin>()->GetGameObject();
    // Each shown graphic is compared, not just the panel's root, since a single one drawn later
    // could hide the text.
    for (const Graphic* graphic : win.GetComponentsInChildren<Graphic>())
    {
        SCOPED_TRACE(PathOf(graphic->GetGameObject()));
        EXPECT_GT(at(tips->mTxtTips->GetGameObject()), at(graphic->GetGameObject())) << "drawn over the tip";
    }
}

TEST_F(ShippedButtonsTest, InARunningMatchOnlyTheHomeButtonKeepsTouchesFromTheBoard)
{
    StartRunningMatch();
    const Button* home = UIManager::Instance()->GetUI<PanelGame>()->mBtnHome.Get();
    ASSERT_NE(home, nullptr);
    int onHome = 0;
    // Samples the screen every 10 pixels from 5, which makes 54 columns and 96 rows, or 5184
    // points.
    for (float y = 5.0f; y < kPortrait.y; y += 10.0f)
    {
        for (float x = 5.0f; x < kPortrait.x; x += 10.0f)
        {
            const std::vector<UiHit> hits = UiRaycast::RaycastAll({x, y});
            // No UI object at this point means that the touch goes through to the board, as
            // wanted.
            if (hits.empty())
            {
                continue;
            }
            SCOPED_TRACE(PathOf(*hits.front().mGameObject));
            EXPECT_EQ(EventSystem::ButtonAt({x, y}), home) << "at " << x << ", " << y;
            ++onHome;
        }
    }
    // Without this the test would also pass if the home button caught no touch at all.
    EXPECT_GT(onHome, 0);
}

TEST_F(ShippedButtonsTest, AMouseClickOnThePlayButtonStartsTheMatch)
{
    // Frames 0-961 start the program at home; the click comes after, at the button's middle.
    constexpr Vector2 kPlay{270.0f, 65.0f};
    // The input is scripted by frame number, pressed in frame 1000 and released in frame 1003, and
    // it is put in place before anything is registered or loaded.
    UseInput(ScriptedInput().Press(1000, kPlay).Release(1003, kPlay));
    Register();
    StartAtHome();
    // If the start took longer than this, the press would fall into it and miss the play button.
    ASSERT_LT(Time::FrameCount(), 1000);
    const Button& play = *UIManager::Instance()->GetUI<PanelMain>()->mBtnPlay;
    // The script needs the point before the layout exists, so it is fixed above and compared with
    // the real middle here. A moved button then fails on this line and not just on the scene
    // index.
    EXPECT_EQ(CentreOf(play), kPlay);
    // Steps up to frame 1010 whatever the start took: from frame 962 that is 48 frames, seven of
    // them after the release.
    StepFrames(1010 - Time::FrameCount());
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), GameManager::kBattleScene);
}

TEST_F(ShippedButtonsTest, TheUserAgreementScreensButtonsAreWiredOnScreenAndUncovered)
{
    GetEngine().SetScreenSize(kPortrait);
    ASSERT_TRUE(GetEngine().LoadScene(0));
    StepFrames(2);
    auto* agreement = Engine::Get().FindObjectOfType<UserAgreementPanel>();
    ASSERT_NE(agreement, nullptr);
    // The button handles of the agreement, quit and age views live in this shared object, filled
    // while the scene runs, so it is read after the two frames.
    UserAgreementPanel::Shared& shared = UserAgreementPanel::Current();
    for (const Handle<Button>* button :
         {&shared.agreementview_okbtn, &shared.agreementview_cancelbtn, &shared.agreementview_agebtn,
          &shared.agreementview_url01btn, &shared.agreementview_url02btn, &shared.quitview_okbtn,
          &shared.quitview_cancenbtn, &shared.quitview_url01btn, &shared.quitview_url02btn,
          &shared.quitview_url03btn, &shared.agetipsview_closebtn})
    {
        EXPECT_TRUE(*button);
    }
    {
        SCOPED_TRACE("agreement view");
        // Looks at active buttons alone, so the same call checks the agreement view here and the
        // quit view after the cancel button.
        ExpectPressable(agreement->GetGameObject());
    }
    Press(shared.agreementview_agebtn);
    {
        SCOPED_TRACE("age notice over the agreement view");
        // Limited to the notice itself, because the buttons of the view under it are covered and
        // would fail the touch check.
        ExpectPressable(*shared.AgeTipsView);
        EXPECT_NE(EventSystem::ButtonAt(CentreOf(*shared.agreementview_okbtn)),
                  shared.agreementview_okbtn.Get())
            << "the notice takes the touches meant for the view under it";
    }
    // The notice must close first: Press expects a touch to reach the cancel button, which the
    // open notice would catch.
    Press(shared.agetipsview_closebtn);
    Press(shared.agreementview_cancelbtn);
    {
        SCOPED_TRACE("quit view");
        ExpectPressable(agreement->GetGameObject());
    }
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty()) << Logs().Texts(LogLevel::Error)[0];
}

} // namespace

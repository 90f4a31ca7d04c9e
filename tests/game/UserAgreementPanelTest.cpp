// UserAgreementPanel on its shipped screen: the three views, the rating shown, the links opening the
// configured pages, two declines quitting, acceptance entering the game and being remembered across a
// restart, and the first start showing the agreement before the home screen.

#include "game/agreement/UserAgreementPanel.h"
#include "battle/BattleRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UiKitRegistration.h"
#include "game/GameRegistration.h"
#include "game/flow/GameManager.h"
#include "publisher/PublisherRegistration.h"
#include "storage/LanguageConfig.h"
#include "storage/StorageRegistration.h"
#include "terrain/TerrainRegistration.h"
#include "tests/testing/HeadlessFixture.h"
#include "ui/UiRegistration.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

using Panel = UserAgreementPanel;

// Drives the agreement screen through its real buttons and reads the outcome from four places: the
// handles in Panel::Current(), the callback counter mEntered, the stored preference and the
// device's list of opened addresses. OpenCounting opens the screen with a callback that counts,
// Click presses a button, and Views, Screens and Flag report the state. A restart is played by
// Rebuild followed by Register, in that order, with the data folder kept between the two engines.
// The last two tests load the Init scene instead and let the program itself open the screen or
// pass it by.
constexpr const char* kAgreementUrl = "https://fake-agreement.example/terms";
constexpr const char* kPrivacyUrl = "https://fake-privacy.example/policy";

// The temporary data folder with SQLite stores lets a stored answer outlive Rebuild without
// leaking into another test, and the shipped assets provide the real screen whose objects are
// checked.
class UserAgreementPanelTest : public testing_support::HeadlessFixture
{
protected:
    UserAgreementPanelTest()
        : HeadlessFixture(
              testing_support::TestEngineOptions{.mDataFolder = testing_support::DataFolder::Temporary,
                                                 .mStores = testing_support::Stores::Sqlite,
                                                 .mAssetFolder = testing_support::kShippedAssets})
    {
    }

    void SetUp() override
    {
        // The two addresses are on disk before the base set-up runs, so the configuration is
        // already there when the engine first needs it.
        WriteDataFile("publisher.json", std::string(R"({"AGREEMENT_URL": ")") + kAgreementUrl +
                                            R"(", "PRIVACY_URL": ")" + kPrivacyUrl + R"("})");
        HeadlessFixture::SetUp();
        Register();
    }

    // Has to run again after each Rebuild, because the new engine needs the component types to
    // build the screen and the scene indices for LoadScene.
    void Register()
    {
        engine::RegisterEngineComponents();
        engine::RegisterUiKitComponents();
        RegisterTerrainComponents();
        RegisterPublisherComponents();
        RegisterUiComponents();
        RegisterBattleComponents();
        RegisterStorageComponents();
        RegisterGameComponents();
        GetEngine().RegisterScene(0, "Scenes/Init");
        GetEngine().RegisterScene(1, "Scenes/Home");
        GetEngine().RegisterScene(2, "Scenes/Battle");
    }

    /// Opens the screen with pAge; the callback counts into mEntered.
    void OpenCounting(Panel::AgeType pAge = Panel::AgeType::Age12)
    {
        Panel::Open(pAge, [this] { ++mEntered; });
    }

    static Panel::Shared& Shared() { return Panel::Current(); }
    // An empty handle counts as not shown, so the view checks can also run when no screen is open.
    static bool Shown(const Handle<GameObject>& pObject) { return pObject && pObject->ActiveInHierarchy(); }
    // A missing button fails the test here, but the ASSERT only leaves this function; the caller
    // goes on with its next statement.
    static void Click(const Handle<Button>& pButton)
    {
        ASSERT_TRUE(pButton);
        pButton->Click();
    }
    /// Which of the three views are shown: agreement, quit, age notice.
    static std::vector<bool> Views()
    {
        return {Shown(Shared().AgreementView), Shown(Shared().QuitView), Shown(Shared().AgeTipsView)};
    }
    /// Objects named "UserAgreement" among the active scene's roots.
    int Screens()
    {
        int count = 0;
        for (const GameObject* root : GetEngine().ActiveScene().RootObjects())
        {
            // A hidden screen may stay among the roots until the frame ends; leaving out objects
            // already marked for destruction counts only screens that will remain.
            count += root->Name() == Panel::kObjectName && !root->IsDestroyPending() ? 1 : 0;
        }
        return count;
    }
    // A key that was never written reads as 0, the same as not agreed.
    int Flag() { return GetEngine().GetPreferences().GetInt(Panel::kAgreeKey).value_or(0); }

    int mEntered = 0;
};

TEST_F(UserAgreementPanelTest, OpeningShowsTheAgreementViewWithTheChosenRating)
{
    struct Case
    {
        Panel::AgeType mAge;
        int mIndex; // of 8, 12, 16, 18
    };
    for (const Case c : {Case{Panel::AgeType::Age8, 0}, Case{Panel::AgeType::Age12, 1},
                         Case{Panel::AgeType::Age16, 2}, Case{Panel::AgeType::Age18, 3}})
    {
        SCOPED_TRACE(c.mIndex);
        OpenCounting(c.mAge);
        ASSERT_TRUE(Shared().userAgreementPanel);
        EXPECT_EQ(Shared().userAgreementPanel->GetGameObject().Name(), "UserAgreement");
        EXPECT_EQ(Views(), (std::vector<bool>{true, false, false}));
        // Badges and notices are listed in the order of mIndex, so position i stands for the same
        // rating in both. For Age16 the index is 2, and only badges[2] and notices[2] may be
        // active.
        const std::vector<Handle<GameObject>> badges{Shared().imageAge8, Shared().imageAge12,
                                                     Shared().imageAge16, Shared().imageAge18};
        const std::vector<Handle<GameObject>> notices{Shared().bgAgeTips8, Shared().bgAgeTips12,
                                                      Shared().bgAgeTips16, Shared().bgAgeTips18};
        for (int i = 0; i < 4; ++i)
        {
            ASSERT_TRUE(badges[i]);
            ASSERT_TRUE(notices[i]);
            EXPECT_EQ(badges[i]->ActiveSelf(), i == c.mIndex);
            EXPECT_EQ(notices[i]->ActiveSelf(), i == c.mIndex);
        }
        EXPECT_EQ(mEntered, 0);
        // The screen must be gone before the next rating is opened: a second Open on a living
        // screen keeps it, and its images would still show the old rating.
        Shared().userAgreementPanel->hide();
        StepFrames(1);
        EXPECT_EQ(Screens(), 0);
    }
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

TEST_F(UserAgreementPanelTest, DecliningTwiceQuitsWithoutEnteringOrStoring)
{
    OpenCounting();
    Click(Shared().agreementview_cancelbtn);
    EXPECT_EQ(Views(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(GetEngine().QuitRequested());
    // The first decline only switched to the quit view; it is this second one that asks the engine
    // to quit. The request leaves the screen standing, so one screen is still counted below.
    Click(Shared().quitview_cancenbtn);
    EXPECT_TRUE(GetEngine().QuitRequested());
    EXPECT_EQ(mEntered, 0);
    EXPECT_EQ(Flag(), 0);
    EXPECT_EQ(Screens(), 1);
}

TEST_F(UserAgreementPanelTest, AcceptingFromEitherViewEntersOnceStoresTheFlagAndEndsTheScreen)
{
    for (const bool fromQuitView : {false, true})
    {
        SCOPED_TRACE(fromQuitView);
        // Without this the second pass would find the flag stored by the first, and opening would
        // enter the game at once without showing a screen.
        GetEngine().GetPreferences().DeleteKey(Panel::kAgreeKey);
        mEntered = 0;
        OpenCounting();
        if (fromQuitView)
        {
            Click(Shared().agreementview_cancelbtn);
            ASSERT_EQ(Views(), (std::vector<bool>{false, true, false}));
        }
        // The handle is copied before the click because accepting empties the shared panel handle;
        // the copy still allows a second click on the same button.
        const Handle<Button> ok = fromQuitView ? Shared().quitview_okbtn : Shared().agreementview_okbtn;
        Click(ok);
        EXPECT_EQ(mEntered, 1);
        EXPECT_EQ(Flag(), 1);
        EXPECT_FALSE(Shared().userAgreementPanel);
        Click(ok); // the same frame, before the screen is gone: nothing runs twice
        EXPECT_EQ(mEntered, 1);
        StepFrames(1);
        EXPECT_EQ(Screens(), 0);
        EXPECT_FALSE(GetEngine().QuitRequested());
    }
}

TEST_F(UserAgreementPanelTest, AcceptanceIsRememberedAcrossARestartAndNothingIsLoadedThen)
{
    OpenCounting();
    Click(Shared().agreementview_okbtn);
    Rebuild();
    Register();
    // The fixture outlives the rebuilt engine, so the count of 1 from the first acceptance has to
    // be cleared by hand.
    mEntered = 0;
    // Taken after the restart and before opening, so an equal count afterwards proves that a
    // remembered acceptance loads no resource, not even the screen.
    const int loads = GetEngine().GetResources().LoadCount();
    OpenCounting();
    EXPECT_EQ(mEntered, 1) << "run during the call";
    EXPECT_EQ(GetEngine().GetResources().LoadCount(), loads);
    EXPECT_FALSE(Shared().userAgreementPanel);
    EXPECT_EQ(Screens(), 0);
}

// Only one decline is made, leaving the quit view open at the restart. The new run must begin at
// the agreement view again, with neither the answer nor the view carried over.
TEST_F(UserAgreementPanelTest, DecliningIsNotRememberedAcrossARestart)
{
    OpenCounting();
    Click(Shared().agreementview_cancelbtn);
    Rebuild();
    Register();
    OpenCounting();
    EXPECT_EQ(mEntered, 0);
    EXPECT_EQ(Views(), (std::vector<bool>{true, false, false}));
}

TEST_F(UserAgreementPanelTest, EachViewShowsOneLinkPerPageNamedForThePageItOpens)
{
    using Lang = LanguageConfig::LanguageType;
    for (const Lang language : {Lang::Chinese, Lang::English, Lang::Japanese})
    {
        SCOPED_TRACE(LanguageConfig::LanguageName(language));
        LanguageConfig::SetLanguageOverride(language);
        const std::vector<std::pair<std::string, std::string>> expected{
            {LanguageConfig::Instance().GetText("UserAgreement"), kAgreementUrl},
            {LanguageConfig::Instance().GetText("PrivacyPolicy"), kPrivacyUrl}};
        // If both texts were the same, for instance through a missing translation, a label on the
        // wrong link could not be told from the right one.
        ASSERT_NE(expected[0].first, expected[1].first);
        OpenCounting();
        StepFrames(1);
        // Pointers to the shared handles are used, so each pass reads the view's handle as it is
        // then; the agreement view comes first because it is the one shown after opening.
        for (const Handle<GameObject>* view : {&Shared().AgreementView, &Shared().QuitView})
        {
            ASSERT_TRUE(*view);
            SCOPED_TRACE((*view)->Name());
            // The links shown, each with its label and the page a click on it opens.
            std::vector<std::pair<std::string, std::string>> links;
            for (Transform* child : (*view)->GetTransform().Children())
            {
                Button* button = child->GetGameObject().GetComponent<Button>();
                const Transform* label = child->Find("Txt");
                // Only children that are active, carry a button and a "Txt" label and have a name
                // starting with "Url" count as links; rfind with position 0 tests just the start
                // of the name. Other buttons, such as accept and cancel, must not be clicked here,
                // since they would change the view.
                if (button == nullptr || !child->GetGameObject().ActiveInHierarchy() ||
                    child->GetGameObject().Name().rfind("Url", 0) != 0 || label == nullptr)
                {
                    continue;
                }
                const std::size_t opened = Device().OpenedUrls().size();
                button->Click();
                // Exactly one new address per click, so that back() below is surely the page this
                // link opened and not one left from an earlier link.
                ASSERT_EQ(Device().OpenedUrls().size(), opened + 1) << child->GetGameObject().Name();
                links.emplace_back(label->GetGameObject().GetComponent<Text>()->mText,
                                   Device().OpenedUrls().back());
            }
            EXPECT_EQ(links, expected);
            // Moves on to the quit view, whose links are inactive in the hierarchy until then and
            // would be skipped by the loop's filter.
            Click(Shared().agreementview_cancelbtn);
            StepFrames(1);
        }
        Shared().userAgreementPanel->hide();
        StepFrames(1);
    }
}

TEST_F(UserAgreementPanelTest, TheLinksOpenTheConfiguredPagesThroughTheDevice)
{
    OpenCounting();
    Click(Shared().agreementview_url01btn);
    Click(Shared().agreementview_url02btn);
    Click(Shared().agreementview_cancelbtn);
    Click(Shared().quitview_url01btn);
    Click(Shared().quitview_url02btn);
    // The shipped screen hides the third link, which would repeat the privacy page; wired, it opens it.
    Shared().quitview_url03btn->GetGameObject().SetActive(true);
    Click(Shared().quitview_url03btn);
    // The order follows the clicks: two from the agreement view, then three from the quit view,
    // where the third link gives the privacy page a second time.
    EXPECT_EQ(Device().OpenedUrls(), (std::vector<std::string>{kAgreementUrl, kPrivacyUrl, kAgreementUrl,
                                                               kPrivacyUrl, kPrivacyUrl}));
    EXPECT_EQ(Views(), (std::vector<bool>{false, true, false})) << "links change no view";
    for (const std::string& line : Logs().Texts(LogLevel::Debug))
    {
        // Both configured addresses contain "fake-", so this one fragment finds either of them in
        // a log line.
        EXPECT_EQ(line.find("fake-"), std::string::npos) << "addresses are never logged: " << line;
    }
}

// The age notice is an overlay: the agreement view stays active beneath it, unlike the quit view,
// which replaces the agreement.
TEST_F(UserAgreementPanelTest, TheAgeNoticeOpensOverTheAgreementAndCloseHidesOnlyIt)
{
    OpenCounting(Panel::AgeType::Age16);
    Click(Shared().agreementview_agebtn);
    EXPECT_EQ(Views(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(Shown(Shared().bgAgeTips16));
    Click(Shared().agetipsview_closebtn);
    EXPECT_EQ(Views(), (std::vector<bool>{true, false, false}));
}

TEST_F(UserAgreementPanelTest, ASecondOpenKeepsOneScreenAndReplacesTheCallbackAndRating)
{
    OpenCounting(Panel::AgeType::Age8);
    int second = 0;
    // The callback is replaced at once, while the images wait for a view switch; that is why the
    // decline comes before the new badge is expected. Accepting afterwards must run only the
    // second callback.
    Panel::Open(Panel::AgeType::Age18, [&second] { ++second; });
    StepFrames(1);
    EXPECT_EQ(Screens(), 1);
    // The images follow the new rating only at the next view switch.
    EXPECT_TRUE(Shared().imageAge8->ActiveSelf());
    EXPECT_FALSE(Shared().imageAge18->ActiveSelf());
    Click(Shared().agreementview_cancelbtn);
    EXPECT_FALSE(Shared().imageAge8->ActiveSelf());
    EXPECT_TRUE(Shared().imageAge18->ActiveSelf());
    Click(Shared().quitview_okbtn);
    EXPECT_EQ(mEntered, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(UserAgreementPanelTest, AScreenActivatedAgainAnswersEachClickOnce)
{
    OpenCounting();
    GameObject& screen = Shared().userAgreementPanel->GetGameObject();
    screen.SetActive(false);
    screen.SetActive(true);
    // Switching the object off and on again must not add another listener; with two of them a
    // single click would be handled twice.
    EXPECT_EQ(Shared().agreementview_cancelbtn->mOnClick.ListenerCount(), 1u);
    EXPECT_EQ(Views(), (std::vector<bool>{true, false, false}));
    Click(Shared().agreementview_okbtn);
    EXPECT_EQ(mEntered, 1);
}

TEST_F(UserAgreementPanelTest, TheFirstStartShowsTheAgreementBeforeTheHomeScreen)
{
    ASSERT_TRUE(GetEngine().LoadScene(0));
    // Several frames pass so that a start which failed to wait would have time to reach the home
    // scene and be noticed.
    StepFrames(5);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), 0) << "the home screen waits for consent";
    EXPECT_EQ(Screens(), 1);
    EXPECT_EQ(Views(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(Shown(Shared().imageAge8));
    Click(Shared().agreementview_okbtn);
    StepFrames(2);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), GameManager::kHomeScene);
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());

    // The next start goes straight home.
    Rebuild();
    // No screen is opened or clicked in this second run, so reaching the home scene depends on the
    // flag stored by the click above.
    Register();
    ASSERT_TRUE(GetEngine().LoadScene(0));
    StepFrames(2);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), GameManager::kHomeScene);
}

TEST_F(UserAgreementPanelTest, AnUnattendedRunGoesHomeWithoutStoringConsent)
{
    // Set before the Init scene loads, because the start decides there whether to ask. The run
    // then goes home with the flag still 0, which keeps a later attended run from taking it for
    // consent.
    Panel::SetUnattended(true);
    ASSERT_TRUE(GetEngine().LoadScene(0));
    StepFrames(2);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), GameManager::kHomeScene);
    EXPECT_EQ(Flag(), 0);
    Rebuild();
    Register();
    // The unattended setting belongs to the engine that was just replaced; had it survived, this
    // call would have run the callback at once and counted 1.
    OpenCounting();
    EXPECT_EQ(mEntered, 0) << "a new engine asks again";
}

} // namespace

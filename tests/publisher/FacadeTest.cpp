/*
 * Drives RavloSDKManager against the simulated LocalAdNetwork and checks callbacks, pacing, tips,
 * the banner flag and event forwarding. The ad tests share a sequence: StartAds configures the
 * network and preloads, PassPacing uses up the refused first reach, then the test requests an ad,
 * steps frames and closes it by hand. Results are read from callback counters, the log and
 * RavloInterstitialTimer's startedTime, which a closed ad of either kind sets and which pacing
 * then measures from. The remaining tests look at the text sent to analytics and at the
 * PlayerDataEvents hooks that initAnalytics fills.
 */
#include "tests/publisher/FacadeTestEngine.h"

#include "engine/uikit/Canvas.h"
#include "engine/uikit/Text.h"
#include "publisher/RavloAdManager.h"
#include "publisher/RavloInterstitialTimer.h"
#include "publisher/RavloLogicManager.h"
#include "publisher/RavloSDKManager.h"
#include "publisher/RavloUtils.h"
#include "publisher/backends/LocalAdNetwork.h"
#include "storage/PlayerDataEvents.h"
#include "ui/PanelTips.h"
#include "ui/UIManager.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

using IVType = RavloSDKManager::IVType;

class FacadeTest : public facade_testing::FacadeTestEngine
{
protected:
    // Supplies the language entry that a failed rewarded video looks up by the key AdsNotReady.
    // The rewarded test compares the tip with this exact text.
    void SetUp() override
    {
        FacadeTestEngine::SetUp();
        nlohmann::json item = {{"Key", "AdsNotReady"},
                               {"LangStrs", {{{"LangType", "English"}, {"LString", "No video right now"}}}}};
        nlohmann::json languages = {
            {"IsDebug", false}, {"DebugLang", "English"}, {"DefaultLang", "English"}, {"Items", {item}}};
        Files().Add("Resources/LanguageConfig.json", languages.dump());
    }

    /// Starts the ad layer on a network whose ads stay on screen until Close(); the preload routine has
    /// asked for both kinds afterwards.
    void StartAds(bool pFill)
    {
        LocalAdNetwork& network = LocalAdNetwork::Instance();
        LocalAdNetworkConfig config = network.Config();
        config.mLoadDelaySeconds = 0.5f;
        config.mAdLengthSeconds = 2.0f;
        config.mAutoCloseSeconds = -1.0f;
        config.mFillRate = 1.0f;
        config.mDisplayFailureRate = 0.0f;
        // The settings go in before initAdsSDK, so that the first preload already uses the chosen
        // delay and fill.
        network.SetConfig(config);
        network.ForceFill(pFill);
        RavloSDKManager::Instance().initAdsSDK();
        // Leaves ample time for the preload routine and the 0.5 s load delay, so a filled ad is
        // ready when the test asks for it.
        StepSeconds(3.0f);
    }

    /// One refused reach, then enough game clock for the next IV1 reach to pass pacing.
    void PassPacing()
    {
        int refused = 0;
        RavloSDKManager::Instance().PlayInterstitialAd(
            "home", [&refused] { ++refused; }, IVType::IV1);
        // A fatal assertion in a helper returns from the helper only, so the calling test would
        // carry on after a failure here.
        ASSERT_EQ(refused, 1);
        StepSeconds(16.0f);
    }

    /// A UI root with a tip panel, so that the "AdsNotReady" tip can be seen.
    Text* AddTipPanel()
    {
        GameObject* root = GameObject::Create("UIRoot");
        root->AddComponent<Canvas>();
        root->AddComponent<UIManager>();
        GameObject* panelObject = GameObject::Create("PanelTips", root->GetTransform());
        // The panel starts inactive, so an open panel later on can only come from the code under
        // test.
        panelObject->SetActive(false);
        mTips = panelObject->AddComponent<PanelTips>();
        GameObject* textObject = GameObject::Create("TxtTips", panelObject->GetTransform());
        Text* text = textObject->AddComponent<Text>();
        mTips->mTxtTips = Handle<Text>(text);
        return text;
    }

    /// The statuses the facade logged for rewarded videos, in order.
    std::vector<std::string> StatusLines() const
    {
        std::vector<std::string> out;
        for (const LogLine& line : const_cast<FacadeTest*>(this)->Logs().Lines())
        {
            // The prefix "_status : " is 10 characters long, so the cut below turns "_status :
            // SHOW" into "SHOW".
            if (line.mText.rfind("_status : ", 0) == 0)
            {
                out.push_back(line.mText.substr(10));
            }
        }
        return out;
    }

    // Stays at 0 until an ad has been closed, which is why the tests use 0 to mean that no close
    // was recorded.
    static float StartedTime() { return RavloInterstitialTimer::Instance().startedTime; }
    // Narrowed to float like startedTime, so that both sides of a comparison are rounded the same
    // way.
    static float Now() { return static_cast<float>(Time::TimeSinceStart()); }

    PanelTips* mTips = nullptr;
};

TEST_F(FacadeTest, EveryInterstitialRequestRunsItsCallbackExactlyOnce)
{
    enum class Ending
    {
        Refused,
        FailedAtOnce,
        FailedLater,
        Closed,
    };
    struct Case
    {
        const char* mName;
        Ending mEnding;
    };
    const std::vector<Case> cases = {{"refused by pacing", Ending::Refused},
                                     {"failed at once, nothing ready", Ending::FailedAtOnce},
                                     {"failed later, display failure", Ending::FailedLater},
                                     {"closed", Ending::Closed}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Rebuild();
        // The refused case needs no ads: the first reach is turned down by pacing before an ad is
        // requested.
        if (c.mEnding != Ending::Refused)
        {
            // Without fill no ad is ever loaded, which makes the request fail inside the call
            // itself.
            StartAds(c.mEnding != Ending::FailedAtOnce);
            PassPacing();
        }
        if (c.mEnding == Ending::FailedLater)
        {
            // Set only after loading, so the ad is ready and accepted but fails when it should
            // appear. This is the ending that reports its failure after the call has returned.
            LocalAdNetwork::Instance().ForceDisplayFailure(true);
        }
        // PassPacing has already logged a refusal, and the checks below must see only lines from
        // the request under test.
        Logs().Clear();

        int runs = 0;
        // Empty until the callback runs. The check below replaces an empty value with -1, so a
        // callback that never ran cannot pass as one that saw time 0.
        std::optional<float> closeTimeSeenByCallback;
        RavloSDKManager::Instance().PlayInterstitialAd(
            "stage_end",
            [&]
            {
                ++runs;
                closeTimeSeenByCallback = StartedTime();
            },
            IVType::IV1);
        // Taken before any frame runs, to separate callbacks made inside the call from those made
        // later.
        const int runsDuringCall = runs;
        StepFrames(4);
        // HasInstance is asked first because the refused case never started the network.
        const bool displayed = LocalAdNetwork::HasInstance() && LocalAdNetwork::Instance().IsShowing();
        const int runsWhileDisplayed = runs;
        float closeTime = 0.0f;
        if (displayed)
        {
            LocalAdNetwork::Instance().Close();
            StepFrames(1); // the close is reported in the next step
            closeTime = Now();
        }
        // Gives a late second callback time to show up before the count is compared with 1.
        StepSeconds(5.0f);

        EXPECT_EQ(runs, 1);
        switch (c.mEnding)
        {
        case Ending::Refused:
            EXPECT_EQ(runsDuringCall, 1);
            EXPECT_TRUE(Logs().Contains("time too short, can't show iv"));
            EXPECT_FALSE(Logs().Contains("PlayInterstitialAd"));
            break;
        case Ending::FailedAtOnce:
            EXPECT_EQ(runsDuringCall, 1);
            EXPECT_TRUE(Logs().Contains("iv show fail"));
            break;
        case Ending::FailedLater:
            EXPECT_EQ(runsDuringCall, 0);
            EXPECT_FALSE(displayed);
            EXPECT_TRUE(Logs().Contains("iv show fail"));
            break;
        case Ending::Closed:
            EXPECT_EQ(runsDuringCall, 0);
            EXPECT_TRUE(displayed);
            EXPECT_EQ(runsWhileDisplayed, 0);
            EXPECT_TRUE(Logs().Contains("close iv"));
            break;
        }
        // The close time is recorded after a close only, and after the callback.
        EXPECT_FLOAT_EQ(closeTimeSeenByCallback.value_or(-1.0f), 0.0f);
        EXPECT_FLOAT_EQ(StartedTime(), c.mEnding == Ending::Closed ? closeTime : 0.0f);
    }
}

TEST_F(FacadeTest, AnInterstitialWithoutCallbackStillRecordsTheCloseTime)
{
    StartAds(true);
    PassPacing();
    RavloSDKManager::Instance().PlayInterstitialAd("home", nullptr, IVType::IV1);
    StepFrames(2);
    ASSERT_TRUE(LocalAdNetwork::Instance().IsShowing());
    LocalAdNetwork::Instance().Close();
    StepFrames(1);
    EXPECT_FLOAT_EQ(StartedTime(), Now());
    // Rules out a match in which both times are 0 and nothing was recorded.
    EXPECT_GT(StartedTime(), 0.0f);
}

TEST_F(FacadeTest, MaxIsNeverShown)
{
    StartAds(true);
    // Longer than the 16 s that are enough for an IV1 reach, and ads are loaded, so the refusals
    // below come from the type and not from pacing or a missing ad.
    StepSeconds(20.0f);
    int runs = 0;
    for (int request = 0; request < 3; ++request)
    {
        RavloSDKManager::Instance().PlayInterstitialAd(
            "home", [&runs] { ++runs; }, IVType::MAX);
        StepFrames(2);
        EXPECT_FALSE(LocalAdNetwork::Instance().IsShowing());
    }
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(Logs().Contains("PlayInterstitialAd"));
    // Requests of type MAX must not be counted as IV1 reaches either, so the counter is never
    // created.
    EXPECT_FALSE(GetEngine().GetPreferences().HasKey("Ravlo_IV1ReachTimes"));
}

TEST_F(FacadeTest, RewardedVideoEndings)
{
    enum class Ending
    {
        NotReady,
        WatchedToTheEnd,
        ClosedEarly,
        DisplayFailure,
    };
    struct Case
    {
        const char* mName;
        Ending mEnding;
        std::vector<std::string> mStatuses;
        bool mRewarded;
        bool mCloseRecorded;
    };
    // A displayed ad logs SHOW, then CLOSE, then SUCCESS or CANCEL; one that never appears logs
    // just FAIL. Closing early gives no reward but still records the close time, so it affects
    // interstitial pacing as a full view does.
    const std::vector<Case> cases = {
        {"not ready", Ending::NotReady, {"FAIL"}, false, false},
        {"watched to the end", Ending::WatchedToTheEnd, {"SHOW", "CLOSE", "SUCCESS"}, true, true},
        {"closed early", Ending::ClosedEarly, {"SHOW", "CLOSE", "CANCEL"}, false, true},
        {"display failure", Ending::DisplayFailure, {"FAIL"}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Rebuild();
        // Built again in each pass, because Rebuild starts over with a new engine and mTips must
        // point to the current panel.
        Text* tipText = AddTipPanel();
        StartAds(c.mEnding != Ending::NotReady);
        if (c.mEnding == Ending::DisplayFailure)
        {
            LocalAdNetwork::Instance().ForceDisplayFailure(true);
        }
        Logs().Clear();

        int successes = 0;
        int failures = 0;
        std::optional<float> closeTimeAtSuccess;
        RavloSDKManager::Instance().PlayRewardAd(
            "end_coin",
            [&]
            {
                ++successes;
                closeTimeAtSuccess = StartedTime();
            },
            [&] { ++failures; });
        // Only the case with nothing ready fails inside the call. A display failure and an early
        // close report in a later frame.
        const int failuresDuringCall = failures;
        StepFrames(2);
        float closeTime = 0.0f;
        if (LocalAdNetwork::Instance().IsShowing())
        {
            if (c.mEnding == Ending::WatchedToTheEnd)
            {
                // Exceeds the 2.0 s ad length set in StartAds, so the ad counts as watched.
                // Skipping this wait is what makes the other close an early one.
                StepSeconds(2.5f);
            }
            // Watching to the end is not enough by itself: the reward is held until the ad is
            // closed.
            EXPECT_EQ(successes, 0);
            LocalAdNetwork::Instance().Close();
            StepFrames(1);
            closeTime = Now();
        }
        StepFrames(4);

        EXPECT_TRUE(Logs().Contains("PlayRewardAd -----  adsKey:end_coin"));
        EXPECT_EQ(StatusLines(), c.mStatuses);
        EXPECT_EQ(successes, c.mRewarded ? 1 : 0);
        EXPECT_EQ(failures, c.mRewarded ? 0 : 1);
        EXPECT_EQ(failuresDuringCall, c.mEnding == Ending::NotReady ? 1 : 0);
        // The tip opens for every ending without a reward, including an ad the player closed
        // early.
        EXPECT_EQ(mTips->IsOpened(), !c.mRewarded);
        EXPECT_EQ(tipText->mText, c.mRewarded ? "" : "No video right now");
        EXPECT_EQ(Logs().Contains("RV get reward"), c.mRewarded);
        EXPECT_EQ(Logs().Contains("RV not get reward"), !c.mRewarded);
        EXPECT_FLOAT_EQ(StartedTime(), c.mCloseRecorded ? closeTime : 0.0f);
        if (c.mRewarded)
        {
            EXPECT_FLOAT_EQ(closeTimeAtSuccess.value_or(-1.0f), closeTime); // close handled before the reward
        }
    }
}

// Leaves out both the tip panel and the failure callback, so the failure path has to cope with
// neither being there.
TEST_F(FacadeTest, ARewardedFailureWithoutUiOrFailureCallbackIsHarmless)
{
    StartAds(false);
    int successes = 0;
    RavloSDKManager::Instance().PlayRewardAd("main_army", [&successes] { ++successes; });
    StepFrames(2);
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(Logs().Contains("RV not get reward"));
}

TEST_F(FacadeTest, ClosingARewardedVideoHoldsBackTheNextInterstitial)
{
    StartAds(true);
    // Without the rewarded close the next IV1 reach would be accepted, so the refusal at the end
    // must come from the newly recorded close time.
    PassPacing();
    RavloSDKManager::Instance().PlayRewardAd("end_speedup", [] {});
    StepFrames(2);
    ASSERT_TRUE(LocalAdNetwork::Instance().IsShowing());
    LocalAdNetwork::Instance().Close();
    StepFrames(2);
    int runs = 0;
    // The refusal logged by PassPacing has the same text and would satisfy the last check on its
    // own.
    Logs().Clear();
    RavloSDKManager::Instance().PlayInterstitialAd(
        "home", [&runs] { ++runs; }, IVType::IV1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Logs().Contains("time too short, can't show iv"));
}

TEST_F(FacadeTest, TheBannerSwitchOnlyLogsAndSetsTheFlag)
{
    RavloSDKManager::Instance().ShowOrHideBanner(false);
    EXPECT_FALSE(RavloAdManager::isCurrCanShowBanner());
    EXPECT_TRUE(Logs().Contains("这个场景要隐藏banner"));
    RavloSDKManager::Instance().ShowOrHideBanner(true);
    EXPECT_TRUE(RavloAdManager::isCurrCanShowBanner());
    EXPECT_TRUE(Logs().Contains("这个场景要显示banner"));
}

TEST_F(FacadeTest, EventsAreForwardedUnchanged)
{
    RavloSDKManager& sdk = RavloSDKManager::Instance();
    sdk.LogEventByUmeng("plain");
    sdk.LogEventByUmeng("one", "stage_level", "3");
    sdk.LogEventByUmeng("two", "a", "1", "b", "2");
    sdk.LogEventByUmeng("dict", {{"x", "1"}, {"y", "2"}});
    // This helper supplies the event name ad_button_show and the key ad_position; the caller gives
    // only the position.
    sdk.LogEventByUmengAdShow("end_coin");
    sdk.LogEventByTenjin("next_day_login");
    EXPECT_TRUE(Logs().Contains("Ravlo LogEventByUmeng _eventSort : plain"));
    EXPECT_TRUE(Logs().Contains("UMENG LOG _eventSort : one ->  (Key = stage_level, Value = 3 ) , "));
    EXPECT_TRUE(
        Logs().Contains("UMENG LOG _eventSort : two ->  (Key = a, Value = 1 ) ,  (Key = b, Value = 2 ) , "));
    EXPECT_TRUE(
        Logs().Contains("UMENG LOG _eventSort : dict ->  (Key = x, Value = 1 ) ,  (Key = y, Value = 2 ) , "));
    EXPECT_TRUE(Logs().Contains(
        "UMENG LOG _eventSort : ad_button_show ->  (Key = ad_position, Value = end_coin ) , "));
    EXPECT_TRUE(Logs().Contains(
        "[RavloAnalyticsManager] LogEvent, logType : Tenjin , eventName next_day_login label:"));
    // Empty parts drop the event in the analytics layer.
    Logs().Clear();
    sdk.LogEventByUmeng("one", "", "3");
    sdk.LogEventByUmengAdShow("");
    EXPECT_FALSE(Logs().Contains("UMENG LOG"));
}

TEST_F(FacadeTest, AnalyticsStartUpFillsThePlayerDataHooks)
{
    RavloSDKManager::Instance().initAnalytics();
    EXPECT_TRUE(RavloSingleton<RavloLogicManager>::HasInstance());
    PlayerDataEvents& events = PlayerDataEvents::Current();
    // Stops the test here if a hook is unset, since the calls below rely on them.
    ASSERT_TRUE(events.DelLogEventByUmeng && events.DelLogEventByTenjin && events.DelIsNewUser &&
                events.DelOnlineParam && events.DelOpenSystemReviewPop);

    // No remote values have been written yet, so this is the built-in default. Once the remote
    // file has the key, its value takes over without a restart.
    EXPECT_EQ(events.OnlineParam("NewUserPassXLevel"), "8");
    WriteRemote({{"NewUserPassXLevel", "5"}, {"SomethingElse", "x"}});
    EXPECT_EQ(events.OnlineParam("NewUserPassXLevel"), "5");
    EXPECT_EQ(events.OnlineParam("SomethingElse"), "x");
    EXPECT_EQ(events.OnlineParam("Missing"), "");
    EXPECT_EQ(events.IsNewUser(), RavloUtils::isNewUser());

    Logs().Clear();
    events.LogEventByUmeng("unlock_army", "army_name", "Knight");
    events.LogEventByTenjin("new_user_pass_level");
    EXPECT_TRUE(
        Logs().Contains("UMENG LOG _eventSort : unlock_army ->  (Key = army_name, Value = Knight ) , "));
    EXPECT_TRUE(Logs().Contains("eventName new_user_pass_level"));
}

} // namespace

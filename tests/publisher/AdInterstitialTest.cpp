/*
 * Follows an interstitial from the manager through the adapter to the network and back, checking
 * what the game's callback hears, when audio is paused and resumed, and which analytics events go
 * out. The fixture starts the manager and waits until an ad is loaded, so each test begins with
 * one ready to show. From there the tests cover a normal show, a display failure, a show with
 * nothing loaded and a player with the no-ads flag.
 */
#include "tests/publisher/AdTestEngine.h"

#include "publisher/RavloSDKAdapter.h"
#include "publisher/RavloVideoPlace.h"
#include "publisher/StaticStringsKey.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace game;

namespace
{

class AdInterstitialTest : public ad_testing::AdTestEngine
{
protected:
    void SetUp() override
    {
        AdTestEngine::SetUp();
        Manager().Init();
        // Start-up asks for the interstitial only after two game seconds, so four leave time for
        // the load as well.
        StepSeconds(4.0f);
        ASSERT_TRUE(
            Network().IsAdReady(LocalAdFormat::Interstitial, StaticStringsKey::Get("RAVLO_SDK_INTERID")));
    }
};

TEST_F(AdInterstitialTest, AShownInterstitialPausesAudioAndTellsTheGameOnlyOfItsClose)
{
    std::vector<RavloIntersitialStatus> heard;
    // Records the audio state at the moment of the callback, since a check after the step could
    // not tell whether the resume came before or after the game was told.
    std::vector<bool> pausedWhenHeard;
    Manager().ShowInterstitial(
        [&](RavloIntersitialStatus pStatus)
        {
            heard.push_back(pStatus);
            pausedWhenHeard.push_back(AudioPaused());
        },
        "stage_end");
    StepFrames(1);
    // One frame puts the ad on screen: audio is paused but the game has heard nothing, because the
    // manager does not pass on SHOW.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(AudioPaused());
    const int loadsBeforeClose = Network().LoadRequestCount(LocalAdFormat::Interstitial);
    StepSeconds(6.0f);
    EXPECT_EQ(heard, std::vector<RavloIntersitialStatus>{RavloIntersitialStatus::CLOSE});
    EXPECT_EQ(pausedWhenHeard, std::vector<bool>{false});
    EXPECT_FALSE(AudioPaused());
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Interstitial), loadsBeforeClose + 1);

    const std::vector<AnalyticsEvent> umeng = Events("Umeng");
    ASSERT_EQ(umeng.size(), 3u);
    EXPECT_EQ(umeng[0].mName, "isready_iv_success");
    EXPECT_EQ(umeng[1].mName, "iv_ad_show");
    EXPECT_EQ(umeng[1].mAttributes, (AnalyticsAttributes{{"ad_position", "stage_end"}}));
    EXPECT_EQ(umeng[2].mName, "ivrv_ad_show");
    EXPECT_TRUE(Logs().Contains("[RavloSDKAdapter]: Interstitial ad show."));
    EXPECT_LT(LogIndex("[RavloSDKAdapter]: Interstitial ad show."),
              LogIndex("[RavloSDKAdapter]: Interstitial ad close."));
}

TEST_F(AdInterstitialTest, TheAdapterReportsShowThenClose)
{
    // Used directly, the adapter reports SHOW as well; it is the manager that leaves it out.
    std::vector<RavloIntersitialStatus> heard;
    RavloSDKAdapter::Instance().ShowIntersitial([&](RavloIntersitialStatus pStatus)
                                                { heard.push_back(pStatus); });
    StepSeconds(6.0f);
    EXPECT_EQ(heard, (std::vector<RavloIntersitialStatus>{RavloIntersitialStatus::SHOW,
                                                          RavloIntersitialStatus::CLOSE}));
}

TEST_F(AdInterstitialTest, ADisplayFailureReachesTheGameBetweenTwoAudioResumes)
{
    Network().ForceDisplayFailure(true);
    // Audio is paused beforehand and the flag below starts as true, so a missing first resume or a
    // callback that never runs shows up as a failed check.
    engine::Engine::Get().GetAudio().PauseAll();
    std::vector<RavloIntersitialStatus> heard;
    bool pausedWhenHeard = true;
    Manager().ShowInterstitial(
        [&](RavloIntersitialStatus pStatus)
        {
            heard.push_back(pStatus);
            pausedWhenHeard = AudioPaused();
            engine::Engine::Get().GetAudio().PauseAll(); // the second resume must undo this
        },
        "in_game");
    const int failureLog = LogIndex("[RavloAdManager] Show Interstitial ");
    StepFrames(1);
    EXPECT_EQ(heard, std::vector<RavloIntersitialStatus>{RavloIntersitialStatus::FAIL});
    EXPECT_FALSE(pausedWhenHeard);
    EXPECT_FALSE(AudioPaused());

    const std::vector<AnalyticsEvent> umeng = Events("Umeng");
    ASSERT_FALSE(umeng.empty());
    EXPECT_EQ(umeng.back().mName, "iv_ad_show_failed");
    EXPECT_EQ(umeng.back().mAttributes, (AnalyticsAttributes{{"ad_position", "in_game"}}));
    // Both searches start at the show's own log line; otherwise the load line from SetUp could be
    // found first and the order check would mean nothing.
    const int newLoad = LogIndex("[LocalAdNetwork] loading interstitial.", failureLog);
    const int event = LogIndex("iv_ad_show_failed", failureLog);
    ASSERT_GE(newLoad, 0);
    EXPECT_LT(newLoad, event) << "the new load is asked for before the event";
}

TEST_F(AdInterstitialTest, NothingReadyFailsAtOnceAndAsksForALoad)
{
    // With fill off, the first show uses up the loaded ad and the load after it fails, which
    // leaves nothing ready for the second.
    Network().ForceFill(false);
    Manager().ShowInterstitial([](RavloIntersitialStatus) {}, "home");
    StepSeconds(6.0f);
    const int loads = Network().LoadRequestCount(LocalAdFormat::Interstitial);
    std::vector<RavloIntersitialStatus> heard;
    Manager().ShowInterstitial([&](RavloIntersitialStatus pStatus) { heard.push_back(pStatus); }, "home");
    // Checked without stepping a frame: the FAIL and the new load request both happen inside the
    // ShowInterstitial call.
    EXPECT_EQ(heard, std::vector<RavloIntersitialStatus>{RavloIntersitialStatus::FAIL});
    EXPECT_EQ(EventNames("Umeng").back(), "isready_iv_failure");
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Interstitial), loads + 1);
}

TEST_F(AdInterstitialTest, TheNoAdsFlagRefusesInterstitialsButNotVideos)
{
    GetEngine().GetPreferences().SetInt("Ravlo_HasRemoveAds", 1);
    Manager().RefreshVIPStatus();
    EXPECT_TRUE(Manager().NoAds());
    std::vector<RavloIntersitialStatus> heard;
    Manager().ShowInterstitial([&](RavloIntersitialStatus pStatus) { heard.push_back(pStatus); }, "home");
    EXPECT_EQ(heard, std::vector<RavloIntersitialStatus>{RavloIntersitialStatus::FAIL});
    EXPECT_TRUE(Logs().Contains("[RavloAdManager] VIP don't show interstitial"));
    EXPECT_TRUE(Logs().Contains("in RavloAdManager, HideBanner, _clean:True"));
    // The ad is still loaded, so the FAIL came from the flag and not from an empty slot. No event
    // is sent either, as the refusal comes before the readiness event.
    EXPECT_TRUE(Network().IsAdReady(LocalAdFormat::Interstitial, StaticStringsKey::Get("RAVLO_SDK_INTERID")));
    EXPECT_TRUE(EventNames("Umeng").empty());
    EXPECT_TRUE(Manager().ShowVideo([](RavloVideoStatus) {}, RavloVideoPlace("a", "a", "a")));
}

} // namespace

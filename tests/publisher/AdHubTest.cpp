/*
 * Tests the callback chain between the iOS ad receivers, the static listener lists of
 * RLUniversalFunc and the adapter that turns list events into results for the game. Receivers are
 * called directly with a message string, which raises a list; the handlers that RavloCallbackInit
 * put on the lists then report to the callback given last. The lists are shared static state, so
 * the tests also cover that a rebuilt engine does not keep old handlers.
 */
#include "tests/publisher/AdTestEngine.h"

#include "publisher/RLUniversalFunc.h"
#include "publisher/RLiOSAdManager.h"
#include "publisher/RavloSDKAdapter.h"

#include <string>
#include <vector>

using namespace game;

namespace
{

class AdHubTest : public ad_testing::AdTestEngine
{
};

TEST_F(AdHubTest, EachIosReceiverRaisesItsList)
{
    using Receiver = void (RLiOSAdManager::*)(const std::string&);
    // Pairs a receiver with the list it should raise. The list is held by pointer so that handlers
    // land on the real shared list and not on a copy.
    struct Case
    {
        Receiver mReceiver;
        const RLListenerList<>* mList;
    };
    const std::vector<Case> cases = {
        {&RLiOSAdManager::RLInterstitialAdLoad, &RLUniversalFunc::onSetInterstitialListener_onAdLoaded},
        {&RLiOSAdManager::RLInterstitialAdLoadFail,
         &RLUniversalFunc::onSetInterstitialListener_onAdFailedToLoad},
        {&RLiOSAdManager::RLInterstitialAdShow, &RLUniversalFunc::onSetInterstitialListener_onShowSuccess},
        {&RLiOSAdManager::RLInterstitialAdsShowFail,
         &RLUniversalFunc::onSetInterstitialListener_onShowFailed},
        {&RLiOSAdManager::RLInterstitialAdClose, &RLUniversalFunc::onSetInterstitialListener_onAdClosed},
        {&RLiOSAdManager::RLInterstitialAdClick, &RLUniversalFunc::onSetInterstitialListener_onClick},
        {&RLiOSAdManager::RLInterstitialAdsEndPlaying,
         &RLUniversalFunc::onSetInterstitialListener_onEndPlaying},
        {&RLiOSAdManager::RLInterstitialAdFailedToPlay,
         &RLUniversalFunc::onSetInterstitialListener_onFailedToPlay},
        {&RLiOSAdManager::RLInterstitialAdsStartPlayVideo,
         &RLUniversalFunc::onSetInterstitialListener_onStartPlayVideo},
        {&RLiOSAdManager::RLVideoAdLoaded, &RLUniversalFunc::onSetRewardListener_onRewardedVideoAdLoaded},
        {&RLiOSAdManager::RLVideoAdLoadFail,
         &RLUniversalFunc::onSetRewardListener_onRewardedVideoAdFailedToLoad},
        {&RLiOSAdManager::RLVideoAdPlayStart, &RLUniversalFunc::onSetRewardListener_onRewardedVideoStarted},
        {&RLiOSAdManager::RLVideoAdPlayEnd, &RLUniversalFunc::onSetRewardListener_onRewardedVideoAdEnd},
        {&RLiOSAdManager::RLVideoAdPlayFail, &RLUniversalFunc::onSetRewardListener_onRewardedVideoAdPlayFail},
        {&RLiOSAdManager::RLVideoAdPlayClicked, &RLUniversalFunc::onSetRewardListener_onRewardedVideoClickAd},
        {&RLiOSAdManager::RLVideoAdDidRewardedSuccess, &RLUniversalFunc::onSetRewardListener_onRewarded},
        {&RLiOSAdManager::RLBannerAdLoad, &RLUniversalFunc::onSetBannerListener_onAdLoaded},
        {&RLiOSAdManager::RLBannerAdLoadFail, &RLUniversalFunc::onSetBannerListener_onAdFailedToLoad},
        {&RLiOSAdManager::RLBannerAdDidShow, &RLUniversalFunc::onSetBannerListener_onShowSuccess},
        {&RLiOSAdManager::RLBannerAdDidClick, &RLUniversalFunc::onSetBannerListener_onClick},
        {&RLiOSAdManager::RLBannerAdDidClickCloseButton, &RLUniversalFunc::onSetBannerListener_onAdClosed},
        {&RLiOSAdManager::RLNativeAdLoadFail, &RLUniversalFunc::onSetNativeListener_onAdFailedToLoad},
        {&RLiOSAdManager::RLNativeAdLoaded, &RLUniversalFunc::onSetNativeListener_onAdLoaded},
        {&RLiOSAdManager::RLNativeAdDidShow, &RLUniversalFunc::onSetNativeListener_onShowSuccess},
        {&RLiOSAdManager::RLNativeAdDidClick, &RLUniversalFunc::onSetNativeListener_onClick},
        {&RLiOSAdManager::RLNativeBannerAdLoad, &RLUniversalFunc::onSetNativeBannerListener_onAdLoaded},
        {&RLiOSAdManager::RLNativeBannerAdLoadFail, &RLUniversalFunc::onSetNativeBannerListener_onAdLoadFail},
    };
    RLiOSAdManager& ios = RLiOSAdManager::Instance();
    // One counter for each case, sized up front and not resized, because the handlers keep a
    // reference to the vector and an index into it.
    std::vector<int> raised(cases.size(), 0);
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        cases[i].mList->Add([&raised, i]() { ++raised[i]; });
    }
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        (ios.*cases[i].mReceiver)("msg");
        // Compares all counters after each call, not just the one at i, so a receiver that raises
        // a wrong or an extra list fails too. After the call for i = 2 the first three counters
        // must be 1 and the rest 0; an earlier counter at 2 would mean its list was raised again.
        std::vector<int> expected(cases.size(), 0);
        for (std::size_t j = 0; j <= i; ++j)
        {
            expected[j] = 1;
        }
        EXPECT_EQ(raised, expected) << i;
    }
    // The closed event stands outside the table because its handlers take a string: the receiver's
    // message is passed on unchanged, and the adapter reads from it whether a reward was earned.
    std::vector<std::string> closed;
    RLUniversalFunc::onSetRewardListener_onRewardedVideoAdClosed.Add([&](std::string pIsReward)
                                                                     { closed.push_back(pIsReward); });
    ios.RLVideoAdPlayClosed("True");
    EXPECT_EQ(closed, std::vector<std::string>{"True"});
    EXPECT_EQ(&ios.GetGameObject().GetScene(), &GetEngine().PersistentScene());
    EXPECT_EQ(ios.GetGameObject().Name(), "AdObject");
    // RLVideoAdLoaded was raised above, yet no video counts as ready: readiness does not follow
    // from the event alone.
    EXPECT_FALSE(ios.IsReadyVideo());
}

TEST_F(AdHubTest, ListsForgetTheHandlersOfAnEarlierEngine)
{
    int heard = 0;
    RLUniversalFunc::onSetRewardListener_onRewarded.Invoke(); // raising an empty list does nothing
    RLUniversalFunc::onSetRewardListener_onRewarded.Add([&heard]() { ++heard; });
    RLUniversalFunc::onSetRewardListener_onRewarded.Invoke();
    EXPECT_EQ(heard, 1);
    // The handler captures a local of this test, so a list that kept it past the engine's life
    // could later call into a dead stack frame. Rebuild must therefore leave the list empty: heard
    // stays at 1 and the count is 0.
    Rebuild();
    RLUniversalFunc::onSetRewardListener_onRewarded.Invoke();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(RLUniversalFunc::onSetRewardListener_onRewarded.Count(), 0u);
}

TEST_F(AdHubTest, TheAdapterListensToExactlyItsListsAndReportsToTheLatestCallback)
{
    RavloSDKAdapter& adapter = RavloSDKAdapter::Instance();
    adapter.RavloCallbackInit();
    // A count of exactly 1 catches both a missing subscription and a double one, which would
    // report an event to the game twice.
    for (const RLListenerList<>* list : {&RLUniversalFunc::onSetNativeBannerListener_onAdLoaded,
                                         &RLUniversalFunc::onSetNativeBannerListener_onAdLoadFail,
                                         &RLUniversalFunc::onSetBannerListener_onAdLoaded,
                                         &RLUniversalFunc::onSetBannerListener_onAdFailedToLoad,
                                         &RLUniversalFunc::onSetNativeListener_onAdLoaded,
                                         &RLUniversalFunc::onSetNativeListener_onAdFailedToLoad,
                                         &RLUniversalFunc::onSetRewardListener_onRewardedVideoAdFailedToLoad,
                                         &RLUniversalFunc::onSetRewardListener_onRewardedVideoAdLoaded,
                                         &RLUniversalFunc::onSetRewardListener_onRewardedVideoAdPlayFail,
                                         &RLUniversalFunc::onSetRewardListener_onRewardedVideoStarted,
                                         &RLUniversalFunc::onSetInterstitialListener_onAdClosed,
                                         &RLUniversalFunc::onSetInterstitialListener_onAdFailedToLoad,
                                         &RLUniversalFunc::onSetInterstitialListener_onAdLoaded,
                                         &RLUniversalFunc::onSetInterstitialListener_onShowFailed,
                                         &RLUniversalFunc::onSetInterstitialListener_onShowSuccess})
    {
        EXPECT_EQ(list->Count(), 1u);
    }
    EXPECT_EQ(RLUniversalFunc::onSetRewardListener_onRewardedVideoAdClosed.Count(), 1u);
    // Lists the adapter leaves alone. Notably onRewarded has no handler, since the adapter decides
    // the reward from the message of the closed event.
    for (const RLListenerList<>* list : {&RLUniversalFunc::onSetRewardListener_onRewarded,
                                         &RLUniversalFunc::onSetInterstitialListener_onClick,
                                         &RLUniversalFunc::onSetSplashListener_onAdLoaded})
    {
        EXPECT_EQ(list->Count(), 0u);
    }

    std::vector<std::string> heard;
    adapter.LoadBanner([&](bool pLoaded) { heard.push_back(std::string("first:") + (pLoaded ? "1" : "0")); });
    // This second call replaces the first callback, so nothing is heard under "first:".
    adapter.LoadBanner([&](bool pLoaded)
                       { heard.push_back(std::string("second:") + (pLoaded ? "1" : "0")); });
    EXPECT_FALSE(adapter.IsReadyBanner());
    // Banner and native banner events end in the same callback, with true for a load and false for
    // a failure. The failure comes last, yet IsReadyBanner is true afterwards, so it does not take
    // back the readiness that the banner load gave.
    RLUniversalFunc::onSetBannerListener_onAdLoaded.Invoke();
    RLUniversalFunc::onSetNativeBannerListener_onAdLoadFail.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"second:1", "second:0"}));
    EXPECT_TRUE(adapter.IsReadyBanner());
    EXPECT_TRUE(Logs().Contains("[RavloSDKAdapter] onNativeBannerAdLoadFail."));

    // A closed video reports two statuses in order, CLOSE and then the outcome, which is CANCEL
    // here. The closed event is raised by hand without a started event before it, so no SHOW
    // precedes them.
    std::vector<RavloVideoStatus> video;
    adapter.ShowVideo([&](RavloVideoStatus pStatus) { video.push_back(pStatus); });
    RLiOSAdManager::Instance().RLVideoAdPlayClosed("true"); // only "True" exactly grants the reward
    EXPECT_EQ(video, (std::vector<RavloVideoStatus>{RavloVideoStatus::CLOSE, RavloVideoStatus::CANCEL}));
    EXPECT_TRUE(Logs().Contains("[RavloSDKAdapter]: reward ad close, isReward : true"));
}

} // namespace

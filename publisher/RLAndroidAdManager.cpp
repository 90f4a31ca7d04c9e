/*
 * Links the ad network to the listener events in RLUniversalFunc. InitSDK subscribes to the
 * network's reports and then starts it; the load, ready and show methods pass a unit id straight
 * on. Results therefore reach the game through the events, not as return values. The one state
 * kept here is isReward, which carries an earned reward from the reward report to the closing of
 * the video. Banner and native operations do nothing.
 */
#include "publisher/RLAndroidAdManager.h"

#include "engine/core/Handle.h"
#include "publisher/RLUniversalFunc.h"
#include "publisher/StaticStringsKey.h"
#include "publisher/backends/LocalAdNetwork.h"

#include <functional>

namespace game
{

namespace
{

using Raise = std::function<void(RLAndroidAdManager&)>;

// The SDK's receivers hold the back-end by handle: a destroyed back-end hears nothing.
void On(RLAndroidAdManager& pSelf, LocalAdFormat pFormat, LocalAdEvent pEvent, Raise pRaise)
{
    // Capturing the handle instead of a reference matters because the subscription can outlive
    // this object; Get is checked at every report. The unit id is dropped, so listeners cannot
    // tell which unit a report concerns.
    engine::Handle<RLAndroidAdManager> self(pSelf);
    LocalAdNetwork::Instance().Subscribe(pFormat, pEvent,
                                         [self, raise = std::move(pRaise)](const std::string& pAdUnitId)
                                         {
                                             (void)pAdUnitId;
                                             if (RLAndroidAdManager* target = self.Get())
                                             {
                                                 raise(*target);
                                             }
                                         });
}

} // namespace

// Neither argument is used: the network's key comes from the publisher settings. All receivers are
// connected before Initialize, so a report raised during start-up already finds them.
void RLAndroidAdManager::InitSDK(const std::string& appID, const std::string& appKey)
{
    (void)appID;
    (void)appKey;
    using F = LocalAdFormat;
    using E = LocalAdEvent;
    On(*this, F::Interstitial, E::Loaded,
       [](RLAndroidAdManager&) { RLUniversalFunc::onSetInterstitialListener_onAdLoaded.Invoke(); });
    On(*this, F::Interstitial, E::LoadFailed,
       [](RLAndroidAdManager&) { RLUniversalFunc::onSetInterstitialListener_onAdFailedToLoad.Invoke(); });
    On(*this, F::Interstitial, E::DisplayFailed,
       [](RLAndroidAdManager&)
       {
           // One failed display raises two events, show failed first and then failed to play, so a
           // listener connected to both hears it twice.
           RLUniversalFunc::onSetInterstitialListener_onShowFailed.Invoke();
           RLUniversalFunc::onSetInterstitialListener_onFailedToPlay.Invoke();
       });
    On(*this, F::Interstitial, E::Hidden,
       [](RLAndroidAdManager&) { RLUniversalFunc::onSetInterstitialListener_onAdClosed.Invoke(); });
    On(*this, F::Interstitial, E::Displayed,
       [](RLAndroidAdManager&) { RLUniversalFunc::onSetInterstitialListener_onShowSuccess.Invoke(); });
    On(*this, F::Rewarded, E::Loaded,
       [](RLAndroidAdManager&) { RLUniversalFunc::onSetRewardListener_onRewardedVideoAdLoaded.Invoke(); });
    On(*this, F::Rewarded, E::LoadFailed,
       [](RLAndroidAdManager&)
       { RLUniversalFunc::onSetRewardListener_onRewardedVideoAdFailedToLoad.Invoke(); });
    On(*this, F::Rewarded, E::DisplayFailed,
       [](RLAndroidAdManager&) { RLUniversalFunc::onSetRewardListener_onRewardedVideoAdPlayFail.Invoke(); });
    On(*this, F::Rewarded, E::Displayed,
       [](RLAndroidAdManager&) { RLUniversalFunc::onSetRewardListener_onRewardedVideoStarted.Invoke(); });
    // Clicks are forwarded for rewarded videos only; no interstitial receiver is connected for
    // them.
    On(*this, F::Rewarded, E::Clicked,
       [](RLAndroidAdManager&) { RLUniversalFunc::onSetRewardListener_onRewardedVideoClickAd.Invoke(); });
    On(*this, F::Rewarded, E::Hidden,
       [](RLAndroidAdManager& pManager)
       {
           // Closing is where the reward is settled. The listeners get "True" if a reward report
           // came before this one, otherwise "False". The flag is copied before the call and reset
           // after it, so that one reward does not carry over to the next video.
           const std::string granted = pManager.isReward;
           RLUniversalFunc::onSetRewardListener_onRewardedVideoAdClosed.Invoke(granted);
           pManager.isReward = "False";
       });
    // Nothing is raised yet; the game hears of the reward only when the video is hidden. The
    // reward report must therefore come before the hidden report of the same show.
    On(*this, F::Rewarded, E::RewardReceived,
       [](RLAndroidAdManager& pManager) { pManager.isReward = "True"; });

    LocalAdNetwork& network = LocalAdNetwork::Instance();
    // The key must be set before Initialize, which starts the network with it.
    network.SetSdkKey(StaticStringsKey::Get("MEDIATION_SDK_KEY"));
    network.Initialize();
}

// The outcome arrives later through the Loaded or LoadFailed receiver connected in InitSDK, so
// InitSDK has to run first for the game to hear it.
void RLAndroidAdManager::Loadinterstitial(const std::string& unitId)
{
    LocalAdNetwork::Instance().LoadAd(LocalAdFormat::Interstitial, unitId);
}

bool RLAndroidAdManager::IsReadyinterstitial(const std::string& unitId)
{
    return LocalAdNetwork::Instance().IsAdReady(LocalAdFormat::Interstitial, unitId);
}

void RLAndroidAdManager::Showinterstitial(const std::string& unitId)
{
    LocalAdNetwork::Instance().ShowAd(LocalAdFormat::Interstitial, unitId);
}

void RLAndroidAdManager::LoadVideo(const std::string& unitId)
{
    LocalAdNetwork::Instance().LoadAd(LocalAdFormat::Rewarded, unitId);
}

bool RLAndroidAdManager::IsReadyVideo(const std::string& unitId)
{
    return LocalAdNetwork::Instance().IsAdReady(LocalAdFormat::Rewarded, unitId);
}

// A show is answered by the Displayed or DisplayFailed receiver, and the reward is passed on at
// Hidden.
void RLAndroidAdManager::ShowVideo(const std::string& unitId)
{
    LocalAdNetwork::Instance().ShowAd(LocalAdFormat::Rewarded, unitId);
}

// Raises no event, so code waiting for a banner result hears nothing from here.
void RLAndroidAdManager::LoadBannerWithUnitId(const std::string& unitId)
{
    (void)unitId;
}

bool RLAndroidAdManager::IsReadyBannerWithUnitId(const std::string& unitId)
{
    (void)unitId;
    // Always false, which keeps callers that check readiness from showing a banner.
    return false;
}

void RLAndroidAdManager::ShowBannerWithUnitId(const std::string& unitId)
{
    (void)unitId;
}

void RLAndroidAdManager::HideBanner() {}

void RLAndroidAdManager::RemoveBanner() {}

void RLAndroidAdManager::LoadNative(const std::string& unitId, float width, float height)
{
    (void)unitId;
    (void)width;
    (void)height;
}

bool RLAndroidAdManager::IsReadNative()
{
    // Always false, matching LoadNative, which loads nothing.
    return false;
}

void RLAndroidAdManager::ShowNative(float x, float y, float width, float height, const std::string& unitId)
{
    (void)x;
    (void)y;
    (void)width;
    (void)height;
    (void)unitId;
}

void RLAndroidAdManager::RemoveNative() {}

} // namespace game

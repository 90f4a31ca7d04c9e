/*
 * Links the game's ad requests to the Android back-end and carries the results back. A load or
 * show request stores its callback; interstitial and video requests then ask the back-end. When a
 * hub list is raised, the handler bound to it runs and Send passes the outcome to whichever
 * callback is stored at that moment. There is one slot per kind, so a newer request takes over
 * reports still due to an earlier one. Init has to run before hub reports can reach the adapter,
 * because it adds the handlers.
 */
#include "publisher/RavloSDKAdapter.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "publisher/RLAndroidAdManager.h"
#include "publisher/RLUniversalFunc.h"
#include "publisher/StaticStringsKey.h"

#include <utility>

namespace game
{

using namespace engine;

namespace
{

/// The engine-owned adapter; shared so that callbacks can hold it weakly.
struct AdapterSlot
{
    // Null until Instance() fills it. Shared ownership is also what shared_from_this in
    // RavloCallbackInit relies on: an adapter not owned by a shared_ptr would make that call throw
    // std::bad_weak_ptr.
    std::shared_ptr<RavloSDKAdapter> mInstance;
};

// Calls a copy: the callback may store a new callback of its kind while it runs.
template <class Callback, class... Args> void Send(const Callback& pStored, Args... pArgs)
{
    // A report may come before any request has stored a callback, and calling an empty
    // std::function would throw std::bad_function_call.
    if (pStored)
    {
        // pStored refers to the adapter's own member. Without the copy, a LoadVideo made inside
        // the video load callback would assign to that member and destroy the closure still being
        // executed.
        const Callback callback = pStored;
        callback(pArgs...);
    }
}

// Hub handlers hold the adapter weakly: an adapter replaced for a new engine is never called.
template <class... Args>
std::function<void(Args...)> Bind(const std::shared_ptr<RavloSDKAdapter>& pSelf,
                                  void (RavloSDKAdapter::*pMethod)(Args...))
{
    // A shared_ptr captured here would keep the adapter alive for as long as the hub keeps the
    // handler.
    std::weak_ptr<RavloSDKAdapter> weak = pSelf;
    return [weak, pMethod](Args... pArgs)
    {
        // The locked pointer is held for the whole call, so the adapter cannot be destroyed
        // halfway through its own handler.
        if (const std::shared_ptr<RavloSDKAdapter> self = weak.lock())
        {
            ((*self).*pMethod)(pArgs...);
        }
    };
}

} // namespace

RavloSDKAdapter& RavloSDKAdapter::Instance()
{
    // Bound by reference so that the assignment below fills the engine's slot and not a local
    // copy.
    std::shared_ptr<RavloSDKAdapter>& instance = Engine::Get().State<AdapterSlot>().mInstance;
    if (!instance)
    {
        instance = std::make_shared<RavloSDKAdapter>();
    }
    return *instance;
}

void RavloSDKAdapter::Init()
{
    Debug::Log("[RavloSDKAdapter] init android");
    // Handlers are added before InitSDK so that a report raised during start-up already finds
    // them.
    RavloCallbackInit();
    RLAndroidAdManager::Instance().InitSDK(StaticStringsKey::Get("RAVLO_SDK_APPID"),
                                           StaticStringsKey::Get("RAVLO_SDK_APPKEY"));
}

// Bind wraps each method in a new std::function, and those cannot be compared for equality, so a
// repeated call adds a second set of handlers. The plain banner and native banner lists get
// separate handlers that both report to the banner load callback.
void RavloSDKAdapter::RavloCallbackInit()
{
    const std::shared_ptr<RavloSDKAdapter> self = shared_from_this();
    RLUniversalFunc::onSetNativeBannerListener_onAdLoaded.Add(
        Bind(self, &RavloSDKAdapter::onNativeBannerAdLoaded));
    RLUniversalFunc::onSetNativeBannerListener_onAdLoadFail.Add(
        Bind(self, &RavloSDKAdapter::onNativeBannerAdLoadFail));
    RLUniversalFunc::onSetBannerListener_onAdLoaded.Add(Bind(self, &RavloSDKAdapter::onBannerAdLoad));
    RLUniversalFunc::onSetBannerListener_onAdFailedToLoad.Add(
        Bind(self, &RavloSDKAdapter::onBannerAdLoadFail));
    RLUniversalFunc::onSetNativeListener_onAdLoaded.Add(Bind(self, &RavloSDKAdapter::onNativeAdLoaded));
    RLUniversalFunc::onSetNativeListener_onAdFailedToLoad.Add(
        Bind(self, &RavloSDKAdapter::onNativeAdLoadFail));
    // The one handler here that takes an argument; Bind deduces the parameter list from the method
    // pointer, so it must match what the hub list passes.
    RLUniversalFunc::onSetRewardListener_onRewardedVideoAdClosed.Add(
        Bind(self, &RavloSDKAdapter::onRewardedVideoAdPlayClosed));
    RLUniversalFunc::onSetRewardListener_onRewardedVideoAdFailedToLoad.Add(
        Bind(self, &RavloSDKAdapter::onRewardedVideoAdLoadFail));
    RLUniversalFunc::onSetRewardListener_onRewardedVideoAdLoaded.Add(
        Bind(self, &RavloSDKAdapter::onRewardedVideoAdLoaded));
    RLUniversalFunc::onSetRewardListener_onRewardedVideoAdPlayFail.Add(
        Bind(self, &RavloSDKAdapter::onRewardedVideoAdPlayFail));
    RLUniversalFunc::onSetRewardListener_onRewardedVideoStarted.Add(
        Bind(self, &RavloSDKAdapter::onRewardedVideoAdPlayStart));
    RLUniversalFunc::onSetInterstitialListener_onAdClosed.Add(
        Bind(self, &RavloSDKAdapter::onInterstitialAdClose));
    RLUniversalFunc::onSetInterstitialListener_onAdFailedToLoad.Add(
        Bind(self, &RavloSDKAdapter::onInterstitialAdLoadFail));
    RLUniversalFunc::onSetInterstitialListener_onAdLoaded.Add(
        Bind(self, &RavloSDKAdapter::onInterstitialAdLoad));
    RLUniversalFunc::onSetInterstitialListener_onShowFailed.Add(
        Bind(self, &RavloSDKAdapter::onInterstitialAdFailedToShow));
    RLUniversalFunc::onSetInterstitialListener_onShowSuccess.Add(
        Bind(self, &RavloSDKAdapter::onInterstitialAdShow));
}

void RavloSDKAdapter::LoadBanner(LoadCallback _callback)
{
    // No load is requested, but the callback still gets a result if the hub raises a banner or
    // native banner list.
    m_bannerLoadCallback = std::move(_callback);
}

void RavloSDKAdapter::LoadInterstitial(LoadCallback _callback)
{
    // Stored before the back-end is asked: a result reported from inside Loadinterstitial would
    // otherwise go to the previous request's callback.
    m_intersitialLoadCallback = std::move(_callback);
    RLAndroidAdManager::Instance().Loadinterstitial(StaticStringsKey::Get("RAVLO_SDK_INTERID"));
}

void RavloSDKAdapter::LoadVideo(LoadCallback _callback)
{
    m_videoLoadCallback = std::move(_callback);
    RLAndroidAdManager::Instance().LoadVideo(StaticStringsKey::Get("RAVLO_SDK_REWARDID"));
}

void RavloSDKAdapter::LoadNative(LoadCallback _callback)
{
    Debug::Log("[RavloSDKAdapter]  LoadNative -------");
    m_nativeLoadCallback = std::move(_callback);
}

void RavloSDKAdapter::ShowVideo(VideoShowCallback _callback)
{
    // Has to precede the ShowVideo call for the same reason as in the load methods. The slot is
    // not cleared when the show ends; the callback stays until the next ShowVideo replaces it.
    m_videoShowCallback = std::move(_callback);
    RLAndroidAdManager::Instance().ShowVideo(StaticStringsKey::Get("RAVLO_SDK_REWARDID"));
}

void RavloSDKAdapter::ShowIntersitial(IntersitialShowCallback _callback)
{
    m_intersitialShowCallback = std::move(_callback);
    RLAndroidAdManager::Instance().Showinterstitial(StaticStringsKey::Get("RAVLO_SDK_INTERID"));
}

void RavloSDKAdapter::ShowBanner() {}

void RavloSDKAdapter::ShowNative(float x, float y, float width, float height)
{
    (void)x;
    (void)y;
    (void)width;
    (void)height;
}

void RavloSDKAdapter::RemoveBanner(bool _clean)
{
    Debug::Log(std::string("in RavloSDKAdapter, RemoveBanner , _clean : ") + (_clean ? "True" : "False"));
}

void RavloSDKAdapter::RemoveNative(bool _isClean)
{
    (void)_isClean;
}

bool RavloSDKAdapter::IsReadyVideo()
{
    // Uses the same unit key as LoadVideo and ShowVideo, so the answer concerns the unit that
    // would be shown.
    return RLAndroidAdManager::Instance().IsReadyVideo(StaticStringsKey::Get("RAVLO_SDK_REWARDID"));
}

bool RavloSDKAdapter::IsReadyIntersitial()
{
    return RLAndroidAdManager::Instance().IsReadyinterstitial(StaticStringsKey::Get("RAVLO_SDK_INTERID"));
}

bool RavloSDKAdapter::IsReadyBanner()
{
    // Set by the two banner load handlers; neither a failed load nor RemoveBanner resets it.
    return m_bannerLoaded;
}

bool RavloSDKAdapter::IsReadyNative()
{
    return false;
}

void RavloSDKAdapter::initSuccess()
{
    Debug::Log("[RavloSDKAdapter]: sdk init succ");
}

void RavloSDKAdapter::initFail()
{
    Debug::Log("[RavloSDKAdapter]: sdk init Fail.");
}

void RavloSDKAdapter::onInterstitialAdClick() {}

void RavloSDKAdapter::onInterstitialAdClose()
{
    Debug::Log("[RavloSDKAdapter]: Interstitial ad close.");
    Send(m_intersitialShowCallback, RavloIntersitialStatus::CLOSE);
}

void RavloSDKAdapter::onInterstitialAdEndPlayingVideo() {}

void RavloSDKAdapter::onInterstitialAdFailedToPlayVideo() {}

void RavloSDKAdapter::onInterstitialAdLoad()
{
    Send(m_intersitialLoadCallback, true);
}

void RavloSDKAdapter::onInterstitialAdLoadFail()
{
    Send(m_intersitialLoadCallback, false);
}

void RavloSDKAdapter::onInterstitialAdShow()
{
    Debug::Log("[RavloSDKAdapter]: Interstitial ad show.");
    Send(m_intersitialShowCallback, RavloIntersitialStatus::SHOW);
}

void RavloSDKAdapter::onInterstitialAdStartPlayingVideo() {}

void RavloSDKAdapter::onInterstitialAdFailedToShow()
{
    Send(m_intersitialShowCallback, RavloIntersitialStatus::FAIL);
}

void RavloSDKAdapter::onRewardedVideoAdLoaded()
{
    Send(m_videoLoadCallback, true);
}

void RavloSDKAdapter::onRewardedVideoAdLoadFail()
{
    Send(m_videoLoadCallback, false);
}

void RavloSDKAdapter::onRewardedVideoAdPlayStart()
{
    Send(m_videoShowCallback, RavloVideoStatus::SHOW);
}

void RavloSDKAdapter::onRewardedVideoAdPlayEnd() {}

// A failure is a single FAIL with no CLOSE sent from here, unlike the two-step report of a closed
// video.
void RavloSDKAdapter::onRewardedVideoAdPlayFail()
{
    Send(m_videoShowCallback, RavloVideoStatus::FAIL);
}

// One close becomes two calls: CLOSE, then the result. "True" gives CLOSE and SUCCESS; other text,
// such as "False" or an empty string, gives CLOSE and CANCEL. The comparison is case-sensitive.
void RavloSDKAdapter::onRewardedVideoAdPlayClosed(const std::string& _isReward)
{
    Debug::Log("[RavloSDKAdapter]: reward ad close, isReward : " + _isReward);
    if (!m_videoShowCallback)
    {
        return;
    }
    Send(m_videoShowCallback, RavloVideoStatus::CLOSE);
    // The closure of CLOSE may have stored a newer callback: the result goes to whichever is stored now.
    Send(m_videoShowCallback, _isReward == "True" ? RavloVideoStatus::SUCCESS : RavloVideoStatus::CANCEL);
}

void RavloSDKAdapter::onRewardedVideoAdPlayClicked() {}

void RavloSDKAdapter::onAdAutoRefresh() {}

void RavloSDKAdapter::onAdAutoRefreshFail() {}

void RavloSDKAdapter::onAdClick() {}

void RavloSDKAdapter::onAdClose() {}

void RavloSDKAdapter::onAdImpress() {}

void RavloSDKAdapter::onBannerAdLoad()
{
    Send(m_bannerLoadCallback, true);
    m_bannerLoaded = true;
}

void RavloSDKAdapter::onBannerAdLoadFail()
{
    Send(m_bannerLoadCallback, false);
}

// Shares the callback and the flag with onBannerAdLoad, so a LoadBanner caller cannot tell which
// of the two banner kinds was loaded.
void RavloSDKAdapter::onNativeBannerAdLoaded()
{
    Send(m_bannerLoadCallback, true);
    m_bannerLoaded = true;
}

void RavloSDKAdapter::onNativeBannerAdLoadFail()
{
    Debug::Log("[RavloSDKAdapter] onNativeBannerAdLoadFail.");
    Send(m_bannerLoadCallback, false);
}

void RavloSDKAdapter::onNativeBannerAdImpressed() {}

void RavloSDKAdapter::onNativeBannerAdClicked() {}

void RavloSDKAdapter::onNativeBannerAdAutoRefresh() {}

void RavloSDKAdapter::onNativeBannerAdAutoRefreshFailure() {}

void RavloSDKAdapter::onNativeBannerAdCloseButtonClicked() {}

// The result goes to the callback LoadNative stored; IsReadyNative() still answers false
// afterwards.
void RavloSDKAdapter::onNativeAdLoaded()
{
    Debug::Log("[RavloSDKAdapter] onNativeAdLoaded ----");
    Send(m_nativeLoadCallback, true);
}

void RavloSDKAdapter::onNativeAdLoadFail()
{
    Debug::Log("[RavloSDKAdapter] onNativeAdLoadFail ----");
    Send(m_nativeLoadCallback, false);
}

} // namespace game

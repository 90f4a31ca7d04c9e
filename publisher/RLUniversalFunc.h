#pragma once
/// The class-wide hub through which either ad back-end (Android or iOS) reports to the ad adapter.

#include "publisher/RLListenerList.h"

#include <string>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
class RLUniversalFunc
{
public:
    /// Banner reports, raised by the back-ends.
    static inline RLListenerList<> onSetBannerListener_onAdLoaded;
    static inline RLListenerList<> onSetBannerListener_onAdFailedToLoad;
    static inline RLListenerList<> onSetBannerListener_onShowSuccess;
    static inline RLListenerList<> onSetBannerListener_onClick;
    static inline RLListenerList<> onSetBannerListener_onAdClosed;

    /// Interstitial reports, raised by the back-ends.
    static inline RLListenerList<> onSetInterstitialListener_onAdLoaded;
    static inline RLListenerList<> onSetInterstitialListener_onAdFailedToLoad;
    static inline RLListenerList<> onSetInterstitialListener_onShowSuccess;
    static inline RLListenerList<> onSetInterstitialListener_onShowFailed;
    static inline RLListenerList<> onSetInterstitialListener_onAdClosed;
    static inline RLListenerList<> onSetInterstitialListener_onClick;
    static inline RLListenerList<> onSetIntersititalAdsEndPlaying;
    static inline RLListenerList<> onSetInterstitialListener_onFailedToPlay;
    static inline RLListenerList<> onSetInterstitialListener_onStartPlayVideo;
    static inline RLListenerList<> onSetInterstitialListener_onEndPlaying;

    /// Native ad reports, raised by the back-ends.
    static inline RLListenerList<> onSetNativeListener_onAdLoaded;
    static inline RLListenerList<> onSetNativeListener_onAdFailedToLoad;
    static inline RLListenerList<> onSetNativeListener_onClick;
    static inline RLListenerList<> onSetNativeListener_onShowSuccess;

    /// Rewarded video reports, raised by the back-ends; the close carries "True" when the reward was granted.
    static inline RLListenerList<> onSetRewardListener_onRewardedVideoAdLoaded;
    static inline RLListenerList<> onSetRewardListener_onRewardedVideoAdFailedToLoad;
    static inline RLListenerList<> onSetRewardListener_onRewardedVideoStarted;
    static inline RLListenerList<std::string> onSetRewardListener_onRewardedVideoAdClosed;
    static inline RLListenerList<> onSetRewardListener_onRewardedVideoClickAd;
    static inline RLListenerList<> onSetRewardListener_onRewardedVideoAdEnd;
    static inline RLListenerList<> onSetRewardListener_onRewardedVideoAdPlayFail;
    static inline RLListenerList<> onSetRewardListener_onRewarded;

    /// Splash reports, raised by the back-ends.
    static inline RLListenerList<> onSetSplashListener_onAdLoaded;
    static inline RLListenerList<> onSetSplashListener_onAdLoadFail;
    static inline RLListenerList<> onSetSplashListener_onAdDidShow;
    static inline RLListenerList<> onSetSplashListener_onAdDidClick;
    static inline RLListenerList<> onSetSplashListener_onAdDidClose;

    /// Native banner reports, raised by the back-ends.
    static inline RLListenerList<> onSetNativeBannerListener_onAdLoaded;
    static inline RLListenerList<> onSetNativeBannerListener_onAdLoadFail;
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

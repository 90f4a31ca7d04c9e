#pragma once
/// The hub through which either ad back-end (Android or iOS) reports to the ad adapter; its lists keep
/// their handlers in the current engine (see RLListenerList).

#include "publisher/RLListenerList.h"

#include <string>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
class RLUniversalFunc
{
public:
    /// Banner reports, raised by the back-ends.
    static inline const RLListenerList<> onSetBannerListener_onAdLoaded;
    static inline const RLListenerList<> onSetBannerListener_onAdFailedToLoad;
    static inline const RLListenerList<> onSetBannerListener_onShowSuccess;
    static inline const RLListenerList<> onSetBannerListener_onClick;
    static inline const RLListenerList<> onSetBannerListener_onAdClosed;

    /// Interstitial reports, raised by the back-ends.
    static inline const RLListenerList<> onSetInterstitialListener_onAdLoaded;
    static inline const RLListenerList<> onSetInterstitialListener_onAdFailedToLoad;
    static inline const RLListenerList<> onSetInterstitialListener_onShowSuccess;
    static inline const RLListenerList<> onSetInterstitialListener_onShowFailed;
    static inline const RLListenerList<> onSetInterstitialListener_onAdClosed;
    static inline const RLListenerList<> onSetInterstitialListener_onClick;
    static inline const RLListenerList<> onSetIntersititalAdsEndPlaying;
    static inline const RLListenerList<> onSetInterstitialListener_onFailedToPlay;
    static inline const RLListenerList<> onSetInterstitialListener_onStartPlayVideo;
    static inline const RLListenerList<> onSetInterstitialListener_onEndPlaying;

    /// Native ad reports, raised by the back-ends.
    static inline const RLListenerList<> onSetNativeListener_onAdLoaded;
    static inline const RLListenerList<> onSetNativeListener_onAdFailedToLoad;
    static inline const RLListenerList<> onSetNativeListener_onClick;
    static inline const RLListenerList<> onSetNativeListener_onShowSuccess;

    /// Rewarded video reports, raised by the back-ends; the close carries "True" when the reward was granted.
    static inline const RLListenerList<> onSetRewardListener_onRewardedVideoAdLoaded;
    static inline const RLListenerList<> onSetRewardListener_onRewardedVideoAdFailedToLoad;
    static inline const RLListenerList<> onSetRewardListener_onRewardedVideoStarted;
    static inline const RLListenerList<std::string> onSetRewardListener_onRewardedVideoAdClosed;
    static inline const RLListenerList<> onSetRewardListener_onRewardedVideoClickAd;
    static inline const RLListenerList<> onSetRewardListener_onRewardedVideoAdEnd;
    static inline const RLListenerList<> onSetRewardListener_onRewardedVideoAdPlayFail;
    static inline const RLListenerList<> onSetRewardListener_onRewarded;

    /// Splash reports, raised by the back-ends.
    static inline const RLListenerList<> onSetSplashListener_onAdLoaded;
    static inline const RLListenerList<> onSetSplashListener_onAdLoadFail;
    static inline const RLListenerList<> onSetSplashListener_onAdDidShow;
    static inline const RLListenerList<> onSetSplashListener_onAdDidClick;
    static inline const RLListenerList<> onSetSplashListener_onAdDidClose;

    /// Native banner reports, raised by the back-ends.
    static inline const RLListenerList<> onSetNativeBannerListener_onAdLoaded;
    static inline const RLListenerList<> onSetNativeBannerListener_onAdLoadFail;
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

/*
 * Turns messages from the native plug-in into raises of the RLUniversalFunc lists. The plug-in
 * calls a receiver by name with one string, and the receiver runs the handlers of one list before
 * it returns; a report raised while its list is empty is lost. Only the rewarded video close
 * passes its string on. Nothing is remembered between reports, so they reach the handlers in the
 * order the plug-in sends them, with no check that a show follows a load. The outward operations
 * start nothing and the readiness questions answer false.
 */
#include "publisher/RLiOSAdManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "publisher/RLUniversalFunc.h"

namespace game
{

RLiOSAdManager& RLiOSAdManager::Instance()
{
    // The object name is part of the contract with the plug-in, which addresses its reports to it.
    // Renaming the object would leave the receivers without reports.
    return engine::FindOrCreatePersistent<RLiOSAdManager>("AdObject");
}

void RLiOSAdManager::SetLogEnable(bool _enable)
{
    (void)_enable;
}
void RLiOSAdManager::InitSDK(const std::string& appId, const std::string& appKey)
{
    (void)appId;
    (void)appKey;
}
void RLiOSAdManager::LoadBanner(const std::string& unitId)
{
    (void)unitId;
}
void RLiOSAdManager::ShowBanner() {}
void RLiOSAdManager::RemoveBanner(bool _clean)
{
    (void)_clean;
}
void RLiOSAdManager::LoadNativeBanner(const std::string& unitId)
{
    (void)unitId;
}
void RLiOSAdManager::ShowNativeBanner() {}
void RLiOSAdManager::RemoveNativeBanner(bool _clean)
{
    (void)_clean;
}
// Raises neither the loaded nor the failed list, so a caller that waits for a report gets none
// from this call.
void RLiOSAdManager::LoadInterstitial(const std::string& unitId)
{
    (void)unitId;
}
void RLiOSAdManager::ShowInterstitial() {}
void RLiOSAdManager::LoadNative(const std::string& unitId, float width, float height)
{
    (void)unitId;
    (void)width;
    (void)height;
}
void RLiOSAdManager::ShowNative(float x, float y, float width, float height)
{
    (void)x;
    (void)y;
    (void)width;
    (void)height;
}
void RLiOSAdManager::RemoveNative(bool _clean)
{
    (void)_clean;
}
void RLiOSAdManager::LoadVideo(const std::string& unitId)
{
    (void)unitId;
}
void RLiOSAdManager::ShowVideo() {}
void RLiOSAdManager::SetBannerAlign(int _align)
{
    (void)_align;
}
void RLiOSAdManager::SetNativeBannerAlign(int _align)
{
    (void)_align;
}
void RLiOSAdManager::UpdateConversionValue(int _value)
{
    (void)_value;
}
void RLiOSAdManager::ShowReview() {}
bool RLiOSAdManager::IsReadyBanner()
{
    return false;
}
bool RLiOSAdManager::IsReadyNativeBanner()
{
    return false;
}
bool RLiOSAdManager::IsReadyInterstitial()
{
    return false;
}
bool RLiOSAdManager::IsReadyNative()
{
    return false;
}
// A constant answer: a loaded report passed on by RLVideoAdLoaded does not change it.
bool RLiOSAdManager::IsReadyVideo()
{
    return false;
}

// The method name and the single string parameter must stay as they are, because the plug-in finds
// the receiver by them; the text itself is dropped. The same holds for the receivers below.
void RLiOSAdManager::RLInterstitialAdLoad(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetInterstitialListener_onAdLoaded.Invoke();
}

void RLiOSAdManager::RLInterstitialAdLoadFail(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetInterstitialListener_onAdFailedToLoad.Invoke();
}

void RLiOSAdManager::RLInterstitialAdShow(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetInterstitialListener_onShowSuccess.Invoke();
}

void RLiOSAdManager::RLInterstitialAdsShowFail(const std::string& msg)
{
    (void)msg;
    // A failed show has a list of its own. Handlers of the load failure list do not hear it, nor
    // do those of the failed-to-play list raised by RLInterstitialAdFailedToPlay.
    RLUniversalFunc::onSetInterstitialListener_onShowFailed.Invoke();
}

void RLiOSAdManager::RLInterstitialAdClose(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetInterstitialListener_onAdClosed.Invoke();
}

void RLiOSAdManager::RLInterstitialAdClick(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetInterstitialListener_onClick.Invoke();
}

void RLiOSAdManager::RLInterstitialAdsEndPlaying(const std::string& msg)
{
    (void)msg;
    // The hub also has the similarly named onSetIntersititalAdsEndPlaying. Handlers added to that
    // list are not reached from here.
    RLUniversalFunc::onSetInterstitialListener_onEndPlaying.Invoke();
}

void RLiOSAdManager::RLInterstitialAdFailedToPlay(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetInterstitialListener_onFailedToPlay.Invoke();
}

void RLiOSAdManager::RLInterstitialAdsStartPlayVideo(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetInterstitialListener_onStartPlayVideo.Invoke();
}

void RLiOSAdManager::RLVideoAdLoaded(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetRewardListener_onRewardedVideoAdLoaded.Invoke();
}

void RLiOSAdManager::RLVideoAdLoadFail(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetRewardListener_onRewardedVideoAdFailedToLoad.Invoke();
}

void RLiOSAdManager::RLVideoAdPlayStart(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetRewardListener_onRewardedVideoStarted.Invoke();
}

void RLiOSAdManager::RLVideoAdPlayEnd(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetRewardListener_onRewardedVideoAdEnd.Invoke();
}

void RLiOSAdManager::RLVideoAdPlayFail(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetRewardListener_onRewardedVideoAdPlayFail.Invoke();
}

void RLiOSAdManager::RLVideoAdPlayClosed(const std::string& isRewardStr)
{
    // The text goes on unchanged and unchecked, so "True" arrives as "True" and an empty string as
    // an empty string. Each handler takes its own copy and has to interpret it.
    RLUniversalFunc::onSetRewardListener_onRewardedVideoAdClosed.Invoke(isRewardStr);
}

void RLiOSAdManager::RLVideoAdPlayClicked(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetRewardListener_onRewardedVideoClickAd.Invoke();
}

void RLiOSAdManager::RLVideoAdDidRewardedSuccess(const std::string& msg)
{
    (void)msg;
    // Carries no data and leaves no mark for the later close. A handler of this list and a handler
    // of the close list each learn of the reward separately, so granting it in both would pay
    // twice.
    RLUniversalFunc::onSetRewardListener_onRewarded.Invoke();
}

void RLiOSAdManager::RLBannerAdLoad(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetBannerListener_onAdLoaded.Invoke();
}

void RLiOSAdManager::RLBannerAdLoadFail(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetBannerListener_onAdFailedToLoad.Invoke();
}

void RLiOSAdManager::RLBannerAdDidShow(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetBannerListener_onShowSuccess.Invoke();
}

void RLiOSAdManager::RLBannerAdDidClick(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetBannerListener_onClick.Invoke();
}

void RLiOSAdManager::RLBannerAdDidClickCloseButton(const std::string& msg)
{
    (void)msg;
    // Only reports the tap on the close button; the banner is not removed here.
    RLUniversalFunc::onSetBannerListener_onAdClosed.Invoke();
}

void RLiOSAdManager::RLNativeAdLoadFail(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetNativeListener_onAdFailedToLoad.Invoke();
}

void RLiOSAdManager::RLNativeAdLoaded(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetNativeListener_onAdLoaded.Invoke();
}

void RLiOSAdManager::RLNativeAdDidShow(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetNativeListener_onShowSuccess.Invoke();
}

void RLiOSAdManager::RLNativeAdDidClick(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetNativeListener_onClick.Invoke();
}

void RLiOSAdManager::RLNativeBannerAdLoad(const std::string& msg)
{
    (void)msg;
    RLUniversalFunc::onSetNativeBannerListener_onAdLoaded.Invoke();
}

void RLiOSAdManager::RLNativeBannerAdLoadFail(const std::string& msg)
{
    (void)msg;
    // Native banners have their own pair of lists, apart from those of banners and of native ads,
    // so handlers of those two kinds stay silent.
    RLUniversalFunc::onSetNativeBannerListener_onAdLoadFail.Invoke();
}

} // namespace game

#pragma once
/// The iOS ad back-end: the native plug-in addresses its reports by method name to the object
/// "AdObject"; each receiver raises one hub list. Its outward operations do nothing in this program.

#include "engine/core/Component.h"

#include <string>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
class RLiOSAdManager : public engine::Component
{
    ENGINE_COMPONENT(RLiOSAdManager)

public:
    /// The one instance, made on first use on a persistent object named "AdObject".
    static RLiOSAdManager& Instance();

    /// Outward operations of the iOS plug-in; none does anything here.
    void SetLogEnable(bool _enable);
    void InitSDK(const std::string& appId, const std::string& appKey);
    void LoadBanner(const std::string& unitId);
    void ShowBanner();
    void RemoveBanner(bool _clean);
    void LoadNativeBanner(const std::string& unitId);
    void ShowNativeBanner();
    void RemoveNativeBanner(bool _clean);
    void LoadInterstitial(const std::string& unitId);
    void ShowInterstitial();
    void LoadNative(const std::string& unitId, float width, float height);
    void ShowNative(float x, float y, float width, float height);
    void RemoveNative(bool _clean);
    void LoadVideo(const std::string& unitId);
    void ShowVideo();
    void SetBannerAlign(int _align);
    void SetNativeBannerAlign(int _align);
    void UpdateConversionValue(int _value);
    void ShowReview();
    /// Readiness questions of the iOS plug-in; always false here.
    bool IsReadyBanner();
    bool IsReadyNativeBanner();
    bool IsReadyInterstitial();
    bool IsReadyNative();
    bool IsReadyVideo();

    /// Receivers of the plug-in's reports (each with one string argument); each raises its hub list.
    void RLInterstitialAdLoad(const std::string& msg);
    void RLInterstitialAdLoadFail(const std::string& msg);
    void RLInterstitialAdShow(const std::string& msg);
    void RLInterstitialAdsShowFail(const std::string& msg);
    void RLInterstitialAdClose(const std::string& msg);
    void RLInterstitialAdClick(const std::string& msg);
    void RLInterstitialAdsEndPlaying(const std::string& msg);
    void RLInterstitialAdFailedToPlay(const std::string& msg);
    void RLInterstitialAdsStartPlayVideo(const std::string& msg);
    void RLVideoAdLoaded(const std::string& msg);
    void RLVideoAdLoadFail(const std::string& msg);
    void RLVideoAdPlayStart(const std::string& msg);
    void RLVideoAdPlayEnd(const std::string& msg);
    void RLVideoAdPlayFail(const std::string& msg);
    /// Passes isRewardStr ("True" when the reward was granted) on with the close.
    void RLVideoAdPlayClosed(const std::string& isRewardStr);
    void RLVideoAdPlayClicked(const std::string& msg);
    void RLVideoAdDidRewardedSuccess(const std::string& msg);
    void RLBannerAdLoad(const std::string& msg);
    void RLBannerAdLoadFail(const std::string& msg);
    void RLBannerAdDidShow(const std::string& msg);
    void RLBannerAdDidClick(const std::string& msg);
    void RLBannerAdDidClickCloseButton(const std::string& msg);
    void RLNativeAdLoadFail(const std::string& msg);
    void RLNativeAdLoaded(const std::string& msg);
    void RLNativeAdDidShow(const std::string& msg);
    void RLNativeAdDidClick(const std::string& msg);
    void RLNativeBannerAdLoad(const std::string& msg);
    void RLNativeBannerAdLoadFail(const std::string& msg);
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

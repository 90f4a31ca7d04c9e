#pragma once
/// The mediation adapter: implements the ad interface over the Android back-end and turns the hub's
/// reports into calls of the latest stored callback of each kind.

#include "publisher/IRavloAdInterface.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
class RavloSDKAdapter final : public IRavloAdInterface, public std::enable_shared_from_this<RavloSDKAdapter>
{
public:
    /// Banner placement of the iOS back-end (not used).
    enum class RavloBannerAlign : std::int32_t
    {
        BannerCenterTopAlign = 10,
        BannerCenterBottomAlign = 34,
    };

    /// The one adapter, made on first use; an adapter made under an earlier engine is replaced.
    static RavloSDKAdapter& Instance();

    /// Called once by the ad manager: connects to the hub and starts the Android back-end.
    void Init() override;
    /// Stores _callback only (banners are off).
    void LoadBanner(LoadCallback _callback) override;
    /// Stores _callback and asks the back-end for the interstitial unit.
    void LoadInterstitial(LoadCallback _callback) override;
    /// Stores _callback and asks the back-end for the rewarded unit.
    void LoadVideo(LoadCallback _callback) override;
    /// Logs and stores _callback only (native ads are off).
    void LoadNative(LoadCallback _callback) override;
    /// Stores _callback (replacing the earlier one) and shows the rewarded unit.
    void ShowVideo(VideoShowCallback _callback) override;
    /// Stores _callback (replacing the earlier one) and shows the interstitial unit.
    void ShowIntersitial(IntersitialShowCallback _callback) override;
    /// Banners are off: does nothing.
    void ShowBanner() override;
    /// Native ads are off: does nothing.
    void ShowNative(float x, float y, float width, float height) override;
    /// Banners are off: logs only.
    void RemoveBanner(bool _clean) override;
    /// Native ads are off: does nothing.
    void RemoveNative(bool _isClean) override;
    /// The back-end's readiness of the rewarded unit.
    bool IsReadyVideo() override;
    /// The back-end's readiness of the interstitial unit.
    bool IsReadyIntersitial() override;
    /// Whether a banner load was reported.
    bool IsReadyBanner() override;
    /// Never (native ads are off).
    bool IsReadyNative() override;

    /// Called by Init: adds the adapter's report handlers to the hub's lists.
    void RavloCallbackInit();

    /// Report handlers; each runs when the hub list it is added to is raised.
    void initSuccess();
    void initFail();
    void onInterstitialAdClick();
    void onInterstitialAdClose();
    void onInterstitialAdEndPlayingVideo();
    void onInterstitialAdFailedToPlayVideo();
    void onInterstitialAdLoad();
    void onInterstitialAdLoadFail();
    void onInterstitialAdShow();
    void onInterstitialAdStartPlayingVideo();
    void onInterstitialAdFailedToShow();
    void onRewardedVideoAdLoaded();
    void onRewardedVideoAdLoadFail();
    void onRewardedVideoAdPlayStart();
    void onRewardedVideoAdPlayEnd();
    void onRewardedVideoAdPlayFail();
    void onRewardedVideoAdPlayClosed(const std::string& _isReward);
    void onRewardedVideoAdPlayClicked();
    void onAdAutoRefresh();
    void onAdAutoRefreshFail();
    void onAdClick();
    void onAdClose();
    void onAdImpress();
    void onBannerAdLoad();
    void onBannerAdLoadFail();
    void onNativeBannerAdLoaded();
    void onNativeBannerAdLoadFail();
    void onNativeBannerAdImpressed();
    void onNativeBannerAdClicked();
    void onNativeBannerAdAutoRefresh();
    void onNativeBannerAdAutoRefreshFailure();
    void onNativeBannerAdCloseButtonClicked();
    void onNativeAdLoaded();
    void onNativeAdLoadFail();

private:
    bool m_bannerHasShowed = false;
    bool m_bannerLoaded = false;
    LoadCallback m_bannerLoadCallback;
    LoadCallback m_intersitialLoadCallback;
    LoadCallback m_videoLoadCallback;
    LoadCallback m_nativeLoadCallback;
    VideoShowCallback m_videoShowCallback;
    IntersitialShowCallback m_intersitialShowCallback;
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

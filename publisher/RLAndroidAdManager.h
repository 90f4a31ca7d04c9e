#pragma once
/// The Android ad back-end: drives the mediation SDK (here the local ad network) and raises the hub's
/// lists for the SDK's events.

#include "publisher/RavloSingleton.h"

#include <string>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
class RLAndroidAdManager : public RavloSingletonComponent<RLAndroidAdManager>
{
    ENGINE_COMPONENT(RLAndroidAdManager)

public:
    /// "True" once the SDK reported the reward of the current rewarded video; "False" after its close
    /// has been passed on.
    std::string isReward = "False";

    /// Called once by the adapter: subscribes to the SDK's events, gives it the SDK key and starts it.
    /// Both arguments are ignored.
    void InitSDK(const std::string& appID, const std::string& appKey);
    /// Asks the SDK for an interstitial of unitId.
    void Loadinterstitial(const std::string& unitId);
    /// Whether the SDK holds a loaded interstitial of unitId.
    bool IsReadyinterstitial(const std::string& unitId);
    /// Shows the SDK's interstitial of unitId.
    void Showinterstitial(const std::string& unitId);
    /// Asks the SDK for a rewarded ad of unitId.
    void LoadVideo(const std::string& unitId);
    /// Whether the SDK holds a loaded rewarded ad of unitId.
    bool IsReadyVideo(const std::string& unitId);
    /// Shows the SDK's rewarded ad of unitId.
    void ShowVideo(const std::string& unitId);

    /// Banners are off: does nothing.
    void LoadBannerWithUnitId(const std::string& unitId);
    /// Banners are off: never ready.
    bool IsReadyBannerWithUnitId(const std::string& unitId);
    /// Banners are off: does nothing.
    void ShowBannerWithUnitId(const std::string& unitId);
    /// Banners are off: does nothing.
    void HideBanner();
    /// Banners are off: does nothing.
    void RemoveBanner();
    /// Native ads are off: does nothing.
    void LoadNative(const std::string& unitId, float width, float height);
    /// Native ads are off: never ready.
    bool IsReadNative();
    /// Native ads are off: does nothing.
    void ShowNative(float x, float y, float width, float height, const std::string& unitId);
    /// Native ads are off: does nothing.
    void RemoveNative();
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

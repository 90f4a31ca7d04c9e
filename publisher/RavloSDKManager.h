#pragma once
/// RavloSDKManager: the game's one door to the publisher layer. Starts analytics and ads, asks for paced
/// interstitials and for rewarded videos, and forwards analytics events unchanged.

#include "publisher/RavloSingleton.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer.
class RavloSDKManager : public RavloSingletonComponent<RavloSDKManager>
{
    ENGINE_COMPONENT(RavloSDKManager)
public:
    /// The two independently paced kinds of interstitial; MAX only counts them and is never shown.
    enum class IVType : std::int32_t
    {
        IV1 = 0,
        IV2 = 1,
        MAX = 2,
    };

    /// Called once by the init scene before initAdsSDK: creates the logic manager, starts analytics and
    /// fills the storage hooks (PlayerDataEvents).
    void initAnalytics();
    /// Called once by the init scene after initAnalytics: starts the ad manager.
    void initAdsSDK();

    /// Called at game point adPos; shows an interstitial when pacing allows. callback (may be empty) runs
    /// exactly once per request: at once when refused or failed at once, else on display failure or close.
    void PlayInterstitialAd(const std::string& adPos, std::function<void()> callback,
                            IVType _ivType = IVType::IV1);
    /// Called for reward adsKey; rewardSuccCallback runs only after a video closed with the reward granted;
    /// otherwise the "AdsNotReady" tip shows and rewardFailedCallback (may be empty) runs.
    void PlayRewardAd(const std::string& adsKey, std::function<void()> rewardSuccCallback,
                      std::function<void()> rewardFailedCallback = {});
    /// Whether an interstitial or a rewarded video is on its way or on screen: the game then leaves its
    /// input to the ad. False before the ad layer started.
    bool IsShowingAd() const;
    /// Banner switch for a scene; banners are off in this build, so it only logs and sets the flag.
    void ShowOrHideBanner(bool _canShowBanner);

    /// Forwards to RavloAnalyticsManager unchanged (it drops events with empty parts).
    void LogEventByUmeng(const std::string& _eventSort);
    /// Forwards to RavloAnalyticsManager unchanged.
    void LogEventByUmeng(const std::string& _eventSort, const std::string& _key, const std::string& _value);
    /// Forwards to RavloAnalyticsManager unchanged.
    void LogEventByUmeng(const std::string& _eventSort, const std::string& _key01,
                         const std::string& _value01, const std::string& _key02, const std::string& _value02);
    /// Forwards to RavloAnalyticsManager unchanged (attributes in order).
    void LogEventByUmeng(const std::string& _eventSort,
                         const std::vector<std::pair<std::string, std::string>>& _eventDic);
    /// Forwards to RavloAnalyticsManager unchanged.
    void LogEventByUmengAdShow(const std::string& _adShow);
    /// Sends the Tenjin event _eventName without label.
    void LogEventByTenjin(const std::string& _eventName);
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

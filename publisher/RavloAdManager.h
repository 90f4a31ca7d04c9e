#pragma once
/// Turns the facade's ad requests into loads and shows on the ad network, keeps one interstitial and one
/// rewarded video loaded, retries failed loads, reports each step to analytics, pauses audio while an ad
/// is on screen and counts the ads a first-day user watches.

#include "publisher/IRavloAdInterface.h"
#include "publisher/RavloSingleton.h"
#include "publisher/RavloVideoStatus.h"

#include <functional>
#include <memory>
#include <string>

namespace game
{

class RavloVideoPlace;
template <class Status> class AdShowContinuation;

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
class RavloAdManager : public RavloSingletonComponent<RavloAdManager>
{
    ENGINE_COMPONENT(RavloAdManager)

public:
    /// The banner flag (true until the facade's banner switch clears it), kept for the current engine;
    /// banners are off, so nothing reads it beyond the facade.
    static bool& isCurrCanShowBanner();
    /// Immediate reloads allowed after a failed load.
    static constexpr int RETRY_TIMES_COUNT = 3;

    /// Called once by the facade at start-up; a second call only re-applies the debug-log switch.
    void Init();
    /// Shows an interstitial at game point _extraParam; callback hears FAIL at once, or CLOSE after a show,
    /// or FAIL when the manager is destroyed before the show ended.
    void ShowInterstitial(std::function<void(RavloIntersitialStatus)> callback,
                          const std::string& _extraParam);
    /// Shows a rewarded video; true when one was asked to show, false (after FAIL to _callback) otherwise. A
    /// show under way when the manager is destroyed ends for _callback as FAIL.
    bool ShowVideo(std::function<void(RavloVideoStatus)> _callback, const RavloVideoPlace& _videoPlace);

    /// Asks the network for an interstitial unless the network is unreachable; failures are retried.
    void LoadInterstitial();
    /// Asks the network for a rewarded video unless the network is unreachable; failures are retried.
    void LoadVideo();
    /// After a failed interstitial load: loads again while the retry budget lasts, else refills it.
    void ReloadInterstitial();
    /// After a failed video load: loads again while the retry budget lasts, else refills it.
    void ReloadVideo();
    /// Counts down the native retry budget (native ads are off).
    void ReloadNative();

    /// Whether an interstitial is ready now (logged).
    bool IsReadyIntersitial();
    /// Whether a rewarded video is ready now; asks for a load when not.
    bool IsReadyVideo();
    /// Whether a banner is ready now.
    bool IsReadyBanner();
    /// Whether a native ad is ready now (never, native ads are off).
    bool IsReadyNative();
    /// Whether an interstitial or a rewarded video handed to the network has not ended yet for the game
    /// (from the show request to its close or failure).
    bool IsShowingAd() const;

    /// Shows a native ad in the given frame when one is ready; false otherwise.
    bool ShowNative(float x, float y, float width, float height);
    /// Stores the first native bounds ever given; later calls change nothing.
    void SetNativeBoundsFist(float width, float height);
    /// Takes the native ad off the screen.
    void HideNative(bool _clean);
    /// Native ads are off: does nothing.
    void LoadNative();
    /// Banners are off: does nothing.
    void ShowBanner();
    /// Banners are off: logs only.
    void LoadBanner();
    /// Banners are off: does nothing.
    void ReLoadBanner();
    /// Banners are off: logs only.
    void ForceReloadBanner();
    /// Banners are off: logs only.
    void HideBanner(bool _clean);
    /// Re-reads the stored no-ads flag.
    void RefreshVIPStatus();

    /// Called at every ad display: counts it while the user's first day lasts; true once the day's
    /// total reached "NewUserAdsCount" (reporting "new_user_ads_count" the first time).
    bool IncreateVideoAndIntersitialShowCount(bool _video);
    /// Called at every ad display: marks the conversion step done for a new user.
    void CheckIn24UploadToConversionValue();

    /// Remaining immediate interstitial reloads.
    int IntersRetryTimes() const { return m_intersRetryTimes; }
    /// Remaining immediate video reloads.
    int VideoRetryTimes() const { return m_videoRetryTimes; }
    /// Remaining native reloads.
    int NativeRetryTimes() const { return m_nativeRetryTimes; }
    /// Whether the stored no-ads flag was set when last read.
    bool NoAds() const { return m_noAds; }
    /// Saved native width (0 until set).
    float NativeWidth() const { return mNativeWidth; }
    /// Saved native height (0 until set).
    float NativeHeight() const { return mNativeHeight; }

    /// Runs the preload routine's waits on the game clock.
    void Update() override;
    /// Called when the manager is destroyed: a show the adapter still holds ends for the game as FAIL.
    void OnDestroy() override;

private:
    void RunPreloadStep();

    // Banners are switched off in this build, so nothing spends this budget.
    [[maybe_unused]] int m_bannerRetryTimes = RETRY_TIMES_COUNT;
    int m_intersRetryTimes = RETRY_TIMES_COUNT;
    int m_videoRetryTimes = RETRY_TIMES_COUNT;
    int m_nativeRetryTimes = RETRY_TIMES_COUNT;
    bool m_noAds = false;
    bool m_initialized = false;
    float mNativeWidth = 0.0f;
    float mNativeHeight = 0.0f;
    IRavloAdInterface* ravloAds = nullptr; // the adapter instance; not owned
    int mPreloadStep = -1;                 // -1: routine not running
    double mPreloadWait = 0.0;             // game-clock seconds left before the next step
    // The latest show of each kind; the adapter owns them and drops one when it stores the next.
    std::weak_ptr<AdShowContinuation<RavloIntersitialStatus>> mInterstitialShow;
    std::weak_ptr<AdShowContinuation<RavloVideoStatus>> mVideoShow;
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

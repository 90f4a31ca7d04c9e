/*
 * Runs a load, show and reload cycle for interstitials and rewarded videos on top of one ad
 * adapter. Init connects the adapter and asks for a video at once and for an interstitial after a
 * pause counted by Update. A show gives the adapter a callback that turns reported statuses into
 * audio changes, analytics and first-day counting, passes the result to the game and requests the
 * next ad. A failed load goes through a reload method that spends a retry budget; a successful
 * load refills it. Init has to come first: until then the adapter pointer is null and no ad counts
 * as ready.
 */
#include "publisher/RavloAdManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "publisher/AdShowContinuation.h"
#include "publisher/AudioAdaper.h"
#include "publisher/RLiOSAdManager.h"
#include "publisher/RavloAnalyticsManager.h"
#include "publisher/RavloSDKAdapter.h"
#include "publisher/RavloUtils.h"
#include "publisher/RavloUtilsInner.h"
#include "publisher/RavloVideoPlace.h"
#include "publisher/StaticOnlineParams.h"
#include "publisher/StaticOtherConfig.h"
#include "publisher/StaticStringsEvent.h"
#include "publisher/StaticStringsPrefs.h"
#include "publisher/backends/LocalAdNetwork.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <memory>
#include <utility>

namespace game
{

namespace
{
/// The engine-owned banner flag.
struct BannerFlag
{
    bool mCanShow = true;
};
} // namespace

// Hands out the flag by reference, so an assignment by the caller changes the engine's own value
// and not a copy.
bool& RavloAdManager::isCurrCanShowBanner()
{
    return engine::Engine::Get().State<BannerFlag>().mCanShow;
}

using namespace engine;

namespace
{

// Preference key: 1 means the conversion step has already run, any other value leaves it open for
// a new user.
constexpr const char* Has24UploadToConversionValue = "Has24UploadToConversionValue";
// Pause after each preload step, counted down in Update.
constexpr double PreloadPauseSeconds = 2.0;

const char* TrueFalse(bool pValue)
{
    return pValue ? "True" : "False";
}

// Reads the leading number of a stored preference. strtof leaves end at the start of the text when
// it finds no number, so empty or non-numeric text gives 0, while "12.5abc" gives 12.5.
float ParseStoredFloat(const std::string& pText)
{
    char* end = nullptr;
    const float value = std::strtof(pText.c_str(), &end);
    return end == pText.c_str() ? 0.0f : value;
}

void LogAdEvent(const char* pName, const std::string& pPosition)
{
    RavloAnalyticsManager::Instance().LogEventByUmeng(pName, {{StaticStringsEvent::ad_position, pPosition}});
}

// Tells the interstitial continuation which statuses are a result: each one except SHOW, which
// only reports that the ad appeared.
bool IsInterstitialOutcome(RavloIntersitialStatus pStatus)
{
    return pStatus != RavloIntersitialStatus::SHOW;
}

// Tells the video continuation which statuses are a result. SHOW and CLOSE are stages on the way,
// so a closed video still waits for SUCCESS or CANCEL to say whether the reward is due.
bool IsVideoOutcome(RavloVideoStatus pStatus)
{
    return pStatus == RavloVideoStatus::FAIL || pStatus == RavloVideoStatus::SUCCESS ||
           pStatus == RavloVideoStatus::CANCEL;
}

// Only the game's callback and the log: the manager, and at teardown the scenes, may be gone already.
template <class Status> void AbandonShow(const std::shared_ptr<AdShowContinuation<Status>>& pShow)
{
    // Both OnDestroy and a late adapter answer can arrive here, and the pointer is null once a
    // show has been dropped. The IsOver test keeps a show that already has its result from being
    // ended a second time.
    if (!pShow || pShow->IsOver())
    {
        return;
    }
    Debug::Log("[RavloAdManager] gone before the ad show ended; the show ends as FAIL");
    pShow->Abandon();
}

} // namespace

void RavloAdManager::Init()
{
    // The mediation SDK's own diagnostic output stands for the platform log here.
    LocalAdNetwork::Instance().SetVerboseLogging(StaticOtherConfig::IsDebugLog);
    if (m_initialized)
    {
        return;
    }
    m_initialized = true;
    // The flag blocks interstitial and native shows only. Rewarded videos and the loads of both
    // kinds ignore it.
    m_noAds = RavloUtils::GetPrefsIntByKey(StaticStringsPrefs::HasRemoveAds, 0) != 0;
    mNativeWidth =
        ParseStoredFloat(RavloUtils::GetPrefsStringByKey(StaticStringsPrefs::NativeWidthSaved, "0"));
    mNativeHeight =
        ParseStoredFloat(RavloUtils::GetPrefsStringByKey(StaticStringsPrefs::NativeHeightSaved, "0"));
    // The pointer must be set before the preload starts, because LoadVideo returns without a
    // request while it is null.
    ravloAds = &RavloSDKAdapter::Instance();
    ravloAds->Init();

    Debug::Log("[RavloAdManager] before loadads.");
    mPreloadStep = 0;
    RunPreloadStep();
}

// Performs one preload step and schedules the next. Init runs step 0 (video) directly; about 2
// seconds later Update runs step 1 (interstitial), and after another 2 seconds the default branch
// stops the routine. The steps do not wait for the loads to answer.
void RavloAdManager::RunPreloadStep()
{
    switch (mPreloadStep)
    {
    case 0:
        Debug::Log("[RavloAdManager] IEnumerator LoadAds.");
        Debug::Log("[RavloAdManager] 初始化激励视频");
        LoadVideo();
        break;
    case 1:
        Debug::Log("[RavloAdManager] 初始化插屏");
        LoadInterstitial();
        break;
    default:
        // A negative step makes Update return at once from then on.
        mPreloadStep = -1;
        return;
    }
    ++mPreloadStep;
    mPreloadWait = PreloadPauseSeconds;
}

void RavloAdManager::Update()
{
    if (mPreloadStep < 0)
    {
        return;
    }
    // The wait shrinks by the frame time: at 0.5 seconds a frame, 2.0 reaches 0 on the fourth
    // frame. Overshoot is not carried over, since the next step sets the full pause again.
    mPreloadWait -= Time::DeltaTime();
    if (mPreloadWait <= 0.0)
    {
        RunPreloadStep();
    }
}

// Takes one of three paths: with the no-ads flag set it reports FAIL and requests nothing; with an
// ad ready it hands the show to the adapter; otherwise it reports FAIL and asks for a load, so
// that a later call may find an ad.
void RavloAdManager::ShowInterstitial(std::function<void(RavloIntersitialStatus)> callback,
                                      const std::string& _extraParam)
{
    if (m_noAds)
    {
        Debug::Log("[RavloAdManager] VIP don't show interstitial");
        if (callback)
        {
            callback(RavloIntersitialStatus::FAIL);
        }
        return;
    }
    Debug::Log("[RavloAdManager] Show Interstitial ");
    if (ravloAds != nullptr && ravloAds->IsReadyIntersitial())
    {
        RavloAnalyticsManager::Instance().LogEventByUmeng(StaticStringsEvent::isready_iv_success);
        // The adapter can answer after the manager is destroyed, so the callback holds a Handle
        // and looks the manager up on each report instead of capturing this.
        Handle<RavloAdManager> self(this);
        auto show = std::make_shared<AdShowContinuation<RavloIntersitialStatus>>(std::move(callback),
                                                                                 &IsInterstitialOutcome);
        // Stored before the adapter is called, so IsShowingAd and OnDestroy can find the show even
        // if the adapter answers immediately.
        mInterstitialShow = show;
        ravloAds->ShowIntersitial(
            [self, show, position = _extraParam](RavloIntersitialStatus pStatus)
            {
                RavloAdManager* manager = self.Get();
                if (manager == nullptr)
                {
                    AbandonShow(show);
                    return;
                }
                // SHOW is handled here and not passed on: the game's interstitial callback hears
                // only the final status.
                if (pStatus == RavloIntersitialStatus::SHOW)
                {
                    AudioAdaper::Pause();
                    Debug::Log("[RavloAdManager] UMENG 插屏SHOW上报");
                    LogAdEvent(StaticStringsEvent::iv_ad_show, position);
                    RavloAnalyticsManager::Instance().LogEventByUmeng(StaticStringsEvent::ivrv_ad_show);
                    manager->CheckIn24UploadToConversionValue();
                    manager->IncreateVideoAndIntersitialShowCount(false);
                    return;
                }
                AudioAdaper::Reset();
                show->Pass(pStatus);
                AudioAdaper::SetGameSound();
                // The game's callback has just run and may have destroyed the manager, so the
                // handle is read again; the earlier manager pointer must not be used past this
                // point. The next interstitial is requested after a failed show as well as after a
                // closed one.
                if (RavloAdManager* still = self.Get())
                {
                    still->LoadInterstitial();
                }
                if (pStatus == RavloIntersitialStatus::FAIL)
                {
                    LogAdEvent(StaticStringsEvent::iv_ad_show_failed, position);
                }
            });
        return;
    }
    if (callback)
    {
        callback(RavloIntersitialStatus::FAIL);
    }
    RavloAnalyticsManager::Instance().LogEventByUmeng(StaticStringsEvent::isready_iv_failure);
    LoadInterstitial();
}

// Unlike ShowInterstitial, this does not look at the no-ads flag, so users without ads can still
// watch for a reward. True means only that the adapter took the request; the show can still end as
// FAIL.
bool RavloAdManager::ShowVideo(std::function<void(RavloVideoStatus)> _callback,
                               const RavloVideoPlace& _videoPlace)
{
    // Copied because the adapter's callback runs later, when the caller's _videoPlace may no
    // longer exist.
    const std::string place = _videoPlace.ClickPlace;
    LogAdEvent(StaticStringsEvent::ad_button_click, place);
    if (ravloAds != nullptr && ravloAds->IsReadyVideo())
    {
        LogAdEvent(StaticStringsEvent::isready_rv_success, place);
        Handle<RavloAdManager> self(this);
        auto show =
            std::make_shared<AdShowContinuation<RavloVideoStatus>>(std::move(_callback), &IsVideoOutcome);
        mVideoShow = show;
        ravloAds->ShowVideo(
            [self, show, place](RavloVideoStatus pStatus)
            {
                RavloAdManager* manager = self.Get();
                if (manager == nullptr)
                {
                    AbandonShow(show);
                    return;
                }
                switch (pStatus)
                {
                case RavloVideoStatus::FAIL:
                    LogAdEvent(StaticStringsEvent::rv_ad_show_fail, place);
                    break;
                case RavloVideoStatus::SHOW:
                    AudioAdaper::Pause();
                    Debug::Log("UMENG 播激励视频上报打点");
                    LogAdEvent(StaticStringsEvent::rv_ad_show, place);
                    RavloAnalyticsManager::Instance().LogEventByUmeng(StaticStringsEvent::ivrv_ad_show);
                    manager->CheckIn24UploadToConversionValue();
                    manager->IncreateVideoAndIntersitialShowCount(true);
                    break;
                // CLOSE restores the game sound and requests the next video without waiting for
                // SUCCESS or CANCEL.
                case RavloVideoStatus::CLOSE:
                    AudioAdaper::SetGameSound();
                    manager->LoadVideo();
                    break;
                case RavloVideoStatus::SUCCESS:
                case RavloVideoStatus::CANCEL:
                    break;
                }
                // Every status is passed on, SHOW and CLOSE included. This stays the last
                // statement because the game's callback may destroy the manager, and nothing after
                // it touches the manager.
                show->Pass(pStatus);
            });
        return true;
    }
    // _callback is still intact here, since it is moved away only in the branch above, which
    // returns.
    if (_callback)
    {
        _callback(RavloVideoStatus::FAIL);
    }
    Debug::Log("Ravlo: Don't show Video for hasAdReady is NO");
    LogAdEvent(StaticStringsEvent::isready_rv_failure, place);
    LoadVideo();
    return false;
}

// Locking the weak pointers turns a show that the adapter has dropped into null, which counts as
// no ad on screen.
bool RavloAdManager::IsShowingAd() const
{
    const auto interstitial = mInterstitialShow.lock();
    const auto video = mVideoShow.lock();
    return (interstitial && !interstitial->IsOver()) || (video && !video->IsOver());
}

void RavloAdManager::OnDestroy()
{
    // The adapter outlives the manager and may never answer the shows it holds (teardown, scene change).
    AbandonShow(mInterstitialShow.lock());
    AbandonShow(mVideoShow.lock());
}

// When the network is unreachable the request is dropped: nothing is scheduled and the retry
// budget stays as it is, so the next attempt comes from a later caller.
void RavloAdManager::LoadInterstitial()
{
    if (!Engine::Get().GetDevice().NetworkReachable())
    {
        Debug::Log("Ravlo: Don't load interstitial for NetworkReachability.NotReachable");
        return;
    }
    if (ravloAds == nullptr)
    {
        return;
    }
    Handle<RavloAdManager> self(this);
    ravloAds->LoadInterstitial(
        [self](bool pLoaded)
        {
            RavloAdManager* manager = self.Get();
            if (manager == nullptr)
            {
                return;
            }
            if (pLoaded)
            {
                Debug::Log("加载插屏广告成功");
                // A success gives the next run of failures the full three reloads again.
                manager->m_intersRetryTimes = RETRY_TIMES_COUNT;
                return;
            }
            Debug::Log(fmt::format("加载插屏广告失败，重新加载：{}", manager->m_intersRetryTimes));
            manager->ReloadInterstitial();
        });
}

void RavloAdManager::LoadVideo()
{
    if (!Engine::Get().GetDevice().NetworkReachable())
    {
        Debug::Log("Ravlo: Don't load video for NetworkReachability.NotReachable");
        return;
    }
    if (ravloAds == nullptr)
    {
        return;
    }
    Handle<RavloAdManager> self(this);
    ravloAds->LoadVideo(
        [self](bool pLoaded)
        {
            RavloAdManager* manager = self.Get();
            if (manager == nullptr)
            {
                return;
            }
            if (pLoaded)
            {
                manager->m_videoRetryTimes = RETRY_TIMES_COUNT;
                return;
            }
            manager->ReloadVideo();
        });
}

// The network test comes before the budget, so a lost connection ends the retries without spending
// one.
void RavloAdManager::ReloadVideo()
{
    Debug::Log(fmt::format("Ravlo: ReLoadVideo, times : {}", m_videoRetryTimes));
    if (!Engine::Get().GetDevice().NetworkReachable())
    {
        Debug::Log("Ravlo: Don't Reload video for NetworkReachability.NotReachable");
        return;
    }
    // With a budget of 3, a first failed load is followed by reloads at 3, 2 and 1. The fourth
    // failure finds 0, refills the budget to 3 and stops, which prevents endless requests.
    if (m_videoRetryTimes <= 0)
    {
        m_videoRetryTimes = RETRY_TIMES_COUNT;
        return;
    }
    --m_videoRetryTimes;
    LoadVideo();
}

// Follows the same countdown as ReloadVideo, but the network is tested only inside
// LoadInterstitial, after the retry has been spent.
void RavloAdManager::ReloadInterstitial()
{
    Debug::Log(fmt::format("Ravlo: ReLoadInterstitial, times:{}", m_intersRetryTimes));
    if (m_intersRetryTimes <= 0)
    {
        m_intersRetryTimes = RETRY_TIMES_COUNT;
        return;
    }
    --m_intersRetryTimes;
    LoadInterstitial();
}

// Only the counter moves and no load follows: calls take it from 3 to 0, and the fourth call sets
// it back to 3.
void RavloAdManager::ReloadNative()
{
    Debug::Log(fmt::format("Ravlo: ReloadNative. times : {}", m_nativeRetryTimes));
    if (m_nativeRetryTimes <= 0)
    {
        m_nativeRetryTimes = RETRY_TIMES_COUNT;
        return;
    }
    --m_nativeRetryTimes;
}

// A plain question with a log line; unlike IsReadyVideo it requests no load when the answer is no.
bool RavloAdManager::IsReadyIntersitial()
{
    const bool ready = ravloAds != nullptr && ravloAds->IsReadyIntersitial();
    Debug::Log(std::string("[RavloAdManager] isReadyInter : ") + TrueFalse(ready));
    return ready;
}

// Has a side effect: each call that finds no video also sends a load request, so frequent polling
// means frequent requests.
bool RavloAdManager::IsReadyVideo()
{
    if (ravloAds != nullptr && ravloAds->IsReadyVideo())
    {
        Debug::Log("[RavloAdManager] IsReadyVideo = true. ");
        return true;
    }
    LoadVideo();
    Debug::Log("[RavloAdManager] IsReadyVideo = false. ");
    return false;
}

bool RavloAdManager::IsReadyBanner()
{
    return ravloAds != nullptr && ravloAds->IsReadyBanner();
}

bool RavloAdManager::IsReadyNative()
{
    return ravloAds != nullptr && ravloAds->IsReadyNative();
}

bool RavloAdManager::ShowNative(float x, float y, float width, float height)
{
    Debug::Log("ShowNative()");
    Debug::Log("[RavloAdManager] ShowNative with frame, before isReadyNative");
    // With the no-ads flag set, a native ad that may still be on screen is also removed.
    if (m_noAds)
    {
        Debug::Log("Ravlo: VIP don't ShowNative");
        if (ravloAds != nullptr)
        {
            ravloAds->RemoveNative(true);
        }
        return false;
    }
    // IsReadyNative is false for a null adapter, so the pointer can be used below without another
    // test.
    if (IsReadyNative())
    {
        Debug::Log(fmt::format("Ravlo: ShowNative, x : {} , y : {} , width : {} , height : {}", x, y, width,
                               height));
        ravloAds->ShowNative(x, y, width, height);
        return true;
    }
    return false;
}

// One non-zero side is enough to count as set: with 320 by 50 stored, a call with 300 by 250
// changes nothing. Init must have read the saved values before, because members still at 0 would
// let new bounds overwrite them.
void RavloAdManager::SetNativeBoundsFist(float width, float height)
{
    if (!RavloUtils::FloatEqual(mNativeWidth, 0.0f) || !RavloUtils::FloatEqual(mNativeHeight, 0.0f))
    {
        return;
    }
    Debug::Log(fmt::format("inner ---- SetNativeBoundsFist, width : {} , height : {}", width, height));
    mNativeWidth = width;
    mNativeHeight = height;
    RavloUtils::SavePrefsStringByKeyValue(StaticStringsPrefs::NativeWidthSaved, fmt::format("{}", width));
    RavloUtils::SavePrefsStringByKeyValue(StaticStringsPrefs::NativeHeightSaved, fmt::format("{}", height));
}

void RavloAdManager::HideNative(bool _clean)
{
    if (ravloAds != nullptr)
    {
        ravloAds->RemoveNative(_clean);
    }
}

void RavloAdManager::LoadNative() {}

void RavloAdManager::ShowBanner() {}

void RavloAdManager::LoadBanner()
{
    Debug::Log("Ravlo: LoadBanner");
}

void RavloAdManager::ReLoadBanner() {}

void RavloAdManager::ForceReloadBanner()
{
    Debug::Log("Ravlo: ForceReloadBanner");
}

void RavloAdManager::HideBanner(bool _clean)
{
    Debug::Log(std::string("in RavloAdManager, HideBanner, _clean:") + TrueFalse(_clean));
}

// The shows test the cached m_noAds and not the preference, so a changed preference takes effect
// only after this call or at the first Init.
void RavloAdManager::RefreshVIPStatus()
{
    const int flag = RavloUtils::GetPrefsIntByKey(StaticStringsPrefs::HasRemoveAds, 0);
    m_noAds = flag != 0;
    if (flag != 0)
    {
        HideBanner(true);
    }
    Debug::Log(fmt::format("[RavloAdManager] RefreshVIPStatus, noAds : {}", TrueFalse(m_noAds)));
}

// Keeps one stored counter per ad kind and compares their sum with the goal. With 2 videos, 3
// interstitials and a goal of 6, one more video makes 3 + 3 = 6: the event is sent and the result
// is true. The next ad gives 7, true again but without an event. After the first day nothing is
// counted and the result is false.
bool RavloAdManager::IncreateVideoAndIntersitialShowCount(bool _video)
{
    if (!RavloUtilsInner::Instance().isFirstDayLogin)
    {
        return false;
    }
    const std::string key =
        _video ? StaticStringsPrefs::VideoShowCount : StaticStringsPrefs::IntersitialShowCount;
    RavloUtils::SavePrefsIntByKeyValue(key, RavloUtils::GetPrefsIntByKey(key, 0) + 1);
    const int total = RavloUtils::GetPrefsIntByKey(StaticStringsPrefs::VideoShowCount, 0) +
                      RavloUtils::GetPrefsIntByKey(StaticStringsPrefs::IntersitialShowCount, 0);
    Debug::Log(fmt::format("激励视频+插屏次数：{}, rv onlineCount : {} , iv onlineCount : {}", total,
                           StaticOnlineParams::NewUserRVCountOnlineParams().DefaultValue(),
                           StaticOnlineParams::NewUserAdsCountOnlineParams().DefaultValue()));
    const int goal = StaticOnlineParams::NewUserAdsCountOnlineParams().IntValue();
    if (total >= goal)
    {
        // The old mark is read before it is overwritten; otherwise the first time could not be
        // told from later ones.
        const int reported = RavloUtils::GetPrefsIntByKey(StaticStringsPrefs::HasTenjinUploadADSCount, 0);
        RavloUtils::SavePrefsIntByKeyValue(StaticStringsPrefs::HasTenjinUploadADSCount, 1);
        if (reported == 0)
        {
            Debug::Log(fmt::format("看视频广告达到{}次，上报tenjin. ", total));
            RavloAnalyticsManager::Instance().LogEvent(RavloLogType::Tenjin,
                                                       StaticStringsEvent::new_user_ads_count);
        }
    }
    return total >= goal;
}

void RavloAdManager::CheckIn24UploadToConversionValue()
{
    Debug::Log("CheckIn24UploadToConversionValue");
    // The stored mark is tested first, so once it is 1 the user is no longer checked. For a user
    // who is not new the mark is not written.
    if (RavloUtils::GetPrefsIntByKey(Has24UploadToConversionValue, 0) != 1 && RavloUtils::isNewUser())
    {
        Debug::Log("UpdateConversionValue 000011");
        // "000011" is the conversion value in bits; the iOS back-end's update does nothing here.
        RLiOSAdManager::Instance().UpdateConversionValue(0b000011);
        RavloUtils::SavePrefsIntByKeyValue(Has24UploadToConversionValue, 1);
    }
}

} // namespace game

/*
 * Stands between the game and the ad and analytics managers, and turns ad status reports into the
 * callbacks the game passed in. An interstitial request asks the timer first and then hands the ad
 * manager a handler that ends the request, while a rewarded request skips the timer check. Both
 * restart the timer when the ad closes, so a watched video also delays the next interstitial.
 * Events pass straight on to the analytics manager. The class has no fields of its own; the state
 * lives in the singletons it reaches.
 */
#include "publisher/RavloSDKManager.h"

#include "engine/log/Debug.h"
#include "publisher/PlayerDataHooks.h"
#include "publisher/RavloAdManager.h"
#include "publisher/RavloAnalyticsManager.h"
#include "publisher/RavloInterstitialTimer.h"
#include "publisher/RavloLogicManager.h"
#include "publisher/RavloVideoPlace.h"
#include "publisher/RavloVideoStatus.h"
#include "storage/LanguageConfig.h"
#include "ui/UIManager.h"

#include <memory>
#include <string_view>
#include <utility>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer.

namespace
{

void ShowAdsNotReadyTip()
{
    // Scenes without a UI root (start-up, tests) simply show no tip.
    if (UIManager* manager = UIManager::Instance())
    {
        manager->ShowTip(LanguageConfig::Instance().GetText("AdsNotReady"));
    }
}

} // namespace

void RavloSDKManager::initAnalytics()
{
    // The returned reference is dropped; the call is here because first access creates the
    // component.
    RavloLogicManager::Instance();
    RavloAnalyticsManager::Instance().Init();
    // Comes after Init, so the storage hooks are filled only once the analytics start-up has run.
    InstallPlayerDataEvents();
}

void RavloSDKManager::initAdsSDK()
{
    RavloAdManager::Instance().Init();
}

void RavloSDKManager::PlayInterstitialAd(const std::string& adPos, std::function<void()> callback,
                                         IVType _ivType)
{
    // CanShow updates its reach counters, so it must be asked once per request; a second call
    // would count the same ad point twice.
    if (!RavloInterstitialTimer::Instance().CanShow(_ivType))
    {
        engine::Debug::Log("time too short, can't show iv");
        // On refusal the callback runs before this method returns, so callers must be ready for it
        // to run inside their own call.
        if (callback)
        {
            callback();
        }
        return;
    }

    engine::Debug::Log("PlayInterstitialAd");
    // The flag keeps the game's continuation to one run even if the ad layer reported both a failure and
    // a close for the same show.
    auto pending = std::make_shared<std::function<void()>>(std::move(callback));
    // Copies of this lambda share one pointer and so one continuation. Capturing the function by
    // value would give each copy its own, and each could run.
    auto finish = [pending]()
    {
        // Taken out before it is called, so a finish triggered from inside the continuation finds
        // nothing to run. The explicit null on the next line is needed because a moved-from
        // std::function is in an unspecified state.
        std::function<void()> continuation = std::move(*pending);
        *pending = nullptr;
        if (continuation)
        {
            continuation();
        }
    };
    RavloAdManager::Instance().ShowInterstitial(
        [finish](RavloIntersitialStatus _status)
        {
            switch (_status)
            {
            // No ad closed here, so the timer is left alone and the spacing still counts from the
            // previous close.
            case RavloIntersitialStatus::FAIL:
                engine::Debug::Log("iv show fail");
                finish();
                break;
            case RavloIntersitialStatus::CLOSE:
                engine::Debug::Log("close iv");
                finish();
                RavloInterstitialTimer::Instance().StartTimer();
                break;
            // The request stays open after SHOW; FAIL or CLOSE ends it.
            case RavloIntersitialStatus::SHOW:
                break;
            }
        },
        adPos);
}

bool RavloSDKManager::IsShowingAd() const
{
    // HasInstance is asked first because Instance() would create the ad manager just to answer the
    // question.
    return RavloSingleton<RavloAdManager>::HasInstance() && RavloAdManager::Instance().IsShowingAd();
}

void RavloSDKManager::PlayRewardAd(const std::string& adsKey, std::function<void()> rewardSuccCallback,
                                   std::function<void()> rewardFailedCallback)
{
    engine::Debug::Log("PlayRewardAd -----  adsKey:" + adsKey);
    const RavloVideoPlace place(adsKey, adsKey, adsKey);
    // The callbacks are moved into the handler, which owns them for as long as the ad layer keeps
    // it; the caller's objects need not outlive this call.
    RavloAdManager::Instance().ShowVideo(
        [succ = std::move(rewardSuccCallback),
         failed = std::move(rewardFailedCallback)](RavloVideoStatus _status)
        {
            engine::Debug::Log("_status : " + std::string(StatusName(_status)));
            switch (_status)
            {
            case RavloVideoStatus::FAIL:
            case RavloVideoStatus::CANCEL:
                // The tip is requested before the failure callback, so it does not depend on what
                // that callback does to the scene.
                ShowAdsNotReadyTip();
                engine::Debug::Log("RV not get reward");
                if (failed)
                {
                    failed();
                }
                break;
            case RavloVideoStatus::SUCCESS:
                engine::Debug::Log("RV get reward");
                if (succ)
                {
                    succ();
                }
                break;
            // Closing only starts the interstitial spacing; the reward is decided by SUCCESS, and
            // a FAIL or CANCEL report by itself does not move the timer.
            case RavloVideoStatus::CLOSE:
                RavloInterstitialTimer::Instance().StartTimer();
                break;
            case RavloVideoStatus::SHOW:
                break;
            }
        },
        place);
}

void RavloSDKManager::ShowOrHideBanner(bool _canShowBanner)
{
    if (_canShowBanner)
    {
        engine::Debug::Log("这个场景要显示banner");
        // The function returns a reference to the flag, which is set before ReLoadBanner so that
        // the manager works with the new state.
        RavloAdManager::isCurrCanShowBanner() = true;
        RavloAdManager::Instance().ReLoadBanner();
    }
    else
    {
        engine::Debug::Log("这个场景要隐藏banner");
        RavloAdManager::isCurrCanShowBanner() = false;
        RavloAdManager::Instance().HideBanner(true);
    }
}

void RavloSDKManager::LogEventByUmeng(const std::string& _eventSort)
{
    RavloAnalyticsManager::Instance().LogEventByUmeng(_eventSort);
}

void RavloSDKManager::LogEventByUmeng(const std::string& _eventSort, const std::string& _key,
                                      const std::string& _value)
{
    RavloAnalyticsManager::Instance().LogEventByUmeng(_eventSort, _key, _value);
}

void RavloSDKManager::LogEventByUmeng(const std::string& _eventSort, const std::string& _key01,
                                      const std::string& _value01, const std::string& _key02,
                                      const std::string& _value02)
{
    RavloAnalyticsManager::Instance().LogEventByUmeng(_eventSort, _key01, _value01, _key02, _value02);
}

void RavloSDKManager::LogEventByUmeng(const std::string& _eventSort,
                                      const std::vector<std::pair<std::string, std::string>>& _eventDic)
{
    // Unlike a map, the vector can carry the same key twice, and nothing is merged here.
    RavloAnalyticsManager::Instance().LogEventByUmeng(_eventSort, _eventDic);
}

void RavloSDKManager::LogEventByUmengAdShow(const std::string& _adShow)
{
    RavloAnalyticsManager::Instance().LogEventByUmengAdShow(_adShow);
}

void RavloSDKManager::LogEventByTenjin(const std::string& _eventName)
{
    // Only the Tenjin bit is passed, so GameAnalytics is not addressed; operator| would combine
    // both.
    RavloAnalyticsManager::Instance().LogEvent(RavloLogType::Tenjin, _eventName);
}

// NOLINTEND(readability-identifier-naming)

} // namespace game

/*
 * Starts the analytics services and turns the game's events into calls on their backends. Init
 * brings up Umeng, GameAnalytics and Tenjin between the two online-parameter steps, then runs the
 * login bookkeeping. LogEvent picks GameAnalytics and Tenjin by flag bits, while Umeng has its own
 * family of overloads. The attribute overloads and the ad-button event end in the overload that
 * takes a list of pairs, and the name-only overload goes straight to the backend.
 */
#include "publisher/RavloAnalyticsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "publisher/RavloUtilsInner.h"
#include "publisher/StaticOnlineParams.h"
#include "publisher/StaticStringsEvent.h"
#include "publisher/StaticStringsKey.h"
#include "publisher/backends/GameAnalyticsBackend.h"
#include "publisher/backends/TenjinBackend.h"
#include "publisher/backends/UmengBackend.h"

namespace game
{

// Order matters here. An online parameter that accepts a remote value can report it through
// LogEventByUmeng, so keep InitUmeng ahead of InitAllGameParams. Check2DaysLogin has to run before
// this launch's call to SaveFirstLoginTime.
void RavloAnalyticsManager::Init()
{
    engine::Debug::Log("[RavloAnalyticsManager] Init");
    StaticOnlineParams::Instance().InitData();
    InitUmeng();
    InitGA();
    InitTenjinInner();
    StaticOnlineParams::Instance().InitAllGameParams();
    RavloUtilsInner::Instance().Check2DaysLogin();
    RavloUtilsInner::Instance().SaveFirstLoginTime();
}

void RavloAnalyticsManager::InitUmeng()
{
    UmengBackend::Start(StaticStringsKey::UMENG_APPKEY(), StaticStringsKey::UMENG_CHANNELID());
    UmengBackend::SetLogEnabled(false);
}

void RavloAnalyticsManager::InitGA()
{
    // The first run creates the object as a child of this manager. A later run finds it, warns and
    // adds no second one, but still goes through the initialisation below.
    if (engine::FindObjectOfType<GameAnalytics>() == nullptr)
    {
        engine::GameObject* object =
            engine::GameObject::Create("GameAnalytics", GetGameObject().GetTransform());
        object->AddComponent<GA_SpecialEvents>();
        object->AddComponent<GameAnalytics>();
    }
    else
    {
        engine::Debug::LogWarning("A GameAnalytics object already exists in this scene - you should never "
                                  "have more than one per scene!");
    }
    const std::string version = engine::Engine::Get().GetDevice().BuildIdentifier();
    // GameAnalytics takes the build string before it is initialised with its keys, so SetBuild
    // must stay ahead of the keyed Initialize.
    GameAnalytics::Initialize();
    GameAnalytics::SetBuild(version);
    GameAnalytics::Initialize(StaticStringsKey::GA_gameKey(), StaticStringsKey::GA_secretKey());
    engine::Debug::Log("[RavloAnalyticsManager] GA: init : Application.version=" + version);
}

void RavloAnalyticsManager::InitTenjin()
{
    InitTenjinInner();
}

void RavloAnalyticsManager::InitTenjinInner()
{
    engine::Debug::Log("[RavloAnalyticsManager] init tenjin inner");
    // LogEvent looks up its instance with this same key, so both places must keep using
    // TENJIN_KEY.
    TenjinBackend::GetInstance(StaticStringsKey::TENJIN_KEY()).Connect();
}

void RavloAnalyticsManager::GetRemoteConfigOnline()
{
    engine::Debug::Log("[RavloAnalyticsManager] get remote config from online");
    StaticOnlineParams::Instance().parseGameOnlineConfig();
}

// The two bits are tested independently: GA | Tenjin sends to both, and a value with neither bit
// is only logged. With the name "level" and the label "3", GameAnalytics receives "event:level_3"
// and Tenjin receives "level3". Without a label they receive "event:level" and "level".
void RavloAnalyticsManager::LogEvent(RavloLogType _logType, const std::string& _eventName,
                                     const std::string& _label)
{
    engine::Debug::Log("[RavloAnalyticsManager] LogEvent, logType : " + RavloLogTypeName(_logType) +
                       " , eventName " + _eventName + " label:" + _label);
    if (_eventName.empty())
    {
        return;
    }
    if ((_logType & RavloLogType::GA) != 0)
    {
        GameAnalytics::NewDesignEvent(_label.empty() ? "event:" + _eventName
                                                     : "event:" + _eventName + "_" + _label);
    }
    if ((_logType & RavloLogType::Tenjin) != 0)
    {
        TenjinBackend::GetInstance(StaticStringsKey::TENJIN_KEY()).SendEvent(_eventName + _label);
        engine::Debug::Log("Ravlo LogEventWithLabel Tenjin: " + _eventName + " label:" + _label);
    }
}

void RavloAnalyticsManager::LogEventByUmeng(const std::string& _eventSort)
{
    engine::Debug::Log("Ravlo LogEventByUmeng _eventSort : " + _eventSort);
    UmengBackend::Event(_eventSort);
}

void RavloAnalyticsManager::LogEventByUmeng(const std::string& _eventSort, const std::string& _key,
                                            const std::string& _value)
{
    // Returns before anything is logged, so a dropped event leaves no trace, unlike an empty name
    // in the list overload, which logs an error.
    if (_eventSort.empty() || _key.empty() || _value.empty())
    {
        return;
    }
    LogEventByUmeng(_eventSort, std::vector<std::pair<std::string, std::string>>{{_key, _value}});
}

void RavloAnalyticsManager::LogEventByUmeng(const std::string& _eventSort, const std::string& _key01,
                                            const std::string& _value01, const std::string& _key02,
                                            const std::string& _value02)
{
    if (_eventSort.empty() || _key01.empty() || _value01.empty() || _key02.empty() || _value02.empty())
    {
        return;
    }
    LogEventByUmeng(_eventSort,
                    std::vector<std::pair<std::string, std::string>>{{_key01, _value01}, {_key02, _value02}});
}

// Attributes go to the backend in list order, and their keys and values are not checked for
// emptiness here. The text is logged before the checks, so a refused event still shows up in the
// log.
void RavloAnalyticsManager::LogEventByUmeng(const std::string& _eventSort,
                                            const std::vector<std::pair<std::string, std::string>>& _eventDic)
{
    std::string text = "UMENG LOG _eventSort : " + _eventSort + " -> ";
    for (const auto& [key, value] : _eventDic)
    {
        text += " (Key = " + key + ", Value = " + value + " ) , ";
    }
    engine::Debug::Log(text);
    if (_eventSort.empty())
    {
        engine::Debug::LogError("UMENG Event Sort is Empty!");
        return;
    }
    // Without attributes the event is sent by name alone, just as the name-only overload does.
    if (_eventDic.empty())
    {
        UmengBackend::Event(_eventSort);
        return;
    }
    UmengBackend::Event(_eventSort, _eventDic);
}

// The position travels as the value of the ad_position attribute, so all buttons share one event
// name.
void RavloAnalyticsManager::LogEventByUmengAdShow(const std::string& _adShow)
{
    if (_adShow.empty())
    {
        return;
    }
    LogEventByUmeng(StaticStringsEvent::ad_button_show, std::vector<std::pair<std::string, std::string>>{
                                                            {StaticStringsEvent::ad_position, _adShow}});
}

} // namespace game

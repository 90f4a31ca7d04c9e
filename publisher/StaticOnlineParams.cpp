/*
 * Keeps a fixed set of online parameters in the engine's state and moves values into them from two
 * sources: cached preferences and the remote configuration. The accessors and the key lookup reach
 * the set directly, while the bulk operations walk onlineParamsList, whose pointers lead into that
 * same set. Construction lists seven parameters, and InitData has to run before the cache load and
 * the remote parse for the other three to take part. Both passes identify a parameter by its Key,
 * which also names its stored preference.
 */
#include "publisher/StaticOnlineParams.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "publisher/RLTools.h"
#include "publisher/RavloUtils.h"

#include <array>
#include <memory>
#include <optional>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer.

namespace
{

// The value rule is looked up from the key itself, so changing a key can also change which values
// the parameter accepts.
RavloOnlineParam Param(const char* pKey, const char* pBuiltIn)
{
    return RavloOnlineParam(pKey, pBuiltIn, true, OnlineValueRule::ForParam(pKey));
}

// The parameters, kept in the engine's state so that one run's values never reach the next.
struct ParamSet
{
    RavloOnlineParam mNewUserAdsCount = Param("NewUserAdsCount", "10");
    RavloOnlineParam mIV1PreTimesN = Param("IV1_PreTimesN", "1");
    RavloOnlineParam mIV1PerM = Param("IV1_PerM", "1");
    RavloOnlineParam mIV1MinTimeL = Param("IV1_MinTimeL", "15");
    RavloOnlineParam mIV2PreTimesN = Param("IV2_PreTimesN", "1");
    RavloOnlineParam mIV2PerM = Param("IV2_PerM", "2");
    RavloOnlineParam mIV2MinTimeL = Param("IV2_MinTimeL", "15");
    RavloOnlineParam mNewUserRVCount = Param("NewUserRVCount", "6");
    RavloOnlineParam mNewUserPassXLevel = Param("NewUserPassXLevel", "8");
    RavloOnlineParam mLevelData = Param("LevelData", "");
};

ParamSet& Params()
{
    return engine::Engine::Get().State<ParamSet>();
}

} // namespace

// Stores addresses inside the engine's ParamSet, so the list must not be used after that state is
// gone.
StaticOnlineParams::StaticOnlineParams()
{
    onlineParamsList = {&NewUserAdsCountOnlineParams(), &IV1_PerM_OnlineParam(), &IV1_MinTimeL_OnlineParam(),
                        &IV1_PreTimesN_OnlineParam(),   &IV2_PerM_OnlineParam(), &IV2_MinTimeL_OnlineParam(),
                        &IV2_PreTimesN_OnlineParam()};
}

RavloOnlineParam& StaticOnlineParams::NewUserAdsCountOnlineParams()
{
    return Params().mNewUserAdsCount;
}

RavloOnlineParam& StaticOnlineParams::IV1_PreTimesN_OnlineParam()
{
    return Params().mIV1PreTimesN;
}

RavloOnlineParam& StaticOnlineParams::IV1_PerM_OnlineParam()
{
    return Params().mIV1PerM;
}

RavloOnlineParam& StaticOnlineParams::IV1_MinTimeL_OnlineParam()
{
    return Params().mIV1MinTimeL;
}

RavloOnlineParam& StaticOnlineParams::IV2_PreTimesN_OnlineParam()
{
    return Params().mIV2PreTimesN;
}

RavloOnlineParam& StaticOnlineParams::IV2_PerM_OnlineParam()
{
    return Params().mIV2PerM;
}

RavloOnlineParam& StaticOnlineParams::IV2_MinTimeL_OnlineParam()
{
    return Params().mIV2MinTimeL;
}

RavloOnlineParam& StaticOnlineParams::NewUserRVCountOnlineParams()
{
    return Params().mNewUserRVCount;
}

RavloOnlineParam& StaticOnlineParams::NewUserPassXLevelOnlineParams()
{
    return Params().mNewUserPassXLevel;
}

RavloOnlineParam& StaticOnlineParams::LevelDataOnlineParams()
{
    return Params().mLevelData;
}

// Searches the whole set instead of onlineParamsList, so the last three parameters are found even
// before InitData. The match is exact and case-sensitive.
RavloOnlineParam* StaticOnlineParams::FindByKey(const std::string& _key)
{
    ParamSet& set = Params();
    // The size must match the entries: one too many does not compile, one too few leaves a null
    // pointer that the loop would dereference.
    const std::array<RavloOnlineParam*, 10> all = {
        &set.mNewUserAdsCount,   &set.mIV1PreTimesN, &set.mIV1PerM,     &set.mIV1MinTimeL,
        &set.mIV2PreTimesN,      &set.mIV2PerM,      &set.mIV2MinTimeL, &set.mNewUserRVCount,
        &set.mNewUserPassXLevel, &set.mLevelData};
    for (RavloOnlineParam* param : all)
    {
        if (param->Key == _key)
        {
            return param;
        }
    }
    return nullptr;
}

// Appends without checking for duplicates; a second call would make both bulk passes handle these
// three parameters twice.
void StaticOnlineParams::InitData()
{
    onlineParamsList.push_back(&NewUserRVCountOnlineParams());
    onlineParamsList.push_back(&NewUserPassXLevelOnlineParams());
    onlineParamsList.push_back(&LevelDataOnlineParams());
}

void StaticOnlineParams::InitAllGameParams()
{
    for (RavloOnlineParam* param : onlineParamsList)
    {
        // With nothing stored, the parameter's own default comes back, so IV2_PerM starts from "2"
        // on a first launch.
        const std::string cached = GetOnlineValueFromLocal(param->Key, param->DefaultValue());
        param->InitCachedValue(cached);
        engine::Debug::Log("[StaticOnlineParams] 初始化Umeng在线参数，本地缓存值key ：" + param->Key +
                           " , value : " + ShortenedForLog(param->DefaultValue()));
    }
}

void StaticOnlineParams::parseGameOnlineConfig()
{
    engine::Debug::Log("[StaticOnlineParams] 开始解析Umeng回来的在线参数 ----------");
    for (RavloOnlineParam* param : onlineParamsList)
    {
        // A missing remote value becomes "" and is skipped like an empty one, so the parameter
        // keeps what it has; an empty remote LevelData therefore cannot clear an earlier document.
        const std::string value = RLTools::configValueForKeyAndroid(param->Key).value_or("");
        // For example, "20000" for IV2_PerM exceeds the 10,000 limit of counts and is passed over
        // without stopping the loop.
        if (value.empty() || !param->CheckRemoteValue(value))
        {
            continue;
        }
        engine::Debug::Log("[StaticOnlineParams] 拿到的Umeng在线参数， key ：" + param->Key +
                           " , value : " + ShortenedForLog(value));
        param->UpdateValueByKey(value);
    }
}

// The preference layer adds its prefix, so callers pass the bare key: "IV1_PerM" is stored under
// "Ravlo_IV1_PerM".
void StaticOnlineParams::SaveOnlineValue2Local(const std::string& _key, const std::string& _value)
{
    RavloUtils::SavePrefsStringByKeyValue(_key, _value);
}

std::string StaticOnlineParams::GetOnlineValueFromLocal(const std::string& _key,
                                                        const std::string& _defaultValue)
{
    return RavloUtils::GetPrefsStringByKey(_key, _defaultValue);
}

// NOLINTEND(readability-identifier-naming)

} // namespace game

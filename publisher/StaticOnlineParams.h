#pragma once
/// StaticOnlineParams: the ten online parameters (class-wide, one set per engine) and the list of those
/// taking part in start-up and bulk operations. Counts are whole numbers from 0 to 10,000, seconds plain
/// decimal numbers from 0 to 86,400 (OnlineValueRule).

#include "publisher/RavloOnlineParam.h"
#include "publisher/RavloSingleton.h"

#include <string>
#include <vector>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer.
class StaticOnlineParams : public RavloSingletonComponent<StaticOnlineParams>
{
    ENGINE_COMPONENT(StaticOnlineParams)
public:
    /// Fills onlineParamsList with the first seven parameters.
    StaticOnlineParams();

    /// First-day ads after which "new_user_ads_count" is reported (a count, built-in "10").
    static RavloOnlineParam& NewUserAdsCountOnlineParams();
    /// N of IV1: reaches without interstitial (a count, built-in "1").
    static RavloOnlineParam& IV1_PreTimesN_OnlineParam();
    /// M of IV1: at most every M-th reach shows (a count, built-in "1").
    static RavloOnlineParam& IV1_PerM_OnlineParam();
    /// L of IV1: seconds since the last ad closed (seconds, built-in "15").
    static RavloOnlineParam& IV1_MinTimeL_OnlineParam();
    /// N of IV2 (a count, built-in "1").
    static RavloOnlineParam& IV2_PreTimesN_OnlineParam();
    /// M of IV2 (a count, built-in "2").
    static RavloOnlineParam& IV2_PerM_OnlineParam();
    /// L of IV2 (seconds, built-in "15").
    static RavloOnlineParam& IV2_MinTimeL_OnlineParam();
    /// Reported in a diagnostic line only (a count, built-in "6").
    static RavloOnlineParam& NewUserRVCountOnlineParams();
    /// Level whose completion by a new user is reported (a count, built-in "8").
    static RavloOnlineParam& NewUserPassXLevelOnlineParams();
    /// A level data document replacing the built-in one when not empty (a document, built-in "").
    static RavloOnlineParam& LevelDataOnlineParams();
    /// The parameter with key _key among the ten, or null.
    static RavloOnlineParam* FindByKey(const std::string& _key);

    /// Called once by analytics start-up: appends the last three parameters to onlineParamsList.
    void InitData();
    /// Called once by analytics start-up after InitData: loads the cached values that fit, in list order.
    void InitAllGameParams();
    /// The same as InitAllGameParams.
    void Init() { InitAllGameParams(); }
    /// The same as InitAllGameParams.
    void InitAllParams() { InitAllGameParams(); }
    /// Takes over every non-empty remote value of the list that fits its parameter, at once.
    void parseGameOnlineConfig();
    /// Stores _value as the string preference _key (prefixed, flushed).
    static void SaveOnlineValue2Local(const std::string& _key, const std::string& _value);
    /// The string preference _key (prefixed), _defaultValue when missing.
    static std::string GetOnlineValueFromLocal(const std::string& _key, const std::string& _defaultValue);

    /// Parameters of start-up and bulk operations, in order (they live in the class-wide set).
    std::vector<RavloOnlineParam*> onlineParamsList;
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

/*
 * Fills the hooks of the current PlayerDataEvents with lambdas that forward to the publisher
 * services, so the storage layer can log events, read online parameters and open the review prompt
 * through them.
 */
#include "publisher/PlayerDataHooks.h"

#include "publisher/RLTools.h"
#include "publisher/RavloSDKManager.h"
#include "publisher/RavloUtils.h"
#include "publisher/StaticOnlineParams.h"
#include "storage/PlayerDataEvents.h"

#include <string>

namespace game
{

void InstallPlayerDataEvents()
{
    PlayerDataEvents& events = PlayerDataEvents::Current();
    // The manager is looked up at each event instead of being captured, so the hook holds no
    // pointer to it.
    events.DelLogEventByUmeng =
        [](const std::string& pEvent, const std::string& pKey, const std::string& pValue)
    { RavloSDKManager::Instance().LogEventByUmeng(pEvent, pKey, pValue); };
    events.DelLogEventByTenjin = [](const std::string& pEvent)
    { RavloSDKManager::Instance().LogEventByTenjin(pEvent); };
    events.DelIsNewUser = [] { return RavloUtils::isNewUser(); };
    events.DelOnlineParam = [](const std::string& pKey) -> std::string
    {
        // Known parameters resolve remote over cached over built-in; any other key asks the remote side only.
        if (RavloOnlineParam* param = StaticOnlineParams::FindByKey(pKey))
        {
            return param->DefaultValue();
        }
        // A missing remote value becomes "", which the caller cannot tell from an empty one.
        return RLTools::configValueForKeyAndroid(pKey).value_or("");
    };
    events.DelOpenSystemReviewPop = [] { RavloUtils::OpenSystemReviewPop(); };
}

} // namespace game

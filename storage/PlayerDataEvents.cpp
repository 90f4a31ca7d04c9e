/*
 * Passes PlayerData's publisher calls to hooks kept in the current engine's state. Each hook is
 * tested first because calling an empty std::function throws std::bad_function_call.
 */
#include "storage/PlayerDataEvents.h"

#include "engine/core/Engine.h"

namespace game
{

PlayerDataEvents& PlayerDataEvents::Current()
{
    return engine::Engine::Get().State<PlayerDataEvents>();
}

void PlayerDataEvents::LogEventByUmeng(const std::string& pEvent, const std::string& pKey,
                                       const std::string& pValue) const
{
    if (DelLogEventByUmeng)
    {
        DelLogEventByUmeng(pEvent, pKey, pValue);
    }
}

void PlayerDataEvents::LogEventByTenjin(const std::string& pEvent) const
{
    if (DelLogEventByTenjin)
    {
        DelLogEventByTenjin(pEvent);
    }
}

bool PlayerDataEvents::IsNewUser() const
{
    // Without the hook nobody counts as new, so AddLevel sends no attribution event.
    return DelIsNewUser ? DelIsNewUser() : false;
}

std::string PlayerDataEvents::OnlineParam(const std::string& pKey) const
{
    return DelOnlineParam ? DelOnlineParam(pKey) : std::string();
}

void PlayerDataEvents::OpenSystemReviewPop() const
{
    if (DelOpenSystemReviewPop)
    {
        DelOpenSystemReviewPop();
    }
}

} // namespace game

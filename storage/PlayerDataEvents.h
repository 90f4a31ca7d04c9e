#pragma once
/// PlayerDataEvents: the publisher calls PlayerData makes (analytics events, one remote parameter, the
/// new-user flag and the store-review prompt). The publisher layer fills the hooks at start-up; storage
/// does not depend on it. A hook that is not set is skipped (a missing DelIsNewUser reads as false, a
/// missing DelOnlineParam as "").

#include <functional>
#include <string>

namespace game
{

struct PlayerDataEvents
{
    /// An analytics event with one parameter (event, key, value).
    std::function<void(const std::string&, const std::string&, const std::string&)> DelLogEventByUmeng;
    /// An attribution event (event name only).
    std::function<void(const std::string&)> DelLogEventByTenjin;
    /// Whether this installation counts as a new user.
    std::function<bool()> DelIsNewUser;
    /// A remote parameter by key; "" when unknown.
    std::function<std::string(const std::string&)> DelOnlineParam;
    /// Opens the system store-review prompt.
    std::function<void()> DelOpenSystemReviewPop;

    /// The hooks of the current engine; the publisher layer assigns them at start-up.
    static PlayerDataEvents& Current();

    /// Runs DelLogEventByUmeng when set.
    void LogEventByUmeng(const std::string& pEvent, const std::string& pKey, const std::string& pValue) const;
    /// Runs DelLogEventByTenjin when set.
    void LogEventByTenjin(const std::string& pEvent) const;
    /// DelIsNewUser's answer; false when not set.
    bool IsNewUser() const;
    /// DelOnlineParam's answer; "" when not set.
    std::string OnlineParam(const std::string& pKey) const;
    /// Runs DelOpenSystemReviewPop when set.
    void OpenSystemReviewPop() const;
};

} // namespace game

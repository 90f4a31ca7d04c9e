#pragma once
/// RLTools: the native bridge. Its one working operation reads a remote-config value from the platform's
/// remote configuration; the notification and SDK calls of the bridge do nothing.

#include "engine/core/Component.h"
#include "publisher/RavloSingleton.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
class RLTools : public RavloSingletonComponent<RLTools>
{
    ENGINE_COMPONENT(RLTools)
public:
    /// The type of the native callback telling that remote values were activated.
    using remoteConfigActivated = std::function<void()>;

    /// Run by remoteConfigActivatedHandle when set; nothing sets it.
    std::function<void()> onRemoteConfigHandler;

    /// Called when the component is created; fills the single-instance slot and survives scene loads.
    void Awake() override;

    /// Called by the online parameters on every read; the remote value of key, none when the plug-in has
    /// none (or an error, which goes to the diagnostic log).
    static std::optional<std::string> configValueForKeyAndroid(const std::string& key);
    /// The same as configValueForKeyAndroid.
    static std::optional<std::string> ConfigValueForKey(const std::string& key);
    /// Called by the native plug-in when remote values were activated; runs onRemoteConfigHandler if set.
    static void remoteConfigActivatedHandle();

    /// Native SDK start; does nothing.
    static void InitSdk(const std::string& appKey, const std::string& channel);
    /// Native remote defaults; does nothing.
    static void SetDefaults(const std::map<std::string, std::string>& defaults);
    /// Native remote defaults from a file; does nothing.
    static void SetDefaultWithFileName(const std::string& fileName);
    /// Native push registration; does nothing.
    static void RegisterAPNS();
    /// Native reminder scheduling; does nothing.
    static void RegisterNotification(const std::string& name, const std::string& text,
                                     const std::string& fireDate);
    /// Native reminder removal; does nothing.
    static void RemoveNotification(const std::string& notiName);
    /// Native removal of every reminder; does nothing.
    static void RemoveAllNotification();
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

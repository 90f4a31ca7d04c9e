/*
 * Remote-config reads go straight through to RemoteConfigPlugin, and a native activation signal is
 * passed to an optional handler held by the single instance. The remaining bridge calls discard
 * their arguments and return.
 */
#include "publisher/RLTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "publisher/backends/RemoteConfigPlugin.h"

namespace game
{

void RLTools::Awake()
{
    (void)Instance();
    // The whole GameObject is kept, so other components attached to it survive scene loads as
    // well.
    engine::Object::DontDestroyOnLoad(&GetGameObject());
}

std::optional<std::string> RLTools::configValueForKeyAndroid(const std::string& key)
{
    // The local plug-in reports a bad file itself and never fails the call.
    return RemoteConfigPlugin::GetValueByKey(key);
}

std::optional<std::string> RLTools::ConfigValueForKey(const std::string& key)
{
    return configValueForKeyAndroid(key);
}

void RLTools::remoteConfigActivatedHandle()
{
    // Calling an empty std::function throws std::bad_function_call, so an activation signal with
    // no handler set has to end here quietly.
    if (RLTools& tools = Instance(); tools.onRemoteConfigHandler)
    {
        tools.onRemoteConfigHandler();
    }
}

void RLTools::InitSdk(const std::string& appKey, const std::string& channel)
{
    (void)appKey;
    (void)channel;
}

void RLTools::SetDefaults(const std::map<std::string, std::string>& defaults)
{
    (void)defaults;
}

void RLTools::SetDefaultWithFileName(const std::string& fileName)
{
    (void)fileName;
}

void RLTools::RegisterAPNS() {}

void RLTools::RegisterNotification(const std::string& name, const std::string& text,
                                   const std::string& fireDate)
{
    (void)name;
    (void)text;
    (void)fireDate;
}

void RLTools::RemoveNotification(const std::string& notiName)
{
    (void)notiName;
}

void RLTools::RemoveAllNotification() {}

} // namespace game

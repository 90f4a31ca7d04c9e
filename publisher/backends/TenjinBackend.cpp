/*
 * Keeps one instance per API key in the current engine's state, counts the connections made on
 * each and forwards events to the shared analytics store.
 */
#include "publisher/backends/TenjinBackend.h"

#include "engine/core/Engine.h"
#include "publisher/backends/AnalyticsEventStore.h"

#include <map>

namespace game
{

namespace
{

struct TenjinState
{
    // Keyed by API key; map nodes keep their address, so handed-out references stay valid.
    std::map<std::string, TenjinInstance> mInstances;
};

TenjinState& State()
{
    return engine::Engine::Get().State<TenjinState>();
}

} // namespace

void TenjinInstance::Connect()
{
    ++mConnectCount;
}

void TenjinInstance::SendEvent(const std::string& pName)
{
    // Recorded whether or not Connect ran; the API key is not passed along.
    AnalyticsEventStore::Current().Record(TenjinBackend::kService, pName, {});
}

TenjinInstance& TenjinBackend::GetInstance(const std::string& pApiKey)
{
    // The first request for a key creates its instance with a count of 0.
    return State().mInstances[pApiKey];
}

int TenjinBackend::ConnectCount()
{
    int total = 0;
    for (const auto& [key, instance] : State().mInstances)
    {
        total += instance.ConnectCount();
    }
    return total;
}

} // namespace game

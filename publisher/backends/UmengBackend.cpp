/*
 * Keeps the start-up settings in the current engine's state and passes counted events to the
 * analytics event store. The two sides are independent: events are recorded whether or not Start
 * ran and whatever the log switch says.
 */
#include "publisher/backends/UmengBackend.h"

#include "engine/core/Engine.h"

namespace game
{

namespace
{

struct UmengState
{
    bool mStarted = false;
    bool mLogEnabled = true;
    std::string mAppKey;
    std::string mChannel;
};

UmengState& State()
{
    return engine::Engine::Get().State<UmengState>();
}

} // namespace

// Calling it again replaces the key and channel; the started flag simply stays set.
void UmengBackend::Start(const std::string& pAppKey, const std::string& pChannel)
{
    UmengState& state = State();
    state.mAppKey = pAppKey;
    state.mChannel = pChannel;
    state.mStarted = true;
}

void UmengBackend::SetLogEnabled(bool pEnabled)
{
    State().mLogEnabled = pEnabled;
}

void UmengBackend::Event(const std::string& pName)
{
    Event(pName, {});
}

void UmengBackend::Event(const std::string& pName, const AnalyticsAttributes& pAttributes)
{
    AnalyticsEventStore::Current().Record(kService, pName, pAttributes);
}

bool UmengBackend::IsStarted()
{
    return State().mStarted;
}

bool UmengBackend::IsLogEnabled()
{
    return State().mLogEnabled;
}

} // namespace game

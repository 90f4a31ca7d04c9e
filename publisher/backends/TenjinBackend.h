#pragma once
/// Local stand-in of the Tenjin attribution service: an instance per API key that connects and sends
/// events by name. Events go to the analytics event store as service "Tenjin".

#include <string>

namespace game
{

/// The service's instance for one API key.
class TenjinInstance
{
public:
    /// Called after getting the instance; opens the session.
    void Connect();
    /// Called to send an event by name.
    void SendEvent(const std::string& pName);
    /// Number of Connect calls with this engine.
    int ConnectCount() const { return mConnectCount; }

private:
    int mConnectCount = 0;
};

class TenjinBackend
{
public:
    /// The service name events are stored under.
    static constexpr const char* kService = "Tenjin";

    /// Called to reach the service; the instance of pApiKey (the same one for the same key and engine).
    static TenjinInstance& GetInstance(const std::string& pApiKey);
    /// Called by tests; total Connect calls over every instance with this engine.
    static int ConnectCount();
};

} // namespace game

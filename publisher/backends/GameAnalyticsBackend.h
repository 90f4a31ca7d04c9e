#pragma once
/// Local stand-in of the GameAnalytics service: its scene component, its special-events component and the
/// operations the publisher uses. Design events go to the analytics event store as service "GameAnalytics".

#include "engine/core/Component.h"

#include <string>

namespace game
{

/// The service's scene component; one per scene.
class GameAnalytics : public engine::Component
{
    ENGINE_COMPONENT(GameAnalytics)
public:
    /// The service name events are stored under.
    static constexpr const char* kService = "GameAnalytics";

    /// Called first by the analytics start-up; readies the service.
    static void Initialize();
    /// Called by the analytics start-up; the build text sent with events.
    static void SetBuild(const std::string& pBuild);
    /// Called by the analytics start-up; starts the service with its game and secret keys (kept, not shown).
    static void Initialize(const std::string& pGameKey, const std::string& pSecretKey);
    /// Called to send a design event by id.
    static void NewDesignEvent(const std::string& pEventId);

    /// Whether Initialize with keys ran with this engine.
    static bool IsInitialized();
    /// The build text last set ("" before).
    static std::string Build();
};

/// The service's special-events component, attached beside GameAnalytics.
// NOLINTNEXTLINE(readability-identifier-naming): the service's own component name
class GA_SpecialEvents : public engine::Component
{
    ENGINE_COMPONENT(GA_SpecialEvents)
};

} // namespace game

#pragma once
/// Connects the storage layer's publisher hooks (PlayerDataEvents) to the publisher services.

namespace game
{

/// Called by the facade's analytics start-up; afterwards player data events reach the publisher layer.
void InstallPlayerDataEvents();

} // namespace game

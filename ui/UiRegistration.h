#pragma once
/// Registration of the ui folder's component types with the component registry.

namespace game
{

/// Called once at start-up; registers UIManager, BasePanel, UIListCell, ResourceManager, AudioManager and
/// the other ui components, and the synthesized clips scenes name. Registering twice is harmless.
void RegisterUiComponents();

} // namespace game

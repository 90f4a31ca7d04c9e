#pragma once
/// Registration of the ui folder's component types with the component registry.

namespace game
{

/// Called once at start-up; registers UIManager, BasePanel, UIListCell and ResourceManager. Registering twice
/// is harmless.
void RegisterUiComponents();

} // namespace game

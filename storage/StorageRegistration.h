#pragma once
/// Registration of the storage folder's component types with the component registry.

namespace game
{

/// Called once at start-up (before scenes load); registers LangText and LangImage. Registering twice is
/// harmless.
void RegisterStorageComponents();

} // namespace game

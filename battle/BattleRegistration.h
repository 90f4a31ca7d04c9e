#pragma once
/// Registration of the battle folder's component types with the engine's component registry.

namespace game
{

/// Called once at start-up (and by tests) so that files can name the battle components; repeat calls are
/// harmless.
void RegisterBattleComponents();

} // namespace game

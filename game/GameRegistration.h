#pragma once
/// Registration of the game folder's component types (scene controllers, match panels) with the engine's
/// component registry.

namespace game
{

/// Called once at start-up (and by tests) so that files can name the game components; repeat calls are
/// harmless.
void RegisterGameComponents();
/// Registers every folder's component types, the engine's included: what the program and a test of the
/// whole game need before loading any scene.
void RegisterAllComponents();

} // namespace game

#pragma once
/// Registration of the UI element components and the camera with the component registry.

namespace engine
{

/// Called once at start-up (from RegisterEngineComponents()); registering twice is harmless.
void RegisterUiKitComponents();

} // namespace engine

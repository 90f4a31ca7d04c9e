#pragma once
/// Layer numbers the UI code relies on.

namespace engine
{

/// Layer of objects that belong to the user interface; pointer input over them is not game input.
inline constexpr int UiLayer = 5;

} // namespace engine

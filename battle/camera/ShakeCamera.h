#pragma once
/// ShakeCamera: the battle camera's shake. Any code may raise the shared request; the camera reads it and
/// clears it when a shake ends.

namespace game
{

class ShakeCamera
{
public:
    // NOLINTNEXTLINE(readability-identifier-naming): the request's name in the game.
    /// The shake request of the current engine (false in a new engine).
    static bool& isshakeCamera();
};

} // namespace game

#pragma once
/// Primary pointer (mouse or first touch) and keys, as game code reads them during a frame.
/// Screen points are pixels with the origin at the bottom-left corner, y up.

#include "engine/math/Math.h"

#include <bitset>

namespace engine
{

enum class KeyCode
{
    Space,
    Escape,
    Return,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    F1,
    /// Toggles full screen in a window (the window back-end acts on it too).
    F11,
    /// The key left of 1 on a US keyboard; debug tools open on it.
    Backquote,
    Count,
};

/// What the input stage produced for the current frame.
struct InputFrame
{
    bool mPointerPressed = false;
    bool mPointerHeld = false;
    bool mPointerReleased = false;
    Vector2 mPointerPosition{0.0f};
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> mKeysHeld;
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> mKeysPressed;
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> mKeysReleased;
    bool mMultiTouchEnabled = true;

    /// Clears the this-frame edges, keeping held state and position.
    void BeginFrame()
    {
        mPointerPressed = false;
        mPointerReleased = false;
        mKeysPressed.reset();
        mKeysReleased.reset();
    }
};

/// Where a frame's input comes from: the real device or a script.
class IInputSource
{
public:
    virtual ~IInputSource() = default;
    /// Called once per frame at the input stage with the frame number (first frame 1); updates pState.
    virtual void Poll(long pFrame, InputFrame& pState) = 0;
    /// Whether the user asked to quit (window closed); scripts never do.
    virtual bool QuitRequested() const { return false; }
};

/// Static access to the current engine's input.
class Input
{
public:
    /// The pointer went down this frame.
    static bool PointerPressed();
    /// The pointer is down (including the frame it went down).
    static bool PointerHeld();
    /// The pointer went up this frame.
    static bool PointerReleased();
    /// Current pointer position in screen pixels.
    static Vector2 PointerPosition();
    static bool GetKey(KeyCode pKey);
    static bool GetKeyDown(KeyCode pKey);
    static bool GetKeyUp(KeyCode pKey);
    /// Whether more than one touch is tracked; only the primary pointer is reported either way.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool pEnabled);
};

} // namespace engine

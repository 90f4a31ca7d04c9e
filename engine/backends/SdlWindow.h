#pragma once
/// SdlWindow: the game's window and its OpenGL 3.3 core context, made through SDL. Portrait by default,
/// resizable, high-density aware: the drawable (the pixels the renderer fills) may be larger than the
/// window's size in points. The window and its context live exactly as long as this object, so the input
/// source and the renderer share it.

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine
{

/// How the window opens.
struct WindowSettings
{
    /// Width in window points.
    int mWidth = 540;
    /// Height in window points.
    int mHeight = 960;
    /// The title bar's text.
    std::string mTitle = "fortdig";
    /// Whether presenting waits for the display's refresh.
    bool mVsync = true;
};

class SdlWindow
{
public:
    /// Opens a window with a current OpenGL 3.3 core context; null, with pError saying why in one line,
    /// when there is no display or no such context.
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& pSettings, std::string& pError);
    /// Destroys the context, then the window.
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// The window's size in points (what mouse events are measured in).
    Vector2 WindowSize() const;
    /// The drawable's size in pixels (what the renderer fills and the engine calls the screen), at most the
    /// largest side set by the renderer.
    Vector2 DrawableSize() const;
    /// Called by the renderer once it knows its driver: the window's drawable never grows past pPixels on a
    /// side (the system is asked for no larger window, and a larger one is shrunk back).
    void SetLargestDrawableSide(int pPixels);
    /// Shrinks a window that grew past the largest drawable (a resize that ignored the limit); called on
    /// every size change.
    void KeepWithinLargest();
    /// Shows the frame drawn since the last call.
    void Present();
    /// Whether the window covers the screen.
    bool IsFullscreen() const { return mFullscreen; }
    /// Switches between a window and the full screen (the desktop's resolution).
    void SetFullscreen(bool pFullscreen);
    /// Whether presenting waits for the refresh (vsync was asked for and the driver took it).
    bool VsyncActive() const { return mVsync; }
    /// SDL's id of the window, which its events carry.
    std::uint32_t Id() const;
    /// Called by tests and tools: asks for a window of pSize points, as a hand dragging its corner would
    /// (the system may give another size).
    void Resize(Vector2 pSize);
    /// Called by tests and tools: puts the window above the display's other windows, with the input focus.
    void Raise() const;
    /// Called by tests and tools: moves the system's mouse pointer to pPoint (window points, origin
    /// top-left), as a hand on the mouse would; the system then reports the motion as a real one.
    void WarpMouse(Vector2 pPoint) const;
    /// Whether the window has the keyboard focus.
    bool HasFocus() const;
    /// For other back-ends drawing into this window (the debug console): SDL's window.
    SDL_Window* NativeWindow() const;
    /// For other back-ends drawing into this window: the OpenGL context (an SDL_GLContext).
    void* NativeContext() const;

private:
    /// The SDL window and GL context; defined in the source so that this header needs no SDL.
    struct Handles;

    explicit SdlWindow(std::unique_ptr<Handles> pHandles);

    std::unique_ptr<Handles> mHandles;
    bool mFullscreen = false;
    bool mVsync = false;
    /// Pixels on a side the drawable may reach; 0 for no limit.
    int mLargestSide = 0;
};

} // namespace engine

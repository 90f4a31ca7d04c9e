/*
 * Opens one resizable SDL window with an OpenGL context and passes size, focus, full-screen and
 * buffer-swap requests on to SDL. Open builds everything in a Handles object and wraps it in an
 * SdlWindow only once window and context both exist, so a failed attempt cleans up by leaving
 * scope. Two units run through the code: window sizes are in points, drawable sizes in pixels, and
 * the two differ on high-density screens. The largest-side limit is kept in pixels and converted
 * to points whenever the window itself is constrained.
 */
#include "engine/backends/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

namespace engine
{

// Created only after SDL_InitSubSystem has succeeded, because its destructor always gives that
// start back. Copying is deleted since a second owner would destroy the same window twice.
struct SdlWindow::Handles
{
    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;

    Handles() = default;
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles()
    {
        // Either handle may still be null when Open gave up halfway. The context goes before the
        // window it was made for.
        if (mContext != nullptr)
        {
            SDL_GL_DeleteContext(mContext);
        }
        if (mWindow != nullptr)
        {
            SDL_DestroyWindow(mWindow);
        }
        // Balances the SDL_InitSubSystem of Open; SDL counts, so other users of video stay up.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& pSettings, std::string& pError)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        // The reason is copied into pError before returning; on the later failures this also comes
        // before the clean-up, which could change SDL's error text.
        pError = std::string("no display for a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    auto handles = std::make_unique<Handles>();
    // SDL falls back to drivers that show nothing when no display answers; a window nobody sees is none.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev")
    {
        pError = "no display for a window (SDL found only its \"" + driver + "\" video driver)";
        return nullptr;
    }
    // Core 3.3 keeps to what OpenGL ES 3.0 offers as well, so the phone build draws the same way.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // Like the version above, these must be set before SDL_CreateWindow, which chooses the
    // window's pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    handles->mWindow = SDL_CreateWindow(pSettings.mTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, pSettings.mWidth, pSettings.mHeight, flags);
    if (handles->mWindow == nullptr)
    {
        pError = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    handles->mContext = SDL_GL_CreateContext(handles->mWindow);
    if (handles->mContext == nullptr)
    {
        pError = std::string("cannot make an OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow(std::move(handles)));
    // Adaptive vsync first (a late frame shows at once), then plain vsync; neither leaves it off.
    window->mVsync = pSettings.mVsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    // Reached when vsync was not asked for or both intervals were refused. The swap interval
    // applies to the current context, which SDL_GL_CreateContext has just set.
    if (!window->mVsync)
    {
        SDL_GL_SetSwapInterval(0);
    }
    return window;
}

SdlWindow::SdlWindow(std::unique_ptr<Handles> pHandles) : mHandles(std::move(pHandles)) {}

SdlWindow::~SdlWindow() = default;

Vector2 SdlWindow::WindowSize() const
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(mHandles->mWindow, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 SdlWindow::DrawableSize() const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(mHandles->mWindow, &w, &h);
    // Each side is capped by itself: with a limit of 4096, a drawable of 5000 x 3000 is reported
    // as 4096 x 3000.
    if (mLargestSide > 0)
    {
        w = std::min(w, mLargestSide);
        h = std::min(h, mLargestSide);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::SetLargestDrawableSide(int pPixels)
{
    // A negative limit becomes 0, which means no limit.
    mLargestSide = std::max(0, pPixels);
    KeepWithinLargest();
}

void SdlWindow::KeepWithinLargest()
{
    if (mLargestSide <= 0)
    {
        return;
    }
    int points[2] = {0, 0};
    int pixels[2] = {0, 0};
    SDL_GetWindowSize(mHandles->mWindow, &points[0], &points[1]);
    SDL_GL_GetDrawableSize(mHandles->mWindow, &pixels[0], &pixels[1]);
    // In points: a high-density screen has more than one pixel to a point.
    int largest[2] = {mLargestSide, mLargestSide};
    for (int axis = 0; axis < 2; ++axis)
    {
        if (points[axis] > 0 && pixels[axis] > points[axis])
        {
            // With a limit of 4096 pixels, 1500 points and 3000 pixels give 4096 * 1500 / 3000 =
            // 2048 points. The product is taken in long long so it cannot overflow int, and the
            // result stays at least 1 because SDL rejects a maximum size of 0.
            largest[axis] = std::max(
                1, static_cast<int>(static_cast<long long>(mLargestSide) * points[axis] / pixels[axis]));
        }
    }
    SDL_SetWindowMaximumSize(mHandles->mWindow, largest[0], largest[1]);
    // Only the side that is too long shrinks: 2500 x 1000 points under a limit of 2048 becomes
    // 2048 x 1000.
    if (points[0] > largest[0] || points[1] > largest[1])
    {
        SDL_SetWindowSize(mHandles->mWindow, std::min(points[0], largest[0]),
                          std::min(points[1], largest[1]));
    }
}

void SdlWindow::Present()
{
    SDL_GL_SwapWindow(mHandles->mWindow);
}

void SdlWindow::SetFullscreen(bool pFullscreen)
{
    // The desktop variant keeps the screen's current video mode, and 0 returns to a window.
    // mFullscreen changes only when SDL accepts, so a refused switch leaves the old state.
    if (SDL_SetWindowFullscreen(mHandles->mWindow, pFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    {
        mFullscreen = pFullscreen;
    }
}

std::uint32_t SdlWindow::Id() const
{
    return SDL_GetWindowID(mHandles->mWindow);
}

void SdlWindow::Resize(Vector2 pSize)
{
    // pSize is in points, and fractions are cut off.
    SDL_SetWindowSize(mHandles->mWindow, static_cast<int>(pSize.x), static_cast<int>(pSize.y));
}

void SdlWindow::Raise() const
{
    SDL_RaiseWindow(mHandles->mWindow);
}

void SdlWindow::WarpMouse(Vector2 pPoint) const
{
    SDL_WarpMouseInWindow(mHandles->mWindow, static_cast<int>(pPoint.x), static_cast<int>(pPoint.y));
}

SDL_Window* SdlWindow::NativeWindow() const
{
    return mHandles->mWindow;
}

void* SdlWindow::NativeContext() const
{
    return mHandles->mContext;
}

bool SdlWindow::HasFocus() const
{
    return (SDL_GetWindowFlags(mHandles->mWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

} // namespace engine

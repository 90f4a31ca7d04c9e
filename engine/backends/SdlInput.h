#pragma once
/// SdlInput: the window's input source. Each frame it drains SDL's event queue: the mouse's left button
/// and the first finger on a touch screen drive the primary pointer (in drawable pixels, origin
/// bottom-left), keys map to KeyCode (F11 also toggles full screen), a closed window asks to quit, focus
/// changes reach every component through Engine::SetApplicationFocus, and the engine's screen size
/// follows the drawable's size.

#include "engine/input/Input.h"
#include "engine/input/PointerQueue.h"

#include <cstdint>
#include <functional>
#include <memory>

union SDL_Event;

namespace engine
{

class SdlWindow;

class SdlInput final : public IInputSource
{
public:
    /// Reads the events of pWindow, which it keeps alive.
    explicit SdlInput(std::shared_ptr<SdlWindow> pWindow);

    /// Called at the input stage of each frame: drains the event queue into pState (see above).
    void Poll(long pFrame, InputFrame& pState) override;
    /// Whether the window was closed (or the system asked the program to end).
    bool QuitRequested() const override { return mQuit; }

    /// Called by tests and tools: queues a left-button mouse event at pScreen (drawable pixels, origin
    /// bottom-left) on SDL's event queue, as the system would, so that the next Poll reads it.
    void PushMouse(PointerQueue::Kind pKind, Vector2 pScreen) const;
    /// Called by tests and tools: queues a touch of finger 0 at pScreen (drawable pixels, origin bottom-left)
    /// on SDL's event queue, as a touch screen would.
    void PushFinger(PointerQueue::Kind pKind, Vector2 pScreen) const;
    /// Called by tests and tools: queues a press (pDown) or release of pKey on SDL's event queue.
    void PushKey(KeyCode pKey, bool pDown) const;
    /// Called by tests that drive the pointer with PushMouse: while set, only pushed mouse events count and
    /// the real mouse is ignored (on a shared display, other windows opening under it send this window
    /// motion at the real pointer's place, which would move a pushed press before its release).
    void IgnoreRealMouse(bool pIgnore) { mIgnoreRealMouse = pIgnore; }
    /// Called at start-up by a back-end that reads the window's events too (the debug console): it sees
    /// every event first, and one it returns true for (it took it) goes no further.
    void SetEventFilter(std::function<bool(const SDL_Event&)> pFilter) { mEventFilter = std::move(pFilter); }
    /// Called at start-up by such a back-end: runs at the start of every Poll, in the frame's input stage,
    /// before any event is read (the debug console applies its edits there, where game code may run).
    void SetBeforePoll(std::function<void()> pAction) { mBeforePoll = std::move(pAction); }

private:
    /// Applies a window's focus change once, when it differs from what the engine has.
    static void SetFocus(bool pFocus);

    std::shared_ptr<SdlWindow> mWindow;
    PointerQueue mPointer;
    /// SDL's id of the finger that is the primary pointer, or -1 while no finger is down.
    std::int64_t mFinger = -1;
    bool mQuit = false;
    bool mIgnoreRealMouse = false;
    std::function<bool(const SDL_Event&)> mEventFilter;
    std::function<void()> mBeforePoll;
};

} // namespace engine

#pragma once
/// DebugConsole: the debug panel in a window, drawn with Dear ImGui over the game. It lists the groups of
/// the current engine's DebugRegistry: integer entries as editable numbers with arrows, buttons as buttons,
/// under their display names (a CJK face found through fontconfig, so Chinese names render; without one,
/// ImGui's built-in Latin face and one warning). F1 or the back-quote key opens and closes it. While it
/// is open, pointer events over it and keys it is typing into do not reach the game. Only window runs
/// make one; headless runs have no console at all. ImGui and the face (a font file of some 20 MB) are
/// set up when the console first opens, not with the console: most runs never open it.

#include "engine/debug/DebugRegistry.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine
{

class GlRenderer;
class SdlInput;
class SdlWindow;

class DebugConsole
{
public:
    /// A closed console on pWindow; null, with pError set, without a window. Nothing of ImGui is made yet.
    static std::shared_ptr<DebugConsole> Create(std::shared_ptr<SdlWindow> pWindow, std::string& pError);
    /// Hooks pConsole into the window's input (it sees events first and applies its edits before them) and
    /// the renderer (it draws after the game's frame). The hooks hold it weakly: once it is gone they do
    /// nothing.
    static void Attach(const std::shared_ptr<DebugConsole>& pConsole, GlRenderer& pRenderer,
                       SdlInput& pInput);
    /// Shuts ImGui's back-ends down while the window's context still exists.
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    /// Whether the console is shown.
    bool IsOpen() const { return mOpen; }
    /// Shows or hides the console. The first opening starts ImGui's back-ends on the window's context
    /// (current on this thread) and reads the face; when they do not start, one warning, and the console
    /// stays closed from then on.
    void SetOpen(bool pOpen);
    /// Whether ImGui and the face have been set up (at the first opening).
    bool IsStarted() const { return mContext != nullptr; }
    /// Called by the input back-end with every window event: feeds ImGui, toggles on F1 and the back
    /// quote, and returns true when the game must not see the event.
    bool TakeEvent(const SDL_Event& pEvent);
    /// Called in every drawn frame after the game's frame: draws the console when it is open; edits and
    /// presses made on it wait for ApplyEdits.
    void Draw();
    /// Called at the input stage of each frame: runs the edits and presses of the last drawn console, in
    /// the order they were made, so game code they reach runs inside the frame as a button's would.
    void ApplyEdits();
    /// Where the console was drawn last, in screen pixels (origin bottom-left); empty while closed.
    Rect LastRect() const { return mOpen ? mLastRect : Rect{}; }
    /// Whether the entries' names are drawn with a CJK face (else ImGui's built-in one); known once the
    /// console has opened, false before.
    bool HasCjkFont() const { return mHasCjkFont; }

private:
    struct Context;

    explicit DebugConsole(std::shared_ptr<SdlWindow> pWindow);
    /// Starts ImGui's back-ends and reads the face; false, with pError set, when a back-end does not start.
    bool Start(std::string& pError);
    /// Builds the font atlas anew when the names to show hold characters it lacks.
    void UpdateFont();
    /// Whether a pointer at window point (pX, pY) is over the console.
    bool Covers(float pX, float pY) const;

    /// An edit made on the console: the entry (its callbacks) and the value written.
    struct Edit
    {
        DebugEntry mEntry;
        long long mValue = 0;
    };

    std::shared_ptr<SdlWindow> mWindow;
    std::unique_ptr<Context> mContext;
    std::vector<Edit> mEdits;
    bool mOpen = false;
    /// Set when ImGui's back-ends did not start: the console is not tried again.
    bool mBroken = false;
    bool mHasCjkFont = false;
    /// A press that started over the console: its moves and release stay with the console.
    bool mPointerTaken = false;
    /// The same for a finger on a touch screen.
    bool mFingerTaken = false;
    /// The pointer's last window position from the events (pushed events move no system cursor).
    Vector2 mPointer{-1.0e9f, -1.0e9f};
    /// The console's window rectangle in window points, top-left origin, from the last drawn frame.
    Rect mWindowRect;
    Rect mLastRect;
};

} // namespace engine

/*
 * Drains SDL's event queue on each Poll and turns it into key bits, pointer state, a quit flag,
 * and the engine's focus and screen size. An event must pass the real-mouse check and then
 * mEventFilter before the switch sees it. Key bits are written to the InputFrame at once, while
 * pointer events gather in mPointer and reach it through Apply after the loop. The Push methods
 * work the other way: they post made-up SDL events, which a Poll later takes through the same
 * filters and conversions as real input.
 */
#include "engine/backends/SdlInput.h"

#include "engine/backends/SdlWindow.h"
#include "engine/core/Engine.h"
#include "engine/input/PointerMapping.h"

#include <SDL2/SDL.h>

#include <iterator>
#include <optional>

namespace engine
{

namespace
{

/// The SDL key of each KeyCode the window knows, in KeyCode order (F1 and the back quote open debug tools).
constexpr SDL_Keycode kSdlKeys[] = {SDLK_SPACE, SDLK_ESCAPE, SDLK_RETURN,   SDLK_BACKSPACE,
                                    SDLK_LEFT,  SDLK_RIGHT,  SDLK_UP,       SDLK_DOWN,
                                    SDLK_F1,    SDLK_F11,    SDLK_BACKQUOTE};
// PushKey indexes this table by KeyCode value, so a new KeyCode without an entry stops the build.
// Only the count is checked: the order must be kept by hand, and MapKey needs its own case for the
// new key.
static_assert(std::size(kSdlKeys) == static_cast<std::size_t>(KeyCode::Count));

// Several SDL keys may share one KeyCode, as both Enter keys do, so this cannot be a plain reverse
// lookup in kSdlKeys. Poll skips keys that give nullopt.
std::optional<KeyCode> MapKey(SDL_Keycode pKey)
{
    switch (pKey)
    {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // a phone's back button
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_F1:
        return KeyCode::F1;
    case SDLK_F11:
        return KeyCode::F11;
    case SDLK_BACKQUOTE:
        return KeyCode::Backquote;
    default:
        return std::nullopt;
    }
}

/// The mouse id PushMouse gives its events, so that they can be told from the real mouse's.
constexpr Uint32 kPushedMouseId = 0x7e57;

/// Whether pEvent comes from the real mouse (touches' mouse copies included).
bool FromRealMouse(const SDL_Event& pEvent)
{
    switch (pEvent.type)
    {
    case SDL_MOUSEMOTION:
        return pEvent.motion.which != kPushedMouseId;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return pEvent.button.which != kPushedMouseId;
    case SDL_MOUSEWHEEL:
        return pEvent.wheel.which != kPushedMouseId;
    // Keys, fingers and window events are never counted as mouse input, so they still get through
    // while the real mouse is ignored.
    default:
        return false;
    }
}

} // namespace

SdlInput::SdlInput(std::shared_ptr<SdlWindow> pWindow) : mWindow(std::move(pWindow)) {}

void SdlInput::SetFocus(bool pFocus)
{
    Engine& engine = Engine::Get();
    // Window focus events and the phone's background events both end here and may report the same
    // state twice; the engine is told only of a change.
    if (engine.HasApplicationFocus() != pFocus)
    {
        engine.SetApplicationFocus(pFocus);
    }
}

void SdlInput::Poll(long pFrame, InputFrame& pState)
{
    (void)pFrame;
    // Runs before the queue is drained, so events pushed from this callback are handled in the
    // same frame.
    if (mBeforePoll)
    {
        mBeforePoll();
    }
    // Both sizes are read once per drain, so every pointer event in it is converted by the same
    // scale, even when a resize is handled halfway through.
    const Vector2 windowSize = mWindow->WindowSize();
    const Vector2 drawable = mWindow->DrawableSize();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        if (mIgnoreRealMouse && FromRealMouse(event))
        {
            continue;
        }
        // A filter that returns true keeps the event from the game whatever its type, quit and
        // window events included.
        if (mEventFilter && mEventFilter(event))
        {
            continue;
        }
        switch (event.type)
        {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            mQuit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetFocus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetFocus(true);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != mWindow->Id())
            {
                break;
            }
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            {
                mQuit = true;
            }
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            {
                mWindow->KeepWithinLargest();
            }
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            {
                SetFocus(true);
            }
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            {
                SetFocus(false);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        {
            const std::optional<KeyCode> key = MapKey(event.key.keysym.sym);
            // Auto-repeat is dropped, so holding a key down sets its pressed bit once, and holding
            // F11 does not keep switching full screen.
            if (!key || event.key.repeat != 0)
            {
                break;
            }
            const auto bit = static_cast<std::size_t>(*key);
            if (event.type == SDL_KEYDOWN)
            {
                // Pressed and released are separate bits, so a tap that goes down and up within
                // one drain leaves both set with held clear, and is not lost.
                pState.mKeysPressed.set(bit);
                pState.mKeysHeld.set(bit);
                if (*key == KeyCode::F11)
                {
                    mWindow->SetFullscreen(!mWindow->IsFullscreen());
                }
            }
            else
            {
                pState.mKeysReleased.set(bit);
                pState.mKeysHeld.reset(bit);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events too; their mouse copies would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            {
                break;
            }
            mPointer.Add(
                event.type == SDL_MOUSEBUTTONDOWN ? PointerQueue::Kind::Press : PointerQueue::Kind::Release,
                WindowToScreenPixels({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                                     windowSize, drawable));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
            {
                break;
            }
            mPointer.Add(PointerQueue::Kind::Move, WindowToScreenPixels({static_cast<float>(event.motion.x),
                                                                         static_cast<float>(event.motion.y)},
                                                                        windowSize, drawable));
            break;
        case SDL_FINGERDOWN:
            // The first finger down owns the pointer until it lifts; a negative mFinger means no
            // owner. Other fingers are ignored meanwhile, and one that is still down when the
            // owner lifts does not take over.
            if (mFinger < 0)
            {
                mFinger = static_cast<std::int64_t>(event.tfinger.fingerId);
                mPointer.Add(PointerQueue::Kind::Press,
                             TouchToScreenPixels({event.tfinger.x, event.tfinger.y}, drawable));
            }
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (mFinger >= 0 && static_cast<std::int64_t>(event.tfinger.fingerId) == mFinger)
            {
                const bool up = event.type == SDL_FINGERUP;
                mPointer.Add(up ? PointerQueue::Kind::Release : PointerQueue::Kind::Move,
                             TouchToScreenPixels({event.tfinger.x, event.tfinger.y}, drawable));
                if (up)
                {
                    mFinger = -1;
                }
            }
            break;
        default:
            break;
        }
    }
    mPointer.Apply(pState);
    // Every frame rather than on resize events only: a full-screen switch or a moved display changes the
    // drawable without a size event on some systems.
    Engine& engine = Engine::Get();
    // An empty drawable is not passed on, so the engine keeps its last usable screen size.
    if (engine.ScreenSize() != drawable && drawable.x > 0.0f && drawable.y > 0.0f)
    {
        engine.SetScreenSize(drawable);
    }
}

// Undoes the conversion Poll applies: screen pixels count up from the bottom, SDL's window
// coordinates down from the top. With an 800x600 window and a 1600x1200 drawable the scale is 0.5,
// so screen (400, 300) becomes x 200 and y (1200 - 300) * 0.5 = 450. Adding 0.5 before the cast
// rounds to the nearest whole unit.
void SdlInput::PushMouse(PointerQueue::Kind pKind, Vector2 pScreen) const
{
    const Vector2 windowSize = mWindow->WindowSize();
    const Vector2 drawable = mWindow->DrawableSize();
    const Vector2 scale = drawable.x > 0.0f && drawable.y > 0.0f ? windowSize / drawable : Vector2(1.0f);
    const int x = static_cast<int>(pScreen.x * scale.x + 0.5f);
    const int y = static_cast<int>((drawable.y - pScreen.y) * scale.y + 0.5f);
    SDL_Event event{};
    if (pKind == PointerQueue::Kind::Move)
    {
        event.type = SDL_MOUSEMOTION;
        event.motion.which = kPushedMouseId;
        event.motion.windowID = mWindow->Id();
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    }
    else
    {
        event.type = pKind == PointerQueue::Kind::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.which = kPushedMouseId;
        event.button.windowID = mWindow->Id();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = pKind == PointerQueue::Kind::Press ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    // SDL copies the event into its queue, so the local one may go out of scope here.
    SDL_PushEvent(&event);
}

void SdlInput::PushFinger(PointerQueue::Kind pKind, Vector2 pScreen) const
{
    const Vector2 drawable = mWindow->DrawableSize();
    // The position is divided by the drawable below, so an empty one posts nothing.
    if (drawable.x <= 0.0f || drawable.y <= 0.0f)
    {
        return;
    }
    SDL_Event event{};
    event.type = pKind == PointerQueue::Kind::Press     ? SDL_FINGERDOWN
                 : pKind == PointerQueue::Kind::Release ? SDL_FINGERUP
                                                        : SDL_FINGERMOTION;
    event.tfinger.windowID = mWindow->Id();
    // Press, move and release share one id, which is how Poll matches them to the same touch. A
    // press pushed while another finger owns the pointer is ignored.
    event.tfinger.fingerId = 0;
    event.tfinger.x = pScreen.x / drawable.x;
    // Touch positions are fractions of the window counted from the top: in a drawable 2000 pixels
    // high, screen y 500 becomes 1 - 0.25 = 0.75.
    event.tfinger.y = 1.0f - pScreen.y / drawable.y;
    event.tfinger.pressure = 1.0f;
    SDL_PushEvent(&event);
}

void SdlInput::PushKey(KeyCode pKey, bool pDown) const
{
    const auto index = static_cast<std::size_t>(pKey);
    // KeyCode::Count and anything above it have no table entry and are dropped.
    if (index >= std::size(kSdlKeys))
    {
        return;
    }
    // Zeroing the event leaves its repeat count at 0, without which Poll would skip the key as
    // auto-repeat.
    SDL_Event event{};
    event.type = pDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = mWindow->Id();
    event.key.state = pDown ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = kSdlKeys[index];
    event.key.keysym.scancode = SDL_GetScancodeFromKey(kSdlKeys[index]);
    SDL_PushEvent(&event);
}

} // namespace engine

/*
 * Forwards each static call to the one InputFrame held by the current engine, so callers share the
 * same state and nothing is stored here.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace engine
{

namespace
{
InputFrame& State()
{
    return Engine::Get().GetInput();
}
// The enum value is the bit index. KeyCode::Count is the size of the sets, not a key; testing it
// would throw std::out_of_range.
std::size_t Bit(KeyCode pKey)
{
    return static_cast<std::size_t>(pKey);
}
} // namespace

bool Input::PointerPressed()
{
    return State().mPointerPressed;
}
bool Input::PointerHeld()
{
    return State().mPointerHeld;
}
bool Input::PointerReleased()
{
    return State().mPointerReleased;
}
Vector2 Input::PointerPosition()
{
    return State().mPointerPosition;
}
bool Input::GetKey(KeyCode pKey)
{
    return State().mKeysHeld.test(Bit(pKey));
}
bool Input::GetKeyDown(KeyCode pKey)
{
    return State().mKeysPressed.test(Bit(pKey));
}
bool Input::GetKeyUp(KeyCode pKey)
{
    return State().mKeysReleased.test(Bit(pKey));
}
bool Input::MultiTouchEnabled()
{
    return State().mMultiTouchEnabled;
}
void Input::SetMultiTouchEnabled(bool pEnabled)
{
    State().mMultiTouchEnabled = pEnabled;
}

} // namespace engine

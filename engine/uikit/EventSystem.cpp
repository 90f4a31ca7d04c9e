/*
 * Turns a press and a later release into one click by resolving each to a button and comparing the
 * two. The pressed button is held in a handle between frames.
 */
#include "engine/uikit/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/uikit/UiRaycast.h"

namespace engine
{

Button* EventSystem::ButtonAt(Vector2 pScreen)
{
    const std::vector<UiHit> hits = UiRaycast::RaycastAll(pScreen);
    if (hits.empty())
    {
        return nullptr;
    }
    // Only the topmost hit is followed, so a graphic without a button above it in the hierarchy
    // blocks buttons drawn beneath.
    for (const Transform* t = &hits.front().mGameObject->GetTransform(); t != nullptr; t = t->Parent())
    {
        if (auto* button = t->GetGameObject().GetComponent<Button>())
        {
            return button;
        }
    }
    return nullptr;
}

void EventSystem::OnEnable()
{
    mCurrent = Handle<EventSystem>(this);
}

void EventSystem::OnDisable()
{
    // A system enabled later may have taken over; disabling this one must not clear it.
    if (mCurrent.Get() == this)
    {
        mCurrent.Reset();
    }
    mPressedButton.Reset();
}

void EventSystem::Update()
{
    // The press is handled before the release, so a tap that begins and ends within one frame
    // still clicks.
    if (Input::PointerPressed())
    {
        mPressedButton = Handle<Button>(ButtonAt(Input::PointerPosition()));
    }
    if (Input::PointerReleased())
    {
        Button* pressed = mPressedButton.Get();
        // Wherever the release lands, it ends the press.
        mPressedButton.Reset();
        if (pressed != nullptr && ButtonAt(Input::PointerPosition()) == pressed)
        {
            pressed->Click();
        }
    }
}

} // namespace engine

/*
 * Flips a stored value on each button click and passes it to the signs and the listener; clicks
 * and direct callers share SetIsOn.
 */
#include "ui/widgets/UIToggleSwap.h"

#include "engine/resources/FieldVisitor.h"

namespace game
{

using namespace engine;

void UIToggleSwap::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mSignOn", mSignOn);
    pVisitor.Field("mSignOff", mSignOff);
}

void UIToggleSwap::Awake()
{
    Button* button = GetComponent<Button>();
    if (button == nullptr)
    {
        return;
    }
    // The click listener holds a handle, not a raw pointer, so a click after this component is
    // gone does nothing.
    const Handle<UIToggleSwap> self(this);
    button->mOnClick.AddListener(
        [self]
        {
            if (UIToggleSwap* toggle = self.Get())
            {
                toggle->SetIsOn(!toggle->IsOn());
            }
        });
}

void UIToggleSwap::SetIsOn(bool pIsOn)
{
    mIsOn = pIsOn;
    if (GameObject* on = mSignOn.Get())
    {
        on->SetActive(pIsOn);
    }
    if (GameObject* off = mSignOff.Get())
    {
        off->SetActive(!pIsOn);
    }
    // Runs last, so the listener already finds the new value and signs in place.
    if (OnSwitch)
    {
        // A copy: the listener may replace itself.
        const std::function<void(bool)> listener = OnSwitch;
        listener(pIsOn);
    }
}

} // namespace game

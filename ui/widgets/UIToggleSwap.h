#pragma once
/// UIToggleSwap: an on/off switch made of a button and two signs, one shown while on and one while off.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/uikit/Button.h"

#include <functional>

namespace game
{

class UIToggleSwap : public engine::Component
{
    ENGINE_COMPONENT(UIToggleSwap)
public:
    /// Shown while the switch is on (optional).
    engine::Handle<engine::GameObject> mSignOn;
    /// Shown while the switch is off (optional).
    engine::Handle<engine::GameObject> mSignOff;
    /// Heard with the value each time IsOn is set, changed or not; assigning replaces the listener.
    std::function<void(bool)> OnSwitch;

    /// Called by prefab loading and cloning; lists mSignOn and mSignOff.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once, when the object first becomes active: a click on the button of this object flips
    /// IsOn.
    void Awake() override;

    /// The switch's value (off at creation).
    bool IsOn() const { return mIsOn; }
    /// Stores pIsOn, shows the matching sign and hides the other, then runs OnSwitch with pIsOn.
    void SetIsOn(bool pIsOn);

private:
    bool mIsOn = false;
};

} // namespace game

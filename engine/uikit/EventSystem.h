#pragma once
/// EventSystem: turns the primary pointer into button clicks. A click is a press and a release whose
/// topmost UI hits resolve to the same button.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/uikit/Button.h"

namespace engine
{

class EventSystem : public Component
{
    ENGINE_COMPONENT(EventSystem)
public:
    /// The most recently enabled event system; null once that one is disabled or destroyed.
    static EventSystem* Current() { return mCurrent.Get(); }

    /// The button that owns the topmost UI hit at pScreen: the first object with a Button from the hit
    /// graphic's object upwards; null when nothing is hit or no such object exists.
    static Button* ButtonAt(Vector2 pScreen);

    /// Registers as current.
    void OnEnable() override;
    /// Stops being current (if it is) and forgets a press in progress.
    void OnDisable() override;
    /// Reads this frame's pointer: a press remembers its button, a release over the same one clicks it.
    void Update() override;

private:
    static inline Handle<EventSystem> mCurrent;
    Handle<Button> mPressedButton;
};

} // namespace engine

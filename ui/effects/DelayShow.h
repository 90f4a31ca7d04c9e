#pragma once
/// DelayShow: reveals an object (a skip button) some time after a panel opens, so that the player sees the
/// offer before the way out.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace game
{

class DelayShow : public engine::Component
{
    ENGINE_COMPONENT(DelayShow)
public:
    /// Called by prefab loading and cloning; lists mGoShow.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once, when the object first becomes active: hides mGoShow until a reveal.
    void Awake() override;

    /// Cancels a pending reveal; reveals mGoShow at once when pDelay <= 0, else after pDelay seconds of
    /// scaled time (a second call restarts the wait).
    void SetDelay(float pDelay);
    /// Cancels a pending reveal and shows mGoShow now.
    void Show();
    /// Cancels a pending reveal and hides mGoShow.
    void Hide();
    /// Whether a reveal is waiting.
    bool IsPending() const { return mPending.IsActive(); }

    /// The object to reveal.
    engine::Handle<engine::GameObject> mGoShow;

private:
    /// Activates or deactivates mGoShow; an error line when it is not set.
    void SetShown(bool pShown);

    /// The wait of the pending reveal; it targets this component, so it ends with it.
    engine::TweenHandle mPending;
};

} // namespace game

/*
 * Lets a click through only when the button is active, enabled and interactable, counting the
 * canvas groups around it.
 */
#include "engine/uikit/Button.h"

#include "engine/core/GameObject.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/CanvasGroup.h"

namespace engine
{

void Button::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mInteractable", mInteractable);
    pVisitor.Field("mTargetGraphic", mTargetGraphic);
}

bool Button::IsInteractable() const
{
    // The button's own flag comes first, so a button switched off skips the walk up the hierarchy.
    return mInteractable && CanvasGroup::InteractableAt(GetGameObject());
}

void Button::Click()
{
    if (IsActiveAndEnabled() && IsInteractable())
    {
        mOnClick.Invoke();
    }
}

} // namespace engine

#pragma once
/// Button: runs its click listeners when the event system sees a press and release over it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/uikit/ButtonClickedEvent.h"
#include "engine/uikit/Graphic.h"

namespace engine
{

class FieldVisitor;

class Button : public Component
{
    ENGINE_COMPONENT(Button)
public:
    /// Whether the button reacts to clicks.
    bool mInteractable = true;
    /// The graphic that shows the button's state.
    Handle<Graphic> mTargetGraphic;
    /// Listeners run by Click(); runtime only (code adds them).
    ButtonClickedEvent mOnClick;

    /// Called by prefab loading and cloning; lists mInteractable and mTargetGraphic.
    void Visit(FieldVisitor& pVisitor) override;

    /// mInteractable and no enabled CanvasGroup above says otherwise.
    bool IsInteractable() const;
    /// Runs the click listeners when the button is interactable and active and enabled; else nothing.
    void Click();
};

} // namespace engine

#pragma once
/// Graphic: the base of every drawn UI element (Image, Text). Its rect is the RectTransform on the same
/// object; a graphic without one is never hit.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine
{

class FieldVisitor;
class RectTransform;

class Graphic : public Component
{
    ENGINE_COMPONENT(Graphic)
public:
    /// Tint (and alpha) the element is drawn with.
    Color mColor = Color::White();
    /// Whether the pointer hit test can hit this element.
    bool mRaycastTarget = true;

    /// Called by prefab loading and cloning; lists the fields above. Derived classes call it first.
    void Visit(FieldVisitor& pVisitor) override;
    /// Called once when the object is first active; lists the graphic for UI hit tests. Overrides call it.
    void Awake() override;
    /// Called when the graphic is destroyed after waking; takes it off the list. Overrides call it.
    void OnDestroy() override;

    /// The colour's alpha.
    float Alpha() const { return mColor.a; }
    /// Changes only the colour's alpha.
    void SetAlpha(float pAlpha) { mColor.a = pAlpha; }

    /// The RectTransform on the same object, or null.
    RectTransform* GetRectTransform() const;
};

} // namespace engine

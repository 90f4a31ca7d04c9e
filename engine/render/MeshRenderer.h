#pragma once
/// MeshRenderer: how an object's mesh looks: a flat colour, optionally lit, drawn when enabled. Renderers
/// are listed from their first activation, so that a frame finds them without a search.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/resources/FieldVisitor.h"

namespace engine
{

class MeshRenderer : public Component
{
    ENGINE_COMPONENT(MeshRenderer)
public:
    Color mColor = Color::White();
    /// Unlit meshes show their colour as it is.
    bool mLit = true;

    /// Called by prefab loading and cloning.
    void Visit(FieldVisitor& pVisitor) override
    {
        Component::Visit(pVisitor);
        pVisitor.Field("mColor", mColor);
        pVisitor.Field("mLit", mLit);
    }
    /// Called once when the object is first active: lists the renderer for drawing.
    void Awake() override;
    /// Called when the renderer is destroyed after waking: takes it off the list.
    void OnDestroy() override;
};

} // namespace engine

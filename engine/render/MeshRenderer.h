#pragma once
/// MeshRenderer: how an object's mesh looks: a flat colour, optionally lit, drawn when enabled.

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
};

} // namespace engine

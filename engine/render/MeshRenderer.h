#pragma once
/// MeshRenderer: how an object's mesh looks: a flat colour, optionally lit, drawn when enabled. Renderers
/// are listed from their first activation, so that a frame finds them without a search.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/FieldVisitor.h"

#include <cstdint>

namespace engine
{

class MeshRenderer : public Component
{
    ENGINE_COMPONENT(MeshRenderer)
public:
    Color mColor = Color::White();
    /// Unlit meshes show their colour as it is.
    bool mLit = true;
    /// Ground that shows a fine grain of lighter and darker patches, fixed to world positions so that a
    /// rebuilt mesh keeps its pattern where it was.
    bool mGrain = false;

    /// Called by prefab loading and cloning.
    void Visit(FieldVisitor& pVisitor) override
    {
        Component::Visit(pVisitor);
        pVisitor.Field("mColor", mColor);
        pVisitor.Field("mLit", mLit);
        pVisitor.Field("mGrain", mGrain);
    }
    /// Called once when the object is first active: lists the renderer for drawing.
    void Awake() override;
    /// Called when the renderer is destroyed after waking: takes it off the list.
    void OnDestroy() override;

    /// Called by the renderer every frame: the object's MeshFilter, or null. Found once and kept until the
    /// object's components change, so that a frame of thousands of meshes searches none.
    MeshFilter* Filter() const
    {
        Refresh();
        return mFilter.Get();
    }
    /// The object's Material, or null; kept as Filter() is.
    Material* GetMaterial() const
    {
        Refresh();
        return mMaterial.Get();
    }

private:
    void Refresh() const;

    mutable Handle<MeshFilter> mFilter;
    mutable Handle<Material> mMaterial;
    /// The object's ComponentsRevision when they were found; none yet at first.
    mutable std::uint64_t mFoundAt = UINT64_MAX;
};

} // namespace engine

#pragma once
/// MeshFilter: the mesh holder of an object; the renderer draws its mesh with the object's MeshRenderer.
/// A holder may name the source that builds its mesh on demand: reading the mesh lets the source finish
/// a pending rebuild first, so the renderer and every other reader see the current geometry.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshSource.h"

#include <memory>

namespace engine
{

class MeshFilter : public Component
{
    ENGINE_COMPONENT(MeshFilter)
public:
    /// Called by the renderer and any reader: the mesh shown, or null, after its source (when alive) has
    /// run its pending rebuild. Meshes are built at run time, so copies of the object start without one.
    const std::shared_ptr<Mesh>& GetMesh() const
    {
        if (MeshSource* source = mSource.Get(); source != nullptr)
        {
            source->EnsureBuilt();
        }
        return mMesh;
    }
    /// Called by the renderer: what to draw for GetMesh(), which its source may replace by a lighter form
    /// of the same surface. The source finishes what drawing needs, which may be less than readers get.
    const std::shared_ptr<Mesh>& GetDrawnMesh() const
    {
        if (MeshSource* source = mSource.Get(); source != nullptr)
        {
            return source->DrawnMesh(mMesh);
        }
        return mMesh;
    }
    /// Replaces the mesh shown.
    void SetMesh(std::shared_ptr<Mesh> pMesh) { mMesh = std::move(pMesh); }
    /// Called by the component that builds this holder's mesh: GetMesh asks it to finish pending work
    /// first, for as long as it lives. Copies of the object start without a source.
    void SetSource(Handle<MeshSource> pSource) { mSource = std::move(pSource); }

private:
    std::shared_ptr<Mesh> mMesh;
    Handle<MeshSource> mSource;
};

} // namespace engine

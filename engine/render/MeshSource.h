#pragma once
/// MeshSource: a component that builds meshes on demand. The MeshFilters it feeds ask it to finish its
/// pending work before they hand out their mesh, so a source that defers its rebuilds (several changes
/// between two frames) builds once, when the mesh is next read or drawn. A source may also draw its mesh
/// in a lighter form than the one it hands to readers.

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine
{

/// A component that keeps some MeshFilters' meshes and may owe them a rebuild.
class MeshSource : public Component
{
public:
    /// Called before a mesh this source feeds is read or drawn: runs the pending rebuild, if any; cheap
    /// when there is none.
    virtual void EnsureBuilt() = 0;
    /// Called by the renderer with a mesh this source feeds: the mesh to draw in its place, showing the
    /// same surface (a source may draw a lighter form of its data), after finishing the pending work that
    /// drawing needs; by default EnsureBuilt, then pHeld. A source whose readers get more than drawing
    /// uses (data the drawn form does not show) may leave that pending here.
    virtual const std::shared_ptr<Mesh>& DrawnMesh(const std::shared_ptr<Mesh>& pHeld)
    {
        EnsureBuilt();
        return pHeld;
    }
};

} // namespace engine

#pragma once
/// MeshSource: a component that builds meshes on demand. The MeshFilters it feeds ask it to finish its
/// pending work before they hand out their mesh, so a source that defers its rebuilds (several changes
/// between two frames) builds once, when the mesh is next read or drawn.

#include "engine/core/Component.h"

namespace engine
{

/// A component that keeps some MeshFilters' meshes and may owe them a rebuild.
class MeshSource : public Component
{
public:
    /// Called before a mesh this source feeds is read or drawn: runs the pending rebuild, if any; cheap
    /// when there is none.
    virtual void EnsureBuilt() = 0;
};

} // namespace engine

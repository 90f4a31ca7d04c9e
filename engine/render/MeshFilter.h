#pragma once
/// MeshFilter: the mesh holder of an object; the renderer draws its mesh with the object's MeshRenderer.

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine
{

class MeshFilter : public Component
{
    ENGINE_COMPONENT(MeshFilter)
public:
    /// The mesh shown, or null. Meshes are built at run time, so copies of the object start without one.
    const std::shared_ptr<Mesh>& GetMesh() const { return mMesh; }
    /// Replaces the mesh shown.
    void SetMesh(std::shared_ptr<Mesh> pMesh) { mMesh = std::move(pMesh); }

private:
    std::shared_ptr<Mesh> mMesh;
};

} // namespace engine

/*
 * Lists a renderer from waking until destruction and caches handles to its sibling components,
 * which Refresh looks up again only when the object's components revision has moved.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentList.h"
#include "engine/core/GameObject.h"

namespace engine
{

void MeshRenderer::Awake()
{
    ComponentList<MeshRenderer>::Of(*this).Join(*this);
}

void MeshRenderer::Refresh() const
{
    const GameObject& object = GetGameObject();
    if (mFoundAt == object.ComponentsRevision())
    {
        return;
    }
    mFoundAt = object.ComponentsRevision();
    MeshFilter* filter = object.GetComponent<MeshFilter>();
    Material* material = object.GetComponent<Material>();
    // A missing component is cached as an empty handle, so its absence costs no repeated search.
    mFilter = filter != nullptr ? Handle<MeshFilter>(*filter) : Handle<MeshFilter>();
    mMaterial = material != nullptr ? Handle<Material>(*material) : Handle<Material>();
}

void MeshRenderer::OnDestroy()
{
    ComponentList<MeshRenderer>::Of(*this).Leave(*this);
}

} // namespace engine

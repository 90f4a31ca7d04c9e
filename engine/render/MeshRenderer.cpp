#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentList.h"

namespace engine
{

void MeshRenderer::Awake()
{
    ComponentList<MeshRenderer>::Of(*this).Join(*this);
}

void MeshRenderer::OnDestroy()
{
    ComponentList<MeshRenderer>::Of(*this).Leave(*this);
}

} // namespace engine

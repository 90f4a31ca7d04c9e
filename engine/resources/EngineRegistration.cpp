#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/UiKitRegistration.h"

namespace engine
{

void RegisterEngineComponents()
{
    ComponentRegistry::Register<Collider>();
    ComponentRegistry::Register<MeshFilter>();
    ComponentRegistry::Register<MeshRenderer>();
    RegisterUiKitComponents();
}

} // namespace engine

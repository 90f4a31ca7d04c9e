/*
 * Gives ComponentRegistry a factory for each engine component type listed here, then lets the UI
 * kit register its own. It has to run before files that name these types are loaded.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/UiKitRegistration.h"

namespace engine
{

void RegisterEngineComponents()
{
    // Create finds a type by its registered name, so a component without a registration gives null
    // when a file names it.
    ComponentRegistry::Register<Collider>();
    ComponentRegistry::Register<MeshFilter>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<Material>();
    ComponentRegistry::Register<PrimitiveMesh>();
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<AudioSource>();
    ComponentRegistry::Register<AudioListener>();
    RegisterUiKitComponents();
}

} // namespace engine

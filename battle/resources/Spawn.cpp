/*
 * Creates scene objects from prefabs named by resource path. Both spawn functions get the prefab
 * from Template, which loads it and reports a failure, and both return null without instantiating
 * when there is none. They differ only in how the copy is placed.
 */
#include "battle/resources/Spawn.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/log/LogOnce.h"
#include "engine/resources/Resources.h"
#include "ui/ResourceManager.h"

#include <string>

namespace game
{

namespace
{

// The handle is tested first, so a path uses up its single log line only when its load has failed,
// not on a successful request.
const engine::GameObject* Template(std::string_view pPath)
{
    const engine::Handle<engine::GameObject> prefab =
        ResourceManager::Instance().LoadRes<engine::GameObject>(std::string(pPath));
    // A broken unit or fort prefab is asked for on every send tick and camp change: one line a run.
    if (!prefab && engine::Engine::Get().State<engine::LogOnce>().First("spawn", pPath))
    {
        engine::Debug::LogError("No prefab \"{}\" to create.", engine::Debug::Escaped(pPath));
    }
    return prefab.Get();
}

} // namespace

engine::GameObject* SpawnResource(std::string_view pPath, engine::Vector3 pPosition,
                                  std::optional<engine::Quaternion> pRotation, engine::Transform* pParent)
{
    const engine::GameObject* prefab = Template(pPath);
    if (prefab == nullptr)
    {
        return nullptr;
    }
    // The fallback rotation is evaluated even when pRotation is given, so the null check above
    // must stay ahead of this call.
    return engine::Instantiate(*prefab, pPosition, pRotation.value_or(prefab->GetTransform().Rotation()),
                               pParent);
}

engine::GameObject* SpawnResourceUnder(std::string_view pPath, engine::Transform& pParent)
{
    const engine::GameObject* prefab = Template(pPath);
    return prefab == nullptr ? nullptr : engine::Instantiate(*prefab, &pParent, false);
}

} // namespace game

#pragma once
/// Spawning from resource paths: every model, unit, effect and marker of the battle is a prefab loaded
/// through the ResourceManager's cache and copied into the scene.

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <optional>
#include <string_view>

namespace game
{

/// The prefab at pPath copied into the active scene at world pPosition, turned by pRotation (the
/// prefab's own rotation when none), under pParent when given. Null when there is no such prefab; the
/// first such request of a path in a run logs one error line naming it.
engine::GameObject* SpawnResource(std::string_view pPath, engine::Vector3 pPosition,
                                  std::optional<engine::Quaternion> pRotation = std::nullopt,
                                  engine::Transform* pParent = nullptr);

/// The prefab at pPath copied under pParent with its own local placement. Null when there is no such
/// prefab, with one error line a run per path as above.
engine::GameObject* SpawnResourceUnder(std::string_view pPath, engine::Transform& pParent);

} // namespace game

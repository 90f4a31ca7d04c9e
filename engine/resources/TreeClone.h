#pragma once
/// Copies a tree of game objects with their described component fields into a scene.

#include "engine/core/GameObject.h"

namespace engine
{

class Scene;

/// Copies pSource and its descendants under pParent (a root of pScene when null), keeping local placement,
/// names, tags, layers and active flags; components are made through the registry and their described
/// fields copied. Runs no hooks: the caller activates the tree when building is done.
GameObject* CloneTree(const GameObject& pSource, Scene& pScene, Transform* pParent);

} // namespace engine

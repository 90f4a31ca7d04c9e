#pragma once
/// Test helpers on a loaded scene's objects.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <string_view>
#include <vector>

namespace testing_support
{

/// Destroys at once the active scene's root objects named pName (before they start). Tests of a part of
/// the battle scene use it to take the battle controller out, so no match starts under them.
inline void RemoveRootObjects(std::string_view pName)
{
    // A copy: destroying a root takes it off the scene's list.
    const std::vector<engine::GameObject*> roots = engine::Engine::Get().ActiveScene().RootObjects();
    for (engine::GameObject* root : roots)
    {
        if (root->Name() == pName)
        {
            engine::Object::DestroyImmediate(root);
        }
    }
}

} // namespace testing_support

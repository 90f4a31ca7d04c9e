#pragma once
/// Resources: built-in assets under assets/Resources, loaded by path and cached for the engine's life.
///  - GameObject: a prefab, "Resources/<path>.json" (see engine/resources/PrefabFormat.md).
///  - TextAsset:  "Resources/<path>.txt", ".json" or ".bytes", raw text.
/// A path that names nothing, or a file that fails to load, yields an empty handle and stays cached as
/// nothing; a failed load logs one error line naming the file and the field.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine
{

class Engine;
class GameObject;
class Scene;
class Transform;
struct PrefabTemplate;
struct PrefabUse;

/// A loaded text file.
class TextAsset final : public Object
{
public:
    explicit TextAsset(std::string pText) : mText(std::move(pText)) {}
    const std::string& Text() const { return mText; }

private:
    std::string mText;
};

/// The engine's resource cache. Game code uses the static facade Resources.
class ResourceStore
{
public:
    explicit ResourceStore(Engine& pEngine);
    ~ResourceStore();

    /// The prefab at pPath (a template: never active in a scene), or empty.
    Handle<GameObject> LoadPrefab(std::string_view pPath);
    /// The text asset at pPath, or empty.
    Handle<TextAsset> LoadText(std::string_view pPath);
    /// Builds scene file pPath ("Scenes/Home") into pScene; on any error logs one line, builds nothing and
    /// returns false.
    bool BuildScene(std::string_view pPath, Scene& pScene);
    /// Called when the asset files may have changed (tools, fuzzing), never during a load: forgets every
    /// cached prefab and text, so their handles become empty and the next load reads the file again.
    void UnloadAll();
    /// Number of file reads so far (tests check caching with it).
    int LoadCount() const { return mLoadCount; }

private:
    /// The prefab at pPath from the cache or its file: a top-level load when pUse is null, else one nested
    /// at pUse in the file being built (a limit error then propagates to the top-level file).
    PrefabTemplate LoadPrefabFile(std::string_view pPath, const PrefabUse* pUse);
    /// A prefab named inside another file; a prefab that contains itself is a load error of the outer file.
    PrefabTemplate Nested(const std::string& pPath, const PrefabUse& pUse);

    struct Impl;
    std::unique_ptr<Impl> mImpl;
    int mLoadCount = 0;
};

/// Static access to the current engine's resources.
class Resources
{
public:
    /// The resource at pPath as a T (GameObject or TextAsset), or an empty handle.
    template <class T> static Handle<T> Load(std::string_view pPath);
};

template <> Handle<GameObject> Resources::Load<GameObject>(std::string_view pPath);
template <> Handle<TextAsset> Resources::Load<TextAsset>(std::string_view pPath);

/// Clones pOriginal (a prefab or a live object) into the active scene under pParent (a root when null):
/// described fields are copied, references inside the copied tree point into the clone, runtime fields
/// start fresh. With pWorldPositionStays false the clone keeps the original's local placement under pParent.
/// Awake/OnEnable of the clone run after the whole tree exists.
GameObject* Instantiate(const GameObject& pOriginal, Transform* pParent = nullptr,
                        bool pWorldPositionStays = false);
/// Clones pOriginal at a world position and rotation, under pParent when given.
GameObject* Instantiate(const GameObject& pOriginal, Vector3 pPosition, Quaternion pRotation,
                        Transform* pParent = nullptr);
/// Clones the game object of pOriginal and returns the clone's component in the same place.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& pOriginal, Transform* pParent = nullptr)
{
    const GameObject& source = pOriginal.GetGameObject();
    const auto all = source.AllComponents();
    std::size_t index = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        if (all[i] == &pOriginal)
        {
            index = i;
        }
    }
    GameObject* clone = Instantiate(source, pParent, false);
    return clone == nullptr ? nullptr : dynamic_cast<T*>(clone->AllComponents().at(index));
}

} // namespace engine

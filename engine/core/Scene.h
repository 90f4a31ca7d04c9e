#pragma once
/// Scene: owns its game objects. Live scenes run component hooks; template scenes (prefabs) only hold data.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Engine;
class GameObject;

class Scene
{
public:
    /// A scene of pEngine; pLive decides whether component hooks run in it.
    Scene(Engine* pEngine, std::string pName, int pBuildIndex, bool pLive);
    /// Frees the objects without running hooks (the engine unloads live scenes properly first).
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return mName; }
    /// Index under which the scene was registered; -1 for the persistent and template scenes.
    int BuildIndex() const { return mBuildIndex; }
    /// Whether component hooks run for objects of this scene.
    bool IsLive() const { return mLive; }
    Engine* GetEngine() const { return mEngine; }

    /// Root objects in order. Removed roots leave holes that are closed here, once, when next asked.
    const std::vector<GameObject*>& RootObjects() const;
    /// Number of objects, children included.
    std::size_t ObjectCount() const { return mObjects.size(); }
    /// Object by path from a root ("UIRoot/PanelMain"), inactive ones included; null if none.
    GameObject* Find(std::string_view pPath) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend class Object;

    GameObject* Adopt(std::unique_ptr<GameObject> pObject);
    std::unique_ptr<GameObject> Release(GameObject& pObject);
    void AddRoot(GameObject& pObject, int pIndex = -1);
    void RemoveRoot(GameObject& pObject);
    /// Closes the holes of removed roots and renumbers the slots.
    void CloseRootHoles() const;

    Engine* mEngine;
    std::string mName;
    int mBuildIndex;
    bool mLive;
    std::vector<std::unique_ptr<GameObject>> mObjects;
    // Each root knows its slot here, so removing one costs the same however many roots there are: a
    // removed root leaves a null that RootObjects or an insertion closes.
    mutable std::vector<GameObject*> mRoots;
    mutable std::size_t mRootHoles = 0;
};

} // namespace engine

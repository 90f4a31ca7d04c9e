#pragma once
/// GameObject: a named node of a scene with a tag, a layer, an active flag, a transform and components.

#include "engine/core/Component.h"
#include "engine/core/Contract.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{

class Scene;

class GameObject final : public Object
{
public:
    /// Creates an active root object named pName in pScene (the active scene when null).
    static GameObject* Create(std::string pName, Scene* pScene = nullptr);
    /// Creates an active object under pParent (local placement zero).
    static GameObject* Create(std::string pName, Transform& pParent);

    ~GameObject() override;

    Transform& GetTransform() { return mTransform; }
    const Transform& GetTransform() const { return mTransform; }
    /// The scene that owns the object.
    Scene& GetScene() const { return *mScene; }

    const std::string& Tag() const { return mTag; }
    void SetTag(std::string pTag) { mTag = std::move(pTag); }
    bool CompareTag(std::string_view pTag) const { return mTag == pTag; }
    /// Layer number 0..31 (5 is the UI layer).
    int Layer() const { return mLayer; }
    void SetLayer(int pLayer) { mLayer = pLayer; }

    /// The object's own active flag.
    bool ActiveSelf() const { return mActiveSelf; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    /// Sets the own flag; runs Awake/OnEnable or OnDisable on the components whose state changes.
    void SetActive(bool pActive);
    /// Whether Destroy was requested and has not completed yet.
    bool IsDestroyPending() const { return mDestroyPending; }

    /// Adds a new T; in a running scene its Awake and OnEnable run at once when the object is active.
    template <class T>
    requires std::is_base_of_v<Component, T> T* AddComponent()
    {
        auto owned = Component::Make<T>();
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    /// Adds an already constructed component (the registry's factories use this).
    Component* AttachComponent(std::unique_ptr<Component> pComponent);

    /// First component that is a T (including derived classes), or null.
    template <class T> T* GetComponent() const
    {
        for (const auto& c : mComponents)
        {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->mDestroyPending)
            {
                return t;
            }
        }
        return nullptr;
    }
    /// Every component that is a T, in attachment order.
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : mComponents)
        {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->mDestroyPending)
            {
                out.push_back(t);
            }
        }
        return out;
    }
    /// First T on this object or a descendant (depth first); inactive objects only on request.
    template <class T> T* GetComponentInChildren(bool pIncludeInactive = false) const
    {
        T* found = nullptr;
        VisitTree(pIncludeInactive,
                  [&](const GameObject& pObject)
                  {
                      found = pObject.GetComponent<T>();
                      return found == nullptr;
                  });
        return found;
    }
    /// Every T on this object and its descendants (depth first); inactive objects only on request.
    template <class T> std::vector<T*> GetComponentsInChildren(bool pIncludeInactive = false) const
    {
        std::vector<T*> out;
        VisitTree(pIncludeInactive,
                  [&](const GameObject& pObject)
                  {
                      for (T* t : pObject.GetComponents<T>())
                      {
                          out.push_back(t);
                      }
                      return true;
                  });
        return out;
    }
    /// Every component attached, in attachment order (destroy-pending ones included).
    std::vector<Component*> AllComponents() const;
    /// Number of components attached (destroy-pending ones included); with ComponentAt, a walk over
    /// them that allocates nothing.
    std::size_t ComponentCount() const { return mComponents.size(); }
    /// Bumped whenever a component is attached, marked for destruction or removed: a caller that cached
    /// what GetComponent found may keep it while this stays the same.
    std::uint32_t ComponentsRevision() const { return mComponentsRevision; }
    /// The component at pIndex in attachment order; pIndex must be below ComponentCount().
    Component& ComponentAt(std::size_t pIndex) const
    {
        ENGINE_ASSERT(pIndex < mComponents.size());
        return *mComponents[pIndex];
    }

    /// Depth-first walk from this object; pVisit returns false to stop. Inactive subtrees only on request.
    template <class F> bool VisitTree(bool pIncludeInactive, F&& pVisit) const
    {
        if (!pIncludeInactive && !mActiveInHierarchy)
        {
            return true;
        }
        if (!pVisit(*this))
        {
            return false;
        }
        for (const Transform* child : mTransform.Children())
        {
            if (!child->GetGameObject().VisitTree(pIncludeInactive, pVisit))
            {
                return false;
            }
        }
        return true;
    }

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string pName, Scene& pScene);

    /// Awake if due, then OnEnable if the component is now active and enabled.
    static void ActivateComponent(Component& pComponent);
    /// OnDisable if the component was active and enabled.
    static void DeactivateComponent(Component& pComponent);
    /// Whether hooks run for this object now (running scene, no tree being built).
    bool HooksRun() const;
    /// Recomputes the cached hierarchy state below this object and runs the hooks of what changed.
    void RefreshActivation();
    void CollectHierarchyChanges(bool pParentActive, std::vector<GameObject*>& pChanged);

    Transform mTransform;
    Scene* mScene;
    std::size_t mSceneIndex = 0;
    /// Place among the scene's roots (see Scene::RemoveRoot); kNoRootSlot while a child.
    std::size_t mRootSlot = kNoRootSlot;
    static constexpr std::size_t kNoRootSlot = static_cast<std::size_t>(-1);
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mDestroyPending = false;
    std::uint32_t mComponentsRevision = 0;
    std::vector<std::unique_ptr<Component>> mComponents;
};

template <class T> T* Component::GetComponent() const
{
    return mGameObject->GetComponent<T>();
}

} // namespace engine

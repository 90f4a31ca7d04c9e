/*
 * Attaches components to objects and turns changes of activation into Awake, OnEnable and
 * OnDisable calls. A change is handled in two passes: the flags of the whole subtree are updated
 * first, then the hooks run through handles, because a hook may destroy or switch objects. Start
 * is not called here but queued on the engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine
{

GameObject::GameObject(std::string pName, Scene& pScene) : mTransform(*this), mScene(&pScene)
{
    SetName(std::move(pName));
}

GameObject::~GameObject()
{
    // Components go first: their destructors may still look at the object.
    while (!mComponents.empty())
    {
        // Newest first, so a component's destructor can still find the ones attached before it.
        mComponents.pop_back();
    }
}

GameObject* GameObject::Create(std::string pName, Scene* pScene)
{
    Scene& scene = pScene != nullptr ? *pScene : Engine::Get().ActiveScene();
    GameObject* go = scene.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(pName), scene)));
    scene.AddRoot(*go);
    return go;
}

GameObject* GameObject::Create(std::string pName, Transform& pParent)
{
    GameObject* go = Create(std::move(pName), &pParent.GetGameObject().GetScene());
    go->GetTransform().SetParent(&pParent, false);
    return go;
}

std::vector<Component*> GameObject::AllComponents() const
{
    std::vector<Component*> out;
    out.reserve(mComponents.size());
    for (const auto& c : mComponents)
    {
        out.push_back(c.get());
    }
    return out;
}

// False while a tree is being built: flags still change and components still register, but no hook
// sees a half-built tree.
bool GameObject::HooksRun() const
{
    return mScene->IsLive() && mScene->GetEngine() != nullptr && !mScene->GetEngine()->BuildingTree();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> pComponent)
{
    Component* raw = pComponent.get();
    raw->mGameObject = this;
    mComponents.push_back(std::move(pComponent));
    ++mComponentsRevision;
    if (mScene->IsLive() && mScene->GetEngine() != nullptr)
    {
        mScene->GetEngine()->RegisterComponent(*raw);
        if (HooksRun() && mActiveInHierarchy)
        {
            ActivateComponent(*raw);
        }
    }
    return raw;
}

void GameObject::ActivateComponent(Component& pComponent)
{
    const Handle<Component> alive(pComponent);
    if (!pComponent.mAwakeCalled)
    {
        // Set before the call, so an activation triggered from inside Awake does not run Awake
        // again.
        pComponent.mAwakeCalled = true;
        pComponent.Awake();
        if (!alive)
        {
            return;
        }
    }
    // Checked after Awake, which may have disabled the component or deactivated its object. A
    // component that is disabled from the start thus gets Awake but no OnEnable.
    if (pComponent.mEnabled && !pComponent.mEnableCalled && !pComponent.mDestroyPending &&
        pComponent.mGameObject->mActiveInHierarchy)
    {
        pComponent.mEnableCalled = true;
        pComponent.OnEnable();
        if (alive && !pComponent.mStartCalled)
        {
            pComponent.mGameObject->mScene->GetEngine()->QueueStart(pComponent);
        }
    }
}

void GameObject::DeactivateComponent(Component& pComponent)
{
    // OnDisable only answers an earlier OnEnable; a component that was never enabled hears
    // nothing.
    if (pComponent.mEnableCalled)
    {
        pComponent.mEnableCalled = false;
        pComponent.OnDisable();
    }
}

void GameObject::SetActive(bool pActive)
{
    if (mActiveSelf == pActive)
    {
        return;
    }
    mActiveSelf = pActive;
    RefreshActivation();
}

// Parents are collected before their children. When a parent goes inactive, a child with
// mActiveSelf true turns from active to inactive and is collected; a child already switched off
// itself stays inactive and is not.
void GameObject::CollectHierarchyChanges(bool pParentActive, std::vector<GameObject*>& pChanged)
{
    const bool now = pParentActive && mActiveSelf;
    if (now != mActiveInHierarchy)
    {
        mActiveInHierarchy = now;
        pChanged.push_back(this);
    }
    for (Transform* child : mTransform.Children())
    {
        child->GetGameObject().CollectHierarchyChanges(now, pChanged);
    }
}

void GameObject::RefreshActivation()
{
    const bool parentActive =
        mTransform.Parent() == nullptr || mTransform.Parent()->GetGameObject().mActiveInHierarchy;
    std::vector<GameObject*> changed;
    CollectHierarchyChanges(parentActive, changed);
    if (changed.empty() || !HooksRun())
    {
        return;
    }
    // Hooks may activate, deactivate or destroy things: hold handles and re-check state before each call.
    std::vector<Handle<Component>> components;
    for (GameObject* go : changed)
    {
        for (const auto& c : go->mComponents)
        {
            components.emplace_back(c.get());
        }
    }
    for (const auto& h : components)
    {
        Component* c = h.Get();
        if (c == nullptr)
        {
            continue;
        }
        // Uses the state of this moment, not the one collected: if an earlier hook switched the
        // object back, the component follows the newer state.
        if (c->mGameObject->mActiveInHierarchy)
        {
            ActivateComponent(*c);
        }
        else
        {
            DeactivateComponent(*c);
        }
    }
}

} // namespace engine

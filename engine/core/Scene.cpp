/*
 * Keeps two lists: mObjects owns the scene's objects, children included, while mRoots points at
 * the parentless ones in order. An object remembers its index in mObjects and, while a root, its
 * slot in mRoots, so taking it out of either needs no search. Removed roots leave nulls that are
 * squeezed out later, so readers go through RootObjects.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine
{

Scene::Scene(Engine* pEngine, std::string pName, int pBuildIndex, bool pLive)
    : mEngine(pEngine), mName(std::move(pName)), mBuildIndex(pBuildIndex), mLive(pLive)
{
}

Scene::~Scene()
{
    // Children before parents, so no transform points at a freed parent while objects go.
    mRoots.clear();
    while (!mObjects.empty())
    {
        mObjects.pop_back();
    }
}

GameObject* Scene::Find(std::string_view pPath) const
{
    const std::size_t slash = pPath.find('/');
    const std::string_view head = pPath.substr(0, slash);
    // Names may repeat among roots: for "A/B", an "A" without a child "B" is passed over and the
    // next "A" is tried.
    for (GameObject* root : RootObjects())
    {
        if (root->Name() == head)
        {
            if (slash == std::string_view::npos)
            {
                return root;
            }
            if (Transform* t = root->GetTransform().Find(pPath.substr(slash + 1)))
            {
                return &t->GetGameObject();
            }
        }
    }
    return nullptr;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> pObject)
{
    GameObject* raw = pObject.get();
    raw->mScene = this;
    raw->mSceneIndex = mObjects.size();
    mObjects.push_back(std::move(pObject));
    return raw;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& pObject)
{
    const std::size_t index = pObject.mSceneIndex;
    std::unique_ptr<GameObject> owned = std::move(mObjects[index]);
    // Swap-remove: scene order carries no meaning (roots and children keep their own order).
    if (index + 1 != mObjects.size())
    {
        // The last object fills the gap and must learn its new index, or its own later release
        // would take the wrong entry.
        mObjects[index] = std::move(mObjects.back());
        mObjects[index]->mSceneIndex = index;
    }
    mObjects.pop_back();
    return owned;
}

const std::vector<GameObject*>& Scene::RootObjects() const
{
    if (mRootHoles > 0)
    {
        CloseRootHoles();
    }
    return mRoots;
}

void Scene::CloseRootHoles() const
{
    std::size_t write = 0;
    for (GameObject* root : mRoots)
    {
        if (root != nullptr)
        {
            root->mRootSlot = write;
            mRoots[write++] = root;
        }
    }
    mRoots.resize(write);
    mRootHoles = 0;
}

void Scene::AddRoot(GameObject& pObject, int pIndex)
{
    // Holes don't count as positions: [A, null, C] has two roots, so index 2 appends, while index
    // 1 closes the gap first and gives [A, new, C].
    if (pIndex < 0 || pIndex >= static_cast<int>(mRoots.size() - mRootHoles))
    {
        pObject.mRootSlot = mRoots.size();
        mRoots.push_back(&pObject);
        return;
    }
    CloseRootHoles();
    const auto index = static_cast<std::size_t>(pIndex);
    mRoots.insert(mRoots.begin() + pIndex, &pObject);
    for (std::size_t i = index; i < mRoots.size(); ++i)
    {
        mRoots[i]->mRootSlot = i;
    }
}

void Scene::RemoveRoot(GameObject& pObject)
{
    const std::size_t slot = pObject.mRootSlot;
    // An object that is no root holds kNoRootSlot, which is beyond any slot, so removing it does
    // nothing.
    if (slot >= mRoots.size() || mRoots[slot] != &pObject)
    {
        return;
    }
    pObject.mRootSlot = GameObject::kNoRootSlot;
    mRoots[slot] = nullptr;
    ++mRootHoles;
    // The last roots go at once: unloading a scene removes them from the back, one by one.
    while (!mRoots.empty() && mRoots.back() == nullptr)
    {
        mRoots.pop_back();
        --mRootHoles;
    }
}

} // namespace engine

/*
 * Gives each object an id and an anchor, and hands destruction to the current engine, which either
 * queues it or does it at once. Moving a hierarchy to the persistent scene changes only ownership
 * and root lists; the objects stay at their addresses, so pointers and handles to them remain
 * valid.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"

namespace engine
{

namespace
{
std::uint64_t gNextInstanceId = 1;
}

Object::Object() : mAnchor(std::make_shared<ObjectAnchor>()), mInstanceId(gNextInstanceId++)
{
    mAnchor->mTarget = this;
}

// Derived destructors have already finished here; ReleaseAnchor lets handles turn empty sooner.
Object::~Object()
{
    mAnchor->mTarget = nullptr;
}

void Object::Destroy(Object* pObject, float pDelay)
{
    if (pObject == nullptr)
    {
        return;
    }
    if (!Engine::HasCurrent())
    {
        Debug::LogError("Destroy called with no engine running.");
        return;
    }
    Engine::Get().QueueDestroy(*pObject, pDelay);
}

void Object::DestroyImmediate(Object* pObject)
{
    if (pObject == nullptr || !Engine::HasCurrent())
    {
        return;
    }
    Engine::Get().DestroyNow(*pObject);
}

void Object::DontDestroyOnLoad(GameObject* pObject)
{
    if (pObject == nullptr)
    {
        return;
    }
    Transform* root = &pObject->GetTransform();
    while (root->Parent() != nullptr)
    {
        root = root->Parent();
    }
    Scene& from = root->GetGameObject().GetScene();
    if (!from.IsLive() || from.GetEngine() == nullptr)
    {
        Debug::LogError("DontDestroyOnLoad only applies to objects of a running scene.");
        return;
    }
    Scene& to = from.GetEngine()->PersistentScene();
    if (&from == &to)
    {
        return;
    }
    // The root list holds plain pointers apart from ownership, so the root leaves the old list
    // here and joins the new one after the walk.
    from.RemoveRoot(root->GetGameObject());
    root->GetGameObject().VisitTree(true,
                                    [&](const GameObject& pNode)
                                    {
                                        // Inactive nodes are visited too, so the whole tree ends
                                        // up with one owner. Adopt also updates the node's scene
                                        // pointer and index.
                                        auto& node = const_cast<GameObject&>(pNode);
                                        to.Adopt(from.Release(node));
                                        return true;
                                    });
    to.AddRoot(root->GetGameObject());
}

} // namespace engine

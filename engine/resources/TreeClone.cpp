/*
 * Clones a game object tree in three passes: objects, then components, then field values.
 * CopyObjects walks the source depth first and records each source with its copy, in a map for
 * lookup and in a list that keeps parents ahead of their children. CloneTree follows that list to
 * attach components, and copies fields only when all of them exist, so a reference to an object
 * later in the tree already has a copy to point to.
 */
#include "engine/resources/TreeClone.h"

#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldCopy.h"

#include <unordered_map>

namespace engine
{

namespace
{
GameObject* CopyObjects(const GameObject& pSource, Scene& pScene, Transform* pParent,
                        std::unordered_map<const GameObject*, GameObject*>& pMap,
                        std::vector<std::pair<const GameObject*, GameObject*>>& pOrder)
{
    GameObject* copy = GameObject::Create(pSource.Name(), &pScene);
    copy->SetTag(pSource.Tag());
    copy->SetLayer(pSource.Layer());
    Transform& t = copy->GetTransform();
    const Transform& s = pSource.GetTransform();
    if (pParent != nullptr)
    {
        t.SetParent(pParent, false);
    }
    // Local values are written after the parenting, so the copy ends up with the source's local
    // placement whatever SetParent did to it.
    t.SetLocalPosition(s.LocalPosition());
    t.SetLocalRotation(s.LocalRotation());
    t.SetLocalScale(s.LocalScale());
    copy->SetActive(pSource.ActiveSelf());
    pMap[&pSource] = copy;
    pOrder.emplace_back(&pSource, copy);
    for (const Transform* child : s.Children())
    {
        CopyObjects(child->GetGameObject(), pScene, &t, pMap, pOrder);
    }
    return copy;
}
} // namespace

GameObject* CloneTree(const GameObject& pSource, Scene& pScene, Transform* pParent)
{
    std::unordered_map<const GameObject*, GameObject*> map;
    std::vector<std::pair<const GameObject*, GameObject*>> order;
    GameObject* root = CopyObjects(pSource, pScene, pParent, map, order);

    std::vector<std::pair<Component*, Component*>> pairs;
    for (const auto& [source, copy] : order)
    {
        for (Component* c : source->AllComponents())
        {
            auto made = ComponentRegistry::Create(c->TypeName());
            if (!made)
            {
                Debug::LogError("Cannot copy component \"{}\" of \"{}\": the type is not registered.",
                                Debug::Escaped(c->TypeName()), Debug::Escaped(source->Name()));
                // A skipped component gets no entry in pairs, so no fields are copied for it,
                // while the rest of the tree is still built.
                continue;
            }
            Component* target = copy->AttachComponent(std::move(made));
            pairs.emplace_back(c, target);
        }
    }
    // Null means that the object lies outside the copied tree and so has no copy.
    const ObjectMap mapper = [&map](GameObject& pObject) -> GameObject*
    {
        const auto it = map.find(&pObject);
        return it == map.end() ? nullptr : it->second;
    };
    for (const auto& [source, target] : pairs)
    {
        CopyFields(*source, *target, mapper);
    }
    return root;
}

} // namespace engine

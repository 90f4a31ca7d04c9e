/*
 * Turns parsed JSON into game objects in two passes. BuildNode goes down the tree, making or
 * copying one object per node and then applying its values, components, children and overrides;
 * references met on the way are queued in mPending. ResolveReferences runs after the last
 * BuildNode call, when the objects they point to exist, and empties the queue. Errors leave as
 * exceptions that carry the field path, and the half-built tree stays in the scene for the caller
 * to drop.
 */
#include "engine/resources/PrefabBuilder.h"

#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/LoadError.h"
#include "engine/resources/TreeClone.h"

#include <set>

namespace engine
{

using nlohmann::json;

namespace
{
// Also the order in which BuildNode applies the values, since a set iterates sorted: active,
// layer, name, tag, transform. In overrides these names are taken before component types.
const std::set<std::string> ObjectKeys = {"name", "tag", "layer", "active", "transform"};
const std::set<std::string> NodeKeys = {"prefab",    "name",       "tag",      "layer",    "active",
                                        "transform", "components", "children", "overrides"};

void RequireObject(const json& pValue, const std::string& pWhere)
{
    if (!pValue.is_object())
    {
        JsonFieldReader::Fail(pWhere, "an object", pValue);
    }
}

void RequireArray(const json& pValue, const std::string& pWhere)
{
    if (!pValue.is_array())
    {
        JsonFieldReader::Fail(pWhere, "an array", pValue);
    }
}

const std::string& RequireString(const json& pValue, const std::string& pWhere)
{
    if (!pValue.is_string())
    {
        JsonFieldReader::Fail(pWhere, "a string", pValue);
    }
    return pValue.get_ref<const std::string&>();
}
} // namespace

GameObject* PrefabBuilder::BuildNode(const json& pNode, Transform* pParent, const std::string& pWhere,
                                     const std::string& pDefaultName)
{
    RequireObject(pNode, pWhere);
    // Checked before anything is made, so a misspelt field stops the load instead of being
    // ignored.
    for (auto it = pNode.begin(); it != pNode.end(); ++it)
    {
        if (NodeKeys.count(it.key()) == 0)
        {
            throw LoadError(pWhere + "." + it.key() + ": unknown field");
        }
    }

    // Held until the function returns, so children built below are entered one level deeper; an
    // exception leaves the level as well.
    const LoadTracker::NodeScope level(mTracker, pWhere);
    GameObject* go = nullptr;
    if (const auto it = pNode.find("prefab"); it != pNode.end())
    {
        // Level() already includes this node, so the root of the named prefab counts one level
        // below it.
        const PrefabUse use{pWhere + ".prefab", mTracker.Level(), true};
        const std::string& path = RequireString(*it, use.mWhere);
        const PrefabTemplate source = mSource(path, use);
        if (source.mRoot == nullptr)
        {
            throw LoadError(use.mWhere + ": prefab \"" + path + "\" could not be loaded");
        }
        // Counted before copying, so an oversized copy is never made.
        mTracker.UsePrefab(source.mSize, use);
        // The values applied further down change this copy, not the shared template. pDefaultName
        // plays no part for a prefab node.
        go = CloneTree(*source.mRoot, mScene, pParent);
    }
    else
    {
        mTracker.AddObjects(1, pWhere);
        go = GameObject::Create(pDefaultName, &mScene);
        if (pParent != nullptr)
        {
            go->GetTransform().SetParent(pParent, false);
        }
    }

    for (const std::string& key : ObjectKeys)
    {
        if (const auto it = pNode.find(key); it != pNode.end())
        {
            ApplyObjectValue(*go, key, *it, pWhere + "." + key);
        }
    }
    if (const auto it = pNode.find("components"); it != pNode.end())
    {
        AddComponents(*go, *it, pWhere + ".components");
    }
    if (const auto it = pNode.find("children"); it != pNode.end())
    {
        RequireArray(*it, pWhere + ".children");
        for (std::size_t i = 0; i < it->size(); ++i)
        {
            BuildNode((*it)[i], &go->GetTransform(), pWhere + ".children[" + std::to_string(i) + "]",
                      "GameObject");
        }
    }
    // Last on purpose: the paths are looked up in the finished subtree, children added above
    // included, and the overriding values win over those set earlier.
    if (const auto it = pNode.find("overrides"); it != pNode.end())
    {
        ApplyOverrides(*go, *it, pWhere + ".overrides");
    }
    return go;
}

void PrefabBuilder::ApplyObjectValue(GameObject& pObject, const std::string& pKey, const json& pValue,
                                     const std::string& pWhere)
{
    if (pKey == "name")
    {
        pObject.SetName(RequireString(pValue, pWhere));
    }
    else if (pKey == "tag")
    {
        pObject.SetTag(RequireString(pValue, pWhere));
    }
    else if (pKey == "layer")
    {
        // The range is tested in long long before narrowing to int: 4294967297 would turn into
        // layer 1 as a 32-bit int, but is refused here. A value written as 3.0 is a float in JSON
        // terms and is refused too.
        if (!pValue.is_number_integer() || pValue.get<long long>() < 0 || pValue.get<long long>() > 31)
        {
            throw LoadError(pWhere + ": expected an integer layer 0..31");
        }
        pObject.SetLayer(pValue.get<int>());
    }
    else if (pKey == "active")
    {
        if (!pValue.is_boolean())
        {
            JsonFieldReader::Fail(pWhere, "a boolean", pValue);
        }
        pObject.SetActive(pValue.get<bool>());
    }
    else if (pKey == "transform")
    {
        ApplyTransform(pObject, pValue, pWhere);
    }
}

void PrefabBuilder::ApplyTransform(GameObject& pObject, const json& pValue, const std::string& pWhere)
{
    RequireObject(pValue, pWhere);
    Transform& t = pObject.GetTransform();
    // The JSON object iterates in key order, so position, rotation and scale are applied in that
    // order however the file lists them.
    for (auto it = pValue.begin(); it != pValue.end(); ++it)
    {
        const std::string where = pWhere + "." + it.key();
        if (it.key() == "position")
        {
            t.SetLocalPosition(JsonFieldReader::ToVector3(*it, where));
        }
        else if (it.key() == "rotation")
        {
            t.SetLocalEulerAngles(JsonFieldReader::ToVector3(*it, where));
        }
        else if (it.key() == "scale")
        {
            // Scale may also be a single number, passed to the one-argument Vector3 constructor.
            t.SetLocalScale(it->is_number() ? Vector3(JsonFieldReader::ToFloat(*it, where))
                                            : JsonFieldReader::ToVector3(*it, where));
        }
        else
        {
            throw LoadError(where + ": unknown field");
        }
    }
}

void PrefabBuilder::AddComponents(GameObject& pObject, const json& pList, const std::string& pWhere)
{
    RequireArray(pList, pWhere);
    for (std::size_t i = 0; i < pList.size(); ++i)
    {
        const json& entry = pList[i];
        const std::string at = pWhere + "[" + std::to_string(i) + "]";
        RequireObject(entry, at);
        const auto type = entry.find("type");
        if (type == entry.end())
        {
            throw LoadError(at + ".type: missing component type");
        }
        const std::string& typeName = RequireString(*type, at + ".type");
        // Counted before the component is created, so the limit stops the load before the extra
        // one exists.
        mTracker.AddObjects(1, at);
        auto component = ComponentRegistry::Create(typeName);
        if (!component)
        {
            throw LoadError(at + ".type: unknown component type \"" + typeName + "\"");
        }
        Component* attached = pObject.AttachComponent(std::move(component));
        // Visit may append references to mPending; the size before it marks where this component's
        // own begin, so that StampLevels leaves earlier ones alone.
        const std::size_t first = mPending.size();
        JsonFieldReader reader(entry, at + "(" + typeName + ")", mPending);
        attached->Visit(reader);
        // "type" was read directly from the entry, not through the reader, so it has to be named
        // here as a known key.
        reader.CheckAllUsed({"type"});
        StampLevels(first);
    }
}

void PrefabBuilder::ApplyOverrides(GameObject& pObject, const json& pOverrides, const std::string& pWhere)
{
    RequireObject(pOverrides, pWhere);
    for (auto it = pOverrides.begin(); it != pOverrides.end(); ++it)
    {
        const std::string where = pWhere + "[\"" + it.key() + "\"]";
        GameObject* target = &pObject;
        // An empty key means the node's own object; other keys are paths below it.
        if (!it.key().empty())
        {
            Transform* found = pObject.GetTransform().Find(it.key());
            if (found == nullptr)
            {
                throw LoadError(where + ": no child at this path");
            }
            target = &found->GetGameObject();
        }
        RequireObject(*it, where);
        for (auto field = it->begin(); field != it->end(); ++field)
        {
            const std::string at = where + "." + field.key();
            if (ObjectKeys.count(field.key()) != 0)
            {
                ApplyObjectValue(*target, field.key(), *field, at);
                continue;
            }
            Component* component = nullptr;
            // The first component whose type name matches is taken, so of two with the same type
            // only the first can be overridden.
            for (Component* c : target->AllComponents())
            {
                if (c->TypeName() == field.key())
                {
                    component = c;
                    break;
                }
            }
            if (component == nullptr)
            {
                throw LoadError(at + ": the object has no component of this type");
            }
            RequireObject(*field, at);
            const std::size_t first = mPending.size();
            JsonFieldReader reader(*field, at, mPending);
            component->Visit(reader);
            reader.CheckAllUsed({});
            // References set by an override get the level of the node holding the overrides,
            // however deep the target lies.
            StampLevels(first);
        }
    }
}

// The level has to be stored while the node is still open. By the time ResolveReferences runs, the
// tracker is back at the file's starting level and could no longer tell how deep an "@" prefab is
// being used.
void PrefabBuilder::StampLevels(std::size_t pFirst)
{
    for (std::size_t i = pFirst; i < mPending.size(); ++i)
    {
        mPending[i].mLevel = mTracker.Level();
    }
}

// The queued slots must still be alive here, so no component may be destroyed between building and
// resolving. Entries are handled in queue order: if "components" and "overrides" both set the same
// slot, the override, queued later, wins.
void PrefabBuilder::ResolveReferences(GameObject* pRoot)
{
    for (const PendingReference& ref : mPending)
    {
        GameObject* owner = nullptr;
        // "@Enemies/Bat" asks the source for "Enemies/Bat" and refers to the shared template
        // itself, without copying it. Its levels are still checked, but its objects are not added
        // to this load.
        if (!ref.mPath.empty() && ref.mPath[0] == '@')
        {
            const PrefabUse use{ref.mWhere, ref.mLevel, false};
            const PrefabTemplate source = mSource(ref.mPath.substr(1), use);
            if (source.mRoot != nullptr)
            {
                mTracker.UsePrefab(source.mSize, use);
            }
            owner = source.mRoot;
        }
        else if (pRoot != nullptr)
        {
            // In a prefab, an empty path or "." means the prefab's own root.
            if (ref.mPath.empty() || ref.mPath == ".")
            {
                owner = pRoot;
            }
            else if (Transform* t = pRoot->GetTransform().Find(ref.mPath))
            {
                owner = &t->GetGameObject();
            }
        }
        else
        {
            // In a scene there is no single root, so the path goes to the scene's lookup
            // unchanged.
            owner = mScene.Find(ref.mPath);
        }
        // Catches a path that leads nowhere and an "@" prefab that failed to load alike.
        if (owner == nullptr)
        {
            throw LoadError(ref.mWhere + ": nothing at \"" + ref.mPath + "\"");
        }
        // The owner is only a game object; the reference's kind picks from it the object the field
        // wants, and a null result means the owner lacks it.
        Object* target = ref.mKind->mPick(*owner);
        if (target == nullptr)
        {
            throw LoadError(ref.mWhere + ": \"" + ref.mPath + "\" has no " +
                            std::string(ref.mKind->mTypeName));
        }
        *ref.mSlot = target->Anchor();
    }
    mPending.clear();
}

} // namespace engine

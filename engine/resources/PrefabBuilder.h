#pragma once
/// Builds game-object trees from prefab and scene JSON (format: engine/resources/PrefabFormat.md).

#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/LoadTracker.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine
{

class Scene;
class Transform;

/// A built prefab as the files that use it see it; a null root when it could not be loaded.
struct PrefabTemplate
{
    GameObject* mRoot = nullptr;
    PrefabSize mSize;
};

class PrefabBuilder
{
public:
    /// Called for each nested "prefab" node and "@" reference: the prefab at resource path pPath, loaded
    /// (or found in the cache) for the use pUse.
    using PrefabSource = std::function<PrefabTemplate(const std::string& pPath, const PrefabUse& pUse)>;

    /// Builds into pScene; pTracker holds the limits of the load the file belongs to.
    PrefabBuilder(Scene& pScene, LoadTracker& pTracker, PrefabSource pSource)
        : mScene(pScene), mTracker(pTracker), mSource(std::move(pSource))
    {
    }

    /// Builds one node (and its subtree) under pParent; throws LoadError naming the field at fault, and
    /// LoadLimitError when the load grows past a limit of LoadTracker.h.
    GameObject* BuildNode(const nlohmann::json& pNode, Transform* pParent, const std::string& pWhere,
                          const std::string& pDefaultName);
    /// Resolves the references collected so far; paths start at pRoot, or at the scene's roots when null.
    void ResolveReferences(GameObject* pRoot);

private:
    void ApplyObjectValue(GameObject& pObject, const std::string& pKey, const nlohmann::json& pValue,
                          const std::string& pWhere);
    void ApplyTransform(GameObject& pObject, const nlohmann::json& pValue, const std::string& pWhere);
    void AddComponents(GameObject& pObject, const nlohmann::json& pList, const std::string& pWhere);
    void ApplyOverrides(GameObject& pObject, const nlohmann::json& pOverrides, const std::string& pWhere);

    /// Gives the references collected since pFirst the level of the node being built.
    void StampLevels(std::size_t pFirst);

    Scene& mScene;
    LoadTracker& mTracker;
    PrefabSource mSource;
    std::vector<PendingReference> mPending;
};

} // namespace engine

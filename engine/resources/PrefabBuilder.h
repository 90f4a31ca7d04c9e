#pragma once
/// Builds game-object trees from prefab and scene JSON (format: engine/resources/PrefabFormat.md).

#include "engine/resources/JsonFieldReader.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine
{

class Scene;
class Transform;

class PrefabBuilder
{
public:
    /// Finds the template root of a prefab by resource path, or null (nested "prefab" nodes and "@"
    /// references).
    using PrefabSource = std::function<GameObject*(const std::string& pPath)>;

    PrefabBuilder(Scene& pScene, PrefabSource pSource) : mScene(pScene), mSource(std::move(pSource)) {}

    /// Builds one node (and its subtree) under pParent; throws LoadError naming the field at fault.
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

    Scene& mScene;
    PrefabSource mSource;
    std::vector<PendingReference> mPending;
};

} // namespace engine

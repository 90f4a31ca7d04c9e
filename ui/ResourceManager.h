#pragma once
/// ResourceManager: the game's cache in front of engine::Resources. The first request for a path decides
/// what is cached under it (the loaded object, or nothing); entries are never removed.

#include "engine/core/Handle.h"
#include "engine/core/MonoSingleton.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"

#include <map>
#include <string>

namespace game
{

class ResourceManager : public engine::D_MonoSingleton<ResourceManager>
{
    ENGINE_COMPONENT(ResourceManager)
public:
    /// The resource at pPath as a T (engine::GameObject for prefabs, engine::TextAsset); loaded on the first
    /// request for pPath only. Empty when nothing was found or the cached object is not a T.
    template <class T> engine::Handle<T> LoadRes(std::string pPath)
    {
        auto it = mResDic.find(pPath);
        if (it == mResDic.end())
        {
            engine::Handle<engine::Object> loaded(engine::Resources::Load<T>(pPath).Get());
            it = mResDic.emplace(std::move(pPath), std::move(loaded)).first;
        }
        return engine::Handle<T>(dynamic_cast<T*>(it->second.Get()));
    }

    /// Whether pPath was requested before (whatever was found).
    bool IsCached(const std::string& pPath) const { return mResDic.contains(pPath); }

private:
    std::map<std::string, engine::Handle<engine::Object>> mResDic;
};

} // namespace game

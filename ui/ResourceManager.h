#pragma once
/// ResourceManager: the game's cache in front of engine::Resources, one entry per type and path (a prefab
/// and a text asset of one path are two entries). The first request for a type and path decides what is
/// cached under it (the loaded object, or nothing); entries are never removed.

#include "engine/core/Handle.h"
#include "engine/core/MonoSingleton.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"

#include <map>
#include <string>
#include <typeindex>
#include <utility>

namespace game
{

class ResourceManager : public engine::D_MonoSingleton<ResourceManager>
{
    ENGINE_COMPONENT(ResourceManager)
public:
    /// The resource at pPath as a T (engine::GameObject for prefabs, engine::TextAsset); loaded on the first
    /// request for a T at pPath only. Empty when nothing was found.
    template <class T> engine::Handle<T> LoadRes(std::string pPath)
    {
        Key key{std::type_index(typeid(T)), std::move(pPath)};
        auto it = mResDic.find(key);
        if (it == mResDic.end())
        {
            engine::Handle<engine::Object> loaded(engine::Resources::Load<T>(key.second).Get());
            it = mResDic.emplace(std::move(key), std::move(loaded)).first;
        }
        return engine::Handle<T>(static_cast<T*>(it->second.Get()));
    }

    /// Whether a T at pPath was requested before (whatever was found).
    template <class T> bool IsCached(const std::string& pPath) const
    {
        return mResDic.contains(Key{std::type_index(typeid(T)), pPath});
    }

private:
    using Key = std::pair<std::type_index, std::string>;
    std::map<Key, engine::Handle<engine::Object>> mResDic;
};

} // namespace game

#pragma once
/// The engine-owned slot of a single-instance component class, and the one way to find or make such an
/// instance on an object that survives scene loads. Slots live in the engine's state, so every engine
/// (every test) starts with empty ones, and a slot reads as empty once its component is destroyed.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <string>

namespace engine
{

/// The registered instance of T in the current engine.
template <class T> struct InstanceSlot
{
    Handle<T> mHandle;

    /// The slot of the current engine.
    static InstanceSlot& Current() { return Engine::Get().State<InstanceSlot>(); }
    /// The registered live instance, or null; also null when no engine is current.
    static T* Peek()
    {
        if (!Engine::HasCurrent())
        {
            return nullptr;
        }
        const InstanceSlot* slot = Engine::Get().FindState<InstanceSlot>();
        return slot != nullptr ? slot->mHandle.Get() : nullptr;
    }
};

/// A new T on a new root object named pName, which survives scene loads.
template <class T> T& CreatePersistent(std::string pName)
{
    GameObject* object = GameObject::Create(std::move(pName));
    Object::DontDestroyOnLoad(object);
    return *object->AddComponent<T>();
}

/// The registered T; else the first T among the loaded scenes' objects (inactive ones included); else a
/// new T on a new object named pName that survives scene loads. What it returns is registered.
template <class T> T& FindOrCreatePersistent(std::string pName)
{
    InstanceSlot<T>& slot = InstanceSlot<T>::Current();
    if (T* held = slot.mHandle.Get())
    {
        return *held;
    }
    T* found = FindObjectOfType<T>(true);
    T& instance = found != nullptr ? *found : CreatePersistent<T>(std::move(pName));
    slot.mHandle = Handle<T>(&instance);
    return instance;
}

} // namespace engine

#pragma once
/// The two single-instance component bases.
///  - D_MonoSingleton<T>: created on first access on its own object that survives scene loads.
///  - S_MonoSingleton<T>: placed in a scene; registers itself at Awake, and a second one destroys itself.
/// The registration is a handle in the engine's state (InstanceSlot), so it clears itself when the
/// registered component is destroyed and every engine starts without one.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"

#include <string>

namespace engine
{

// The two base names are the game's own and keep their underscore.
template <class T> class D_MonoSingleton : public Component // NOLINT(readability-identifier-naming)
{
public:
    /// The registered instance; creates "MonoSingleton:<T>" (surviving scene loads) when there is none.
    static T& Instance()
    {
        InstanceSlot<T>& slot = InstanceSlot<T>::Current();
        if (T* existing = slot.mHandle.Get())
        {
            return *existing;
        }
        T& created = CreatePersistent<T>("MonoSingleton:" + std::string(T::StaticTypeName()));
        Transform& t = created.GetTransform();
        t.SetLocalPosition(Vector3(0.0f));
        t.SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(Vector3(1.0f));
        slot.mHandle = Handle<T>(&created);
        created.Initialize();
        return created;
    }
    /// Whether an instance is registered now (never creates one).
    static bool HasInstance() { return InstanceSlot<T>::Peek() != nullptr; }

    /// Runs once when the instance registers.
    virtual void Initialize() {}
};

template <class T> class S_MonoSingleton : public Component // NOLINT(readability-identifier-naming)
{
public:
    /// The registered instance, or null; never creates one.
    static T* Instance() { return InstanceSlot<T>::Peek(); }

    /// Runs once when the instance registers.
    virtual void Initialize() {}

    /// Registers, or removes its own object when another instance is registered already.
    void Awake() final
    {
        InstanceSlot<T>& slot = InstanceSlot<T>::Current();
        if (T* existing = slot.mHandle.Get(); existing != nullptr && existing != this)
        {
            Object::Destroy(&GetGameObject());
            return;
        }
        slot.mHandle = Handle<T>(static_cast<T*>(this));
        Initialize();
    }
};

} // namespace engine

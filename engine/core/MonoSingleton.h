#pragma once
/// The two single-instance component bases.
///  - D_MonoSingleton<T>: created on first access on its own object that survives scene loads.
///  - S_MonoSingleton<T>: placed in a scene; registers itself at Awake, and a second one destroys itself.
/// The registration is a handle, so it clears itself when the registered component is destroyed.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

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
        if (T* existing = mInstance.Get())
        {
            return *existing;
        }
        GameObject* go = GameObject::Create("MonoSingleton:" + std::string(T::StaticTypeName()));
        Object::DontDestroyOnLoad(go);
        Transform& t = go->GetTransform();
        t.SetLocalPosition(Vector3(0.0f));
        t.SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(Vector3(1.0f));
        T* created = go->AddComponent<T>();
        mInstance = Handle<T>(created);
        created->Initialize();
        return *created;
    }
    /// Whether an instance is registered now (never creates one).
    static bool HasInstance() { return !mInstance.IsEmpty(); }

    /// Runs once when the instance registers.
    virtual void Initialize() {}

private:
    static inline Handle<T> mInstance;
};

template <class T> class S_MonoSingleton : public Component // NOLINT(readability-identifier-naming)
{
public:
    /// The registered instance, or null; never creates one.
    static T* Instance() { return mInstance.Get(); }

    /// Runs once when the instance registers.
    virtual void Initialize() {}

    /// Registers, or removes its own object when another instance is registered already.
    void Awake() final
    {
        if (T* existing = mInstance.Get(); existing != nullptr && existing != this)
        {
            Object::Destroy(&GetGameObject());
            return;
        }
        mInstance = Handle<T>(static_cast<T*>(this));
        Initialize();
    }

private:
    static inline Handle<T> mInstance;
};

} // namespace engine

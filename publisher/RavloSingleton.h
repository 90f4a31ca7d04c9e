#pragma once
/// The single-instance mechanism of the publisher components: one slot per component class in the engine's
/// state, filled on first access by a component already in a loaded scene or by a new one on its own
/// object, which survives scene loads. The slot is a handle, so a destroyed instance is replaced on next
/// access.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"

#include <string>

namespace game
{

template <class T> class RavloSingleton
{
public:
    /// The live instance: the one in the slot, else the first T found among the loaded scene objects
    /// (inactive ones included), else a new T on a new object named after T that survives scene loads.
    static T& GetInstance() { return engine::FindOrCreatePersistent<T>(std::string(T::StaticTypeName())); }

    /// Whether the slot holds a live instance (never creates one).
    static bool HasInstance() { return engine::InstanceSlot<T>::Peek() != nullptr; }
};

/// Base of every publisher component: class-wide access to its single instance.
template <class T> class RavloSingletonComponent : public engine::Component
{
public:
    /// The single instance (created on first use).
    static T& Instance() { return RavloSingleton<T>::GetInstance(); }
    /// The same as Instance().
    static T& GetInstance() { return RavloSingleton<T>::GetInstance(); }
    /// Releases what the component holds; nothing in the base.
    virtual void Dispose() {}
};

} // namespace game

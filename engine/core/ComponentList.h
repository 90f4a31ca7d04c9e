#pragma once
/// ComponentList<T>: the live components of one type, in creation order, for lookups that run every
/// frame (main camera, UI hit tests, colliders) and must not scan every component of the engine.
/// A class opts in by joining in its Awake and leaving in its OnDestroy:
///
///     void Camera::Awake() { ComponentList<Camera>::Of(*this).Join(*this); }
///     void Camera::OnDestroy() { ComponentList<Camera>::Of(*this).Leave(*this); }
///
/// The list lives in the engine's state (Engine::State), so each engine has its own. A component joins
/// when its object is first active, so a component that never woke is not listed; the searches that
/// use the list skip inactive objects anyway. Destroy-pending and inactive entries stay listed: callers
/// filter them as they need.

#include "engine/core/Component.h"
#include "engine/core/Contract.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace engine
{

template <class T>
requires std::is_base_of_v<Component, T>
class ComponentList
{
public:
    /// The list of the engine that runs pComponent's scene; called from T's Awake and OnDestroy.
    static ComponentList& Of(const Component& pComponent)
    {
        Engine* engine = pComponent.GetGameObject().GetScene().GetEngine();
        ENGINE_ASSERT(engine != nullptr);
        return engine->State<ComponentList>();
    }
    /// The list of the current engine.
    static ComponentList& Current() { return Engine::Get().State<ComponentList>(); }

    /// Called from T's Awake; keeps creation order (instance ids grow with creation) even when objects
    /// wake out of order. Joining twice is a programmer error.
    void Join(T& pComponent)
    {
        const auto at = std::upper_bound(mItems.begin(), mItems.end(), pComponent.InstanceId(), ByIdAfter);
        ENGINE_ASSERT(at == mItems.begin() || *(at - 1) != &pComponent);
        mItems.insert(at, &pComponent);
    }
    /// Called from T's OnDestroy; leaving an unlisted component does nothing.
    void Leave(T& pComponent)
    {
        const auto at = std::lower_bound(mItems.begin(), mItems.end(), pComponent.InstanceId(), ByIdBefore);
        if (at != mItems.end() && *at == &pComponent)
        {
            mItems.erase(at);
        }
    }

    /// Every listed component, oldest first. Only Join and Leave change it: copy it before running game
    /// code that may create or destroy a T.
    const std::vector<T*>& Items() const { return mItems; }
    /// Number of listed components.
    std::size_t Count() const { return mItems.size(); }

private:
    static bool ByIdAfter(std::uint64_t pId, const T* pItem) { return pId < pItem->InstanceId(); }
    static bool ByIdBefore(const T* pItem, std::uint64_t pId) { return pItem->InstanceId() < pId; }

    std::vector<T*> mItems; // sorted by instance id
};

} // namespace engine

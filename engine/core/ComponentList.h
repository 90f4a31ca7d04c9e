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
#include <cstdint>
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
        const std::uint64_t id = pComponent.InstanceId();
        const auto at = std::upper_bound(mIds.begin(), mIds.end(), id);
        const auto index = at - mIds.begin();
        ENGINE_ASSERT(index == 0 || mItems[static_cast<std::size_t>(index - 1)] != &pComponent);
        mIds.insert(at, id);
        mItems.insert(mItems.begin() + index, &pComponent);
    }
    /// Called from T's OnDestroy; leaving an unlisted component does nothing. The entry becomes a hole
    /// that the next Items closes: a battle that removes many units a frame would otherwise shift the
    /// whole list once per unit.
    void Leave(T& pComponent)
    {
        const auto at = std::lower_bound(mIds.begin(), mIds.end(), pComponent.InstanceId());
        const auto index = static_cast<std::size_t>(at - mIds.begin());
        if (at != mIds.end() && *at == pComponent.InstanceId() && mItems[index] == &pComponent)
        {
            mItems[index] = nullptr;
            ++mHoles;
        }
    }

    /// Every listed component, oldest first. Only Join and Leave change it: copy it before running game
    /// code that may create or destroy a T.
    const std::vector<T*>& Items() const
    {
        if (mHoles > 0)
        {
            CloseHoles();
        }
        return mItems;
    }
    /// Number of listed components.
    std::size_t Count() const { return mItems.size() - mHoles; }

private:
    void CloseHoles() const
    {
        std::size_t write = 0;
        for (std::size_t read = 0; read < mItems.size(); ++read)
        {
            if (mItems[read] != nullptr)
            {
                mIds[write] = mIds[read];
                mItems[write++] = mItems[read];
            }
        }
        mIds.resize(write);
        mItems.resize(write);
        mHoles = 0;
    }

    // Parallel, sorted by instance id; a component that left keeps its id with a null until closed.
    mutable std::vector<std::uint64_t> mIds;
    mutable std::vector<T*> mItems;
    mutable std::size_t mHoles = 0;
};

} // namespace engine

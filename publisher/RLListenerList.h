#pragma once
/// A multicast list of handlers for the ad report hub. The hub's lists are class-wide names, but what
/// they hold lives in the current engine's state: every engine (every test) starts its ad layer with
/// empty lists, and a list object itself is a constant.

#include "engine/core/Engine.h"

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game
{

template <class... Args> class RLListenerList
{
public:
    using Handler = std::function<void(Args...)>;

    constexpr RLListenerList() = default;
    RLListenerList(const RLListenerList&) = delete;
    RLListenerList& operator=(const RLListenerList&) = delete;

    /// Adds pHandler after the handlers already there (an empty one, or one with no engine, is ignored).
    void Add(Handler pHandler) const
    {
        if (pHandler && engine::Engine::HasCurrent())
        {
            Handlers().push_back(std::move(pHandler));
        }
    }
    /// Runs every handler in the order added; raising an empty list (or with no engine) does nothing.
    /// Handlers added while it runs are heard from the next raise on.
    void Invoke(Args... pArgs) const
    {
        if (!engine::Engine::HasCurrent())
        {
            return;
        }
        const std::vector<Handler> handlers = Handlers();
        for (const Handler& handler : handlers)
        {
            handler(pArgs...);
        }
    }
    /// Removes every handler.
    void Clear() const
    {
        if (engine::Engine::HasCurrent())
        {
            Handlers().clear();
        }
    }
    /// Number of handlers of the current engine.
    std::size_t Count() const { return engine::Engine::HasCurrent() ? Handlers().size() : 0; }

private:
    /// The handlers of every list with these arguments, per list.
    struct Store
    {
        std::unordered_map<const RLListenerList*, std::vector<Handler>> mLists;
    };

    std::vector<Handler>& Handlers() const { return engine::Engine::Get().State<Store>().mLists[this]; }
};

} // namespace game

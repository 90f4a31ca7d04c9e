#pragma once
/// A multicast list of handlers for the ad report hub. The hub's lists are class-wide, while every engine
/// (every test) starts its ad layer afresh: a list drops the handlers added under an earlier engine.

#include "engine/core/Engine.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace game
{

template <class... Args> class RLListenerList
{
public:
    using Handler = std::function<void(Args...)>;

    /// Adds pHandler after the handlers already there (an empty one is ignored).
    void Add(Handler pHandler)
    {
        ForgetOtherEngines();
        if (pHandler)
        {
            mHandlers.push_back(std::move(pHandler));
        }
    }
    /// Runs every handler in the order added; raising an empty list does nothing. Handlers added while
    /// it runs are heard from the next raise on.
    void Invoke(Args... pArgs)
    {
        ForgetOtherEngines();
        const std::vector<Handler> handlers = mHandlers;
        for (const Handler& handler : handlers)
        {
            handler(pArgs...);
        }
    }
    /// Removes every handler.
    void Clear() { mHandlers.clear(); }
    /// Number of handlers of the current engine.
    std::size_t Count()
    {
        ForgetOtherEngines();
        return mHandlers.size();
    }

private:
    void ForgetOtherEngines()
    {
        const std::uint64_t current = engine::Engine::HasCurrent() ? engine::Engine::Get().Id() : 0;
        if (current != mEngineId)
        {
            mHandlers.clear();
            mEngineId = current;
        }
    }

    std::vector<Handler> mHandlers;
    std::uint64_t mEngineId = 0;
};

} // namespace game

#pragma once
/// PerEngineState<T>: state of a stand-in service that starts fresh with every engine, as the real
/// service would with every launch of the program.

#include "engine/core/Engine.h"

#include <cstdint>

namespace game
{

template <class T> class PerEngineState
{
public:
    /// Called for every access; the state of the current engine, default-made on first use.
    T& Get()
    {
        std::uint64_t id = engine::Engine::Get().Id();
        if (id != mEngineId)
        {
            mState = T{};
            mEngineId = id;
        }
        return mState;
    }

private:
    T mState{};
    std::uint64_t mEngineId = 0;
};

} // namespace game

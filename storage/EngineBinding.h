#pragma once
/// EngineBinding: ties process-wide state (a loaded record or config) to the engine it was loaded with,
/// so that state loaded for one engine is never used by the next (tests build many engines).

#include <cstdint>

namespace game
{

class EngineBinding
{
public:
    /// Called after state was loaded for the current engine.
    void BindToCurrent();
    /// Whether the bound engine is the current one. False before the first bind.
    bool IsCurrent() const;
    /// Forgets the engine; IsCurrent() is false afterwards.
    void Reset() { mEngineId = 0; }

private:
    std::uint64_t mEngineId = 0; // engine ids start at 1
};

} // namespace game

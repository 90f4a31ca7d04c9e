#pragma once
/// FrameProfile: wall time spent in named parts of the frame (terrain, triggers, units, ...), summed while
/// switched on. Benchmarks switch it on to split a frame's time; otherwise a scope costs one branch.
///
///     void PhysicsWorld::Step() { ProfileScope scope(ProfilePart::Triggers); ... }

#include "engine/core/Engine.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace engine
{

/// The parts a frame's time is split into.
enum class ProfilePart
{
    Terrain,
    Triggers,
    Units,
    Forts,
    Count,
};

struct FrameProfile
{
    /// Whether scopes add their time.
    bool mEnabled = false;
    /// Nanoseconds per part since the last Reset.
    std::array<std::int64_t, static_cast<std::size_t>(ProfilePart::Count)> mNanoseconds{};

    /// The profile of the current engine.
    static FrameProfile& Current() { return Engine::Get().State<FrameProfile>(); }
    /// Forgets the sums.
    void Reset() { mNanoseconds.fill(0); }
    /// Seconds spent in pPart since the last Reset.
    double Seconds(ProfilePart pPart) const
    {
        return static_cast<double>(mNanoseconds[static_cast<std::size_t>(pPart)]) * 1e-9;
    }
};

/// Adds the time from its construction to its destruction to one part, when the profile is on. Scopes of
/// one part must not nest (the time would count twice).
class ProfileScope
{
public:
    explicit ProfileScope(ProfilePart pPart)
    {
        if (Engine::HasCurrent())
        {
            FrameProfile& profile = FrameProfile::Current();
            if (profile.mEnabled)
            {
                mTotal = &profile.mNanoseconds[static_cast<std::size_t>(pPart)];
                mStart = std::chrono::steady_clock::now();
            }
        }
    }
    ~ProfileScope()
    {
        if (mTotal != nullptr)
        {
            *mTotal += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                            mStart)
                           .count();
        }
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    std::int64_t* mTotal = nullptr; // into the engine's profile, which outlives the scope
    std::chrono::steady_clock::time_point mStart;
};

} // namespace engine

#pragma once
/// ParticleDestroy: removes a particle effect's object once the effect has had time to play out.

#include "engine/core/Component.h"

namespace game
{

class ParticleDestroy : public engine::Component
{
    ENGINE_COMPONENT(ParticleDestroy)
public:
    /// Scaled seconds from Start until the object is removed: longer than the game's effects last.
    static constexpr float kDelay = 3.0f;

    /// Called once, before the first frame the component is active and enabled in: schedules the removal
    /// of its object (with its children) kDelay seconds of scaled time later.
    void Start() override;
};

} // namespace game

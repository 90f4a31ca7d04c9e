#pragma once
/// AutoDestroy: removes a short-lived object (a hit flash, a floating number) a set time after it starts.

#include "engine/core/Component.h"

namespace game
{

class AutoDestroy : public engine::Component
{
    ENGINE_COMPONENT(AutoDestroy)
public:
    /// Scaled seconds from Start until the object (with its children) is removed; 0 or less removes it
    /// at the end of the frame it starts in.
    float Delay = 2.0f; // NOLINT(readability-identifier-naming) name shared with the effect templates

    /// Called by prefab loading and cloning: Delay.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once, before the first frame the component is active and enabled in: schedules the removal
    /// of its object Delay seconds of scaled time later (a time scale of 0 holds it).
    void Start() override;
};

} // namespace game

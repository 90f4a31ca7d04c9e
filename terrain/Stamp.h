#pragma once
/// Stamp: marks a disc that its terrain region opens when the region starts (a pit around a fort's site).
/// It sits on a child object of the region; its world position is the disc's centre.

#include "engine/core/Component.h"

namespace game
{

class RegionGenerator;

/// A pit a region opens when it starts.
class Stamp : public engine::Component
{
    ENGINE_COMPONENT(Stamp)
public:
    // NOLINTBEGIN(readability-identifier-naming) names shared with the level designers' templates
    /// Radius of the disc cut; the open pit is 0.7 of it.
    float radius = 1.0f;
    // NOLINTEND(readability-identifier-naming)

    /// Called by RegionGenerator::CutStamps: cuts pMyRegion at this stamp's world position with `radius`.
    void CutStamp(RegionGenerator& pMyRegion);

    /// Called by prefab loading and cloning: `radius`.
    void Visit(engine::FieldVisitor& pVisitor) override;
};

} // namespace game

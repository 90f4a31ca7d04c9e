#pragma once
/// RegionGenerator: one square terrain region of the battle board. It holds the region's field (1 solid,
/// 0 open) on a regular grid centred on the region's position, opens the pits of its stamps when it
/// starts, and lets diggers cut discs out of it. A change only marks the meshes of its MeshGenerator for a
/// rebuild, which runs once, when they are next read or drawn.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "terrain/MeshGenerator.h"
#include "terrain/TerrainMap.h"

namespace game
{

/// One terrain region: its field, its stamps' pits and the digger cuts.
class RegionGenerator : public engine::Component
{
    ENGINE_COMPONENT(RegionGenerator)
public:
    // NOLINTBEGIN(readability-identifier-naming) names shared with the level designers' templates
    /// Grid spacing in world units (the side of one grid square).
    float scale = 1.0f;
    /// Number of grid nodes along x.
    int width = 0;
    /// Number of grid nodes along y.
    int height = 0;
    /// The field, indexed [x, y]; empty until GenerateMap.
    TerrainMap map;
    /// The mesh builder on the same object.
    engine::Handle<MeshGenerator> meshGenerator;
    /// (scale (width - 1) / 2, scale (height - 1) / 2, -scale): maps world positions into grid coordinates.
    engine::Vector3 offset{0.0f};
    // NOLINTEND(readability-identifier-naming)

    /// When the region's object is created: finds the mesh builder and computes `offset`.
    void Awake() override;
    /// Once, at the region's first frame: GenerateMap, then CutStamps.
    void Start() override;

    /// Creates a width x height field (offset recomputed to match), fills it (FillMap) and marks the
    /// meshes for a rebuild.
    void GenerateMap();
    /// Sets every node to 1 except the outer ring, which is 0 and stays 0.
    void FillMap();
    /// Applies every Stamp on this object and its active descendants, in hierarchy order.
    void CutStamps();
    /// Lowers the field inside the disc of pRadius around world position pPosition (XY only) to
    /// distance / pRadius where that is lower, and marks the meshes for a rebuild if any node was lowered.
    /// Does nothing before GenerateMap.
    void Cut(engine::Vector3 pPosition, float pRadius);
    /// Called after `map` changed (GenerateMap and Cut call it): the meshes are rebuilt from the field
    /// once, when they are next read or drawn, however many changes come before.
    void MarkForRebuild();
    /// Called by the renderer before it draws the region (every read of the meshes, outlines and walls
    /// calls it too): runs the pending rebuild, if any.
    void EnsureBuilt();
    /// Whether the field changed since the meshes were last built.
    bool RebuildPending() const;

    /// Called by prefab loading and cloning: `scale`, `width` and `height`.
    void Visit(engine::FieldVisitor& pVisitor) override;

private:
    void ComputeOffset();
};

} // namespace game

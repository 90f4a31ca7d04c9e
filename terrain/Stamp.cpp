/*
 * Hands the stamp's world position and radius to the region's Cut, so the region needs its map
 * generated first.
 */
#include "terrain/Stamp.h"

#include "engine/core/GameObject.h"
#include "engine/resources/FieldVisitor.h"
#include "terrain/RegionGenerator.h"

namespace game
{

void Stamp::CutStamp(RegionGenerator& pMyRegion)
{
    pMyRegion.Cut(GetTransform().Position(), radius);
}

void Stamp::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("radius", radius);
}

} // namespace game

#pragma once
/// Outline: draws the Text on the same object over copies of itself in a dark colour, shifted around it,
/// so that a label stays readable on any ground (the numbers on the board).

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine
{

class FieldVisitor;

class Outline : public Component
{
    ENGINE_COMPONENT(Outline)
public:
    /// Colour of the outline (its alpha is multiplied with the text's).
    Color mEffectColor{0x1A / 255.0f, 0x1A / 255.0f, 0x1A / 255.0f, 1.0f};
    /// How far the copies are shifted, in canvas units.
    Vector2 mEffectDistance{2.0f, 2.0f};

    /// Called by prefab loading and cloning; lists the fields above.
    void Visit(FieldVisitor& pVisitor) override;
};

} // namespace engine

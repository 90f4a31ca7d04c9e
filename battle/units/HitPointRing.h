#pragma once
/// HitPointRing: the flat gold ring under a monster, drawn as an arc that shrinks with the monster's hit
/// points, so the dark rim under it shows how much is lost. Drawing only: the monster hands it a fraction.

#include "engine/core/Component.h"

#include <memory>

namespace engine
{
class Mesh;
} // namespace engine

namespace game
{

class HitPointRing : public engine::Component
{
    ENGINE_COMPONENT(HitPointRing)
public:
    /// Radius of the ring's outer edge, in object units.
    float mOuterRadius = 0.75f;
    /// Radius of its inner edge; 0 draws a pie.
    float mInnerRadius = 0.0f;
    /// Height of the ring's face (the board's "up" is -z).
    float mZ = -0.1f;
    /// Segments of a whole ring.
    int mSegments = 48;

    /// Called by prefab loading and cloning: the four fields above.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once when the object is first active: draws the whole ring on the object's MeshFilter.
    void Awake() override;

    /// Draws the arc of pFraction (clamped to 0..1) of the ring, starting at +y and going clockwise as
    /// the board's camera sees it; 0 draws nothing.
    void SetFraction(float pFraction);
    /// The fraction last drawn.
    float Fraction() const { return mFraction; }

private:
    void Build();

    float mFraction = 1.0f;
    std::shared_ptr<engine::Mesh> mMesh;
};

} // namespace game

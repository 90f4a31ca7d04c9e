#pragma once
/// Collider: a circle or an axis-aligned box in the XY plane that takes part in the engine's trigger
/// contacts and ray casts (PhysicsWorld).
///
/// Placement: the shape's centre is the object's world position (x, y) plus mOffset; z is ignored, so
/// every shape lies in the plane z = 0. The object's world scale (LossyScale) scales the offset and the
/// size: a box by |x| and |y| scale, a circle's radius by the larger of the two. Rotation is ignored:
/// a box stays aligned with the world axes however its object is turned.
///
/// A collider takes part while it is active and enabled and neither it nor its object (or an ancestor)
/// waits to be destroyed. It joins the engine's PhysicsWorld in OnEnable, with a new id, and leaves it
/// in OnDisable; while it is away every contact it had is forgotten, so coming back and overlapping
/// again is a new contact.
///
/// Static colliders (mStatic: forts, plates) are tested against moving ones only, never against each
/// other. They are still read every step, so moving one is allowed, just not what it is for.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Overlap.h"

#include <cstdint>
#include <limits>

namespace engine
{

class FieldVisitor;

class Collider final : public Component
{
    ENGINE_COMPONENT(Collider)
public:
    /// Circle or box.
    ShapeKind mShape = ShapeKind::Circle;
    /// Circle radius in object units (before the object's scale).
    float mRadius = 0.5f;
    /// Box half width and half height in object units (before the object's scale).
    Vector2 mHalfSize{0.5f, 0.5f};
    /// Centre relative to the object's world position, in object units (scaled, not rotated).
    Vector2 mOffset{0.0f};
    /// Only pairs with at least one trigger report contacts. True by default: the engine has no solid
    /// collisions, a non-trigger collider only serves ray casts and contacts with triggers.
    bool mIsTrigger = true;
    /// Static colliders do not move and are never paired with each other; moving is the default.
    bool mStatic = false;

    /// Called by prefab loading and cloning: mShape ("Circle", "Box"), mRadius, mHalfSize, mOffset,
    /// mIsTrigger, mStatic.
    void Visit(FieldVisitor& pVisitor) override;
    /// Called once when the object is first active; lists the collider in ComponentList<Collider>.
    void Awake() override;
    /// Called each time the collider becomes active and enabled; a negative or non-finite size gets one
    /// error line and becomes 0, then the collider joins the PhysicsWorld.
    void OnEnable() override;
    /// Called each time the collider stops being active and enabled; it leaves the PhysicsWorld.
    void OnDisable() override;
    /// Called when destroyed after waking; takes it off ComponentList<Collider>.
    void OnDestroy() override;

    /// The shape where the object is now (see the placement rules above); valid whether or not the
    /// collider takes part.
    WorldShape GetWorldShape() const;
    /// Whether the collider is in its PhysicsWorld and neither it nor its object or an ancestor waits to
    /// be destroyed: only then does it meet other colliders and ray casts.
    bool TakesPart() const;
    /// The bit of the object's layer in a layer mask; 0 for a layer outside 0..31.
    std::uint32_t LayerBit() const;
    /// The id the PhysicsWorld gave the collider when it joined (ids grow with every join and are never
    /// reused); 0 while it is not in the world.
    std::uint32_t PhysicsId() const { return mPhysicsId; }

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t mPhysicsId = 0;
    std::uint32_t mPhysicsSlot = kNoSlot;
};

} // namespace engine

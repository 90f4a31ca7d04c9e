/*
 * Ties a collider's life cycle to two registries: ComponentList holds it from Awake to OnDestroy,
 * the PhysicsWorld only between OnEnable and OnDisable. The world then asks for TakesPart,
 * GetWorldShape and LayerBit whenever it steps or answers a query. These read the current fields,
 * transform and hierarchy and cache nothing, so a change shows at the next call.
 */
#include "engine/physics/Collider.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/FieldVisitor.h"

#include <cmath>

namespace engine
{

namespace
{
// Precondition: the collider's scene belongs to an engine.
PhysicsWorld& WorldOf(const Collider& pCollider)
{
    Engine* engine = pCollider.GetGameObject().GetScene().GetEngine();
    ENGINE_ASSERT(engine != nullptr);
    return engine->GetPhysics();
}

/// Sizes come from files: a bad one is reported once and replaced, never asserted.
void CheckSize(const Collider& pCollider, const char* pWhat, float& pValue)
{
    // Zero is accepted. The finite test also rejects infinity, which the comparison alone would
    // let through.
    if (std::isfinite(pValue) && pValue >= 0.0f)
    {
        return;
    }
    Debug::LogError("Collider on \"{}\": {} {} is not a size; using 0.", Debug::Escaped(pCollider.Name()),
                    pWhat, pValue);
    pValue = 0.0f;
}
} // namespace

void Collider::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Enum("mShape", mShape, {"Circle", "Box"});
    pVisitor.Field("mRadius", mRadius);
    pVisitor.Field("mHalfSize", mHalfSize);
    pVisitor.Field("mOffset", mOffset);
    pVisitor.Field("mIsTrigger", mIsTrigger);
    pVisitor.Field("mStatic", mStatic);
}

void Collider::Awake()
{
    ComponentList<Collider>::Of(*this).Join(*this);
}

void Collider::OnEnable()
{
    CheckSize(*this, "radius", mRadius);
    CheckSize(*this, "half width", mHalfSize.x);
    CheckSize(*this, "half height", mHalfSize.y);
    WorldOf(*this).Register(*this);
}

void Collider::OnDisable()
{
    // The world only empties the collider's entry, so a trigger handler may disable colliders
    // during a step without shifting the slots of others.
    WorldOf(*this).Unregister(*this);
}

void Collider::OnDestroy()
{
    ComponentList<Collider>::Of(*this).Leave(*this);
}

WorldShape Collider::GetWorldShape() const
{
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 scale = transform.LossyScale();
    // Extents need the absolute scale, while the offset below keeps the sign so that it mirrors
    // with the object. With position x 10, scale (-2, 1), offset x 0.5 and radius 0.5, the centre
    // is at x 9 and the radius is 1.
    const Vector2 size(std::fabs(scale.x), std::fabs(scale.y));
    WorldShape shape;
    shape.mKind = mShape;
    shape.mCenter = Vector2(position.x, position.y) + mOffset * Vector2(scale.x, scale.y);
    if (mShape == ShapeKind::Circle)
    {
        // max(0, NaN) is 0: a size set badly from code after OnEnable still gives a sane shape.
        const float radius = std::max(0.0f, mRadius) * std::max(size.x, size.y);
        shape.mExtents = Vector2(radius);
    }
    else
    {
        shape.mExtents = Vector2(std::max(0.0f, mHalfSize.x) * size.x, std::max(0.0f, mHalfSize.y) * size.y);
    }
    return shape;
}

bool Collider::TakesPart() const
{
    if (mPhysicsSlot == kNoSlot || IsDestroyPending() || !Enabled() || !GetGameObject().ActiveInHierarchy())
    {
        return false;
    }
    // Starts at the collider's own object and climbs to the root, so a destroy requested on a
    // parent silences the collider while it still holds a slot.
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent())
    {
        if (t->GetGameObject().IsDestroyPending())
        {
            return false;
        }
    }
    return true;
}

std::uint32_t Collider::LayerBit() const
{
    const int layer = GetGameObject().Layer();
    // The range test comes first because shifting by a negative count or by 32 is undefined. A
    // result of 0 matches no mask, so point queries and ray casts skip such a collider, though it
    // can still have trigger contacts.
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

} // namespace engine

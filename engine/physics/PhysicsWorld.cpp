#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Component.h"
#include "engine/core/Contract.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Overlap.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <limits>

namespace engine
{

namespace
{
/// Rays flatter than this never reach the board in any useful place.
constexpr float kParallel = 1e-6f;

/// Whether a pair of bodies counts; evaluated without branches on the answer (see PairTracker::AddIf).
bool Counts(const Body& pA, const Body& pB)
{
    return (pA.mTrigger | pB.mTrigger) & Overlaps(pA.mShape, pB.mShape);
}

/// Clears the step flag however the step ends.
class StepScope
{
public:
    explicit StepScope(bool& pFlag) : mFlag(pFlag) { mFlag = true; }
    ~StepScope() { mFlag = false; }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    bool& mFlag;
};
} // namespace

PhysicsWorld::~PhysicsWorld()
{
    // A collider left behind would later leave a world that is gone.
    ENGINE_ASSERT(ColliderCount() == 0);
}

void PhysicsWorld::Register(Collider& pCollider)
{
    ENGINE_ASSERT(pCollider.mPhysicsSlot == Collider::kNoSlot);
    // Ids must stay in registration order for the pair keys; 2^32 registrations is the engine's limit.
    ENGINE_ASSERT(mNextId != 0);
    // Never during a step: delivery finds colliders by slot.
    if (!mInStep && mHoles > 64 && mHoles > mEntries.size() / 2)
    {
        Compact();
    }
    pCollider.mPhysicsId = mNextId++;
    pCollider.mPhysicsSlot = static_cast<std::uint32_t>(mEntries.size());
    mEntries.push_back({&pCollider, pCollider.mPhysicsId});
}

void PhysicsWorld::Unregister(Collider& pCollider)
{
    if (pCollider.mPhysicsSlot == Collider::kNoSlot)
    {
        return;
    }
    ENGINE_ASSERT(pCollider.mPhysicsSlot < mEntries.size() &&
                  mEntries[pCollider.mPhysicsSlot].mCollider == &pCollider);
    mEntries[pCollider.mPhysicsSlot].mCollider = nullptr;
    ++mHoles;
    pCollider.mPhysicsSlot = Collider::kNoSlot;
    pCollider.mPhysicsId = 0;
}

void PhysicsWorld::Compact()
{
    std::size_t write = 0;
    for (const Entry& entry : mEntries)
    {
        if (entry.mCollider != nullptr)
        {
            entry.mCollider->mPhysicsSlot = static_cast<std::uint32_t>(write);
            mEntries[write++] = entry;
        }
    }
    mEntries.resize(write);
    mHoles = 0;
}

void PhysicsWorld::Step()
{
    const ProfileScope profile(ProfilePart::Triggers);
    ENGINE_ASSERT(!mInStep);
    const StepScope scope(mInStep);
    if (mHoles > 0)
    {
        Compact();
    }
    Gather();
    mTracker.BeginStep(mEntries.size());
    if (mBroadPhase == BroadPhase::Grid)
    {
        FindGridPairs();
    }
    else
    {
        FindAllPairs();
    }
    mBegun.clear();
    mTracker.EndStep(mIds, mBegun);
    mBegunCount = mBegun.size();
    // Game code runs from here on. It may register colliders (appended) and unregister them (entries
    // emptied), but slots stay put until the next step, so a slot and an id still find a collider.
    for (const SlotPair& pair : mBegun)
    {
        if (LiveAt(pair.mLow, mIds[pair.mLow]) == nullptr || LiveAt(pair.mHigh, mIds[pair.mHigh]) == nullptr)
        {
            continue;
        }
        Deliver(pair.mLow, mIds[pair.mLow], pair.mHigh, mIds[pair.mHigh]);
        Deliver(pair.mHigh, mIds[pair.mHigh], pair.mLow, mIds[pair.mLow]);
    }
}

Collider* PhysicsWorld::LiveAt(std::uint32_t pSlot, std::uint32_t pId) const
{
    const Entry& entry = mEntries[pSlot];
    return entry.mId == pId && entry.mCollider != nullptr && entry.mCollider->TakesPart() ? entry.mCollider
                                                                                          : nullptr;
}

Collider* PhysicsWorld::RegisteredAt(std::uint32_t pSlot, std::uint32_t pId) const
{
    const Entry& entry = mEntries[pSlot];
    return entry.mId == pId ? entry.mCollider : nullptr;
}

void PhysicsWorld::Gather()
{
    mIds.resize(mEntries.size());
    mMoving.clear();
    mStatics.clear();
    for (std::uint32_t slot = 0; slot < mEntries.size(); ++slot)
    {
        const Entry& entry = mEntries[slot];
        mIds[slot] = entry.mId;
        const Collider& collider = *entry.mCollider;
        if (!collider.TakesPart())
        {
            continue;
        }
        Body body;
        body.mShape = collider.GetWorldShape();
        // A position gone to infinity or NaN overlaps nothing and must not reach the grid.
        const WorldShape& s = body.mShape;
        if (!std::isfinite(s.mCenter.x + s.mCenter.y + s.mExtents.x + s.mExtents.y))
        {
            continue;
        }
        body.mSlot = slot;
        body.mTrigger = collider.mIsTrigger;
        body.mStatic = collider.mStatic;
        (body.mStatic ? mStatics : mMoving).push_back(body);
    }
}

void PhysicsWorld::FindGridPairs()
{
    mGrid.Build(mMoving);
    mGrid.ForEachNearPair([this](const Body& pA, const Body& pB)
                          { mTracker.AddIf(Counts(pA, pB), pA.mSlot, pB.mSlot); });
    // Through the cells a static collider covers: on the benchmark board a plain pass of each static
    // against every moving collider made the whole step about 30 % slower at 2,000 units.
    for (const Body& fixed : mStatics)
    {
        mGrid.ForEachNear(fixed.mShape.Min(), fixed.mShape.Max(),
                          [&](const Body& pMoving)
                          { mTracker.AddIf(Counts(fixed, pMoving), fixed.mSlot, pMoving.mSlot); });
    }
}

void PhysicsWorld::FindAllPairs()
{
    for (std::size_t i = 0; i < mMoving.size(); ++i)
    {
        for (std::size_t j = i + 1; j < mMoving.size(); ++j)
        {
            // Nearly every pair here is far apart: a plain branch is the faster form.
            if (Counts(mMoving[i], mMoving[j]))
            {
                mTracker.AddIf(true, mMoving[i].mSlot, mMoving[j].mSlot);
            }
        }
    }
    for (const Body& fixed : mStatics)
    {
        for (const Body& moving : mMoving)
        {
            if (Counts(fixed, moving))
            {
                mTracker.AddIf(true, fixed.mSlot, moving.mSlot);
            }
        }
    }
}

void PhysicsWorld::Deliver(std::uint32_t pHearer, std::uint32_t pHearerId, std::uint32_t pOther,
                           std::uint32_t pOtherId)
{
    Collider* hearer = LiveAt(pHearer, pHearerId);
    Collider* other = RegisteredAt(pOther, pOtherId);
    if (hearer == nullptr || other == nullptr || &hearer->GetGameObject() == &other->GetGameObject())
    {
        return;
    }
    // Handlers may add or remove components: walk a copy of those that have a handler.
    const GameObject& object = hearer->GetGameObject();
    mListeners.clear();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    {
        if (Component& component = object.ComponentAt(i); component.HearsTriggers())
        {
            mListeners.emplace_back(component);
        }
    }
    for (const Handle<Component>& listener : mListeners)
    {
        // An earlier handler may have destroyed or disabled either side.
        other = RegisteredAt(pOther, pOtherId);
        if (LiveAt(pHearer, pHearerId) == nullptr || other == nullptr)
        {
            break;
        }
        Component* component = listener.Get();
        if (component != nullptr && !component->IsDestroyPending() && component->IsActiveAndEnabled())
        {
            component->OnTriggerEnter(*other);
        }
    }
    mListeners.clear();
}

RaycastHit PhysicsWorld::Raycast(const Camera& pCamera, Vector2 pScreenPoint, std::uint32_t pLayerMask) const
{
    return Raycast(pCamera.ScreenPointToRay(pScreenPoint), pLayerMask);
}

RaycastHit PhysicsWorld::Raycast(const Ray& pRay, std::uint32_t pLayerMask) const
{
    if (!(std::fabs(pRay.mDirection.z) > kParallel))
    {
        return {};
    }
    const float distance = -pRay.mOrigin.z / pRay.mDirection.z;
    if (!(distance >= 0.0f))
    {
        return {};
    }
    Vector3 point = pRay.GetPoint(distance);
    point.z = 0.0f;
    Collider* collider = OverlapPoint(Vector2(point.x, point.y), pLayerMask);
    if (collider == nullptr)
    {
        return {};
    }
    return {true, point, Handle<Collider>(collider)};
}

Collider* PhysicsWorld::OverlapPoint(Vector2 pPoint, std::uint32_t pLayerMask) const
{
    Collider* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Entry& entry : mEntries)
    {
        Collider* collider = entry.mCollider;
        if (collider == nullptr || (collider->LayerBit() & pLayerMask) == 0 || !collider->TakesPart())
        {
            continue;
        }
        const WorldShape shape = collider->GetWorldShape();
        if (!Contains(shape, pPoint))
        {
            continue;
        }
        const Vector2 d = pPoint - shape.mCenter;
        // Strictly nearer: on a tie the earlier registration, met first, stays.
        if (const float distance = d.x * d.x + d.y * d.y; distance < bestDistance)
        {
            best = collider;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace engine

#pragma once
/// PhysicsWorld: the engine's trigger system. Runs in the physics slot of the frame (FrameOrder.h).
///
/// Colliders join when they become active and enabled and leave when they stop (Collider.h); the world
/// never scans components. Each step:
///  1. reads every collider that takes part into flat arrays (no game code runs until step 4);
///  2. finds the overlapping pairs: moving colliders through a uniform grid (UniformGrid.h), each static
///     collider against the moving ones in the cells it covers; static pairs are never tested, and a
///     pair counts only when at least one side is a trigger;
///  3. compares them with the previous step's pairs (PairTracker.h): a pair that overlaps now and did
///     not then has begun;
///  4. delivers the begun contacts in order of (lower id, higher id): first every active and enabled
///     component of the lower id's object hears OnTriggerEnter(the other collider), then those of the
///     other object hear the first collider.
///
/// Overlap is closed: shapes that only touch overlap (Overlap.h). Two colliders of the same object
/// never report each other.
///
/// Tests are discrete, at the positions the colliders have when the step runs: nothing is swept. A
/// collider that moves d per step in a straight line is seen by another whenever its path through the
/// other's shape, grown by its own, is at least d long (the positions it is tested at are d apart). A
/// unit (radius 0.25) at the game's fastest 6 units a second moves 0.1 a step: it is seen by a radius-1
/// fort if its path passes within 1.249 of the centre, and straight through the middle even at 2.5 a
/// step (150 units a second; 2.0 a step for a 1.5 x 1.5 box).
///
/// Delivery may destroy, disable, create or move anything. A contact is delivered only if both colliders
/// still take part when its turn comes (and are the same registration: leaving and coming back is a new
/// id); an earlier contact that removed either side drops it whole. Once a contact's delivery has begun,
/// each side hears it while that side takes part and the other still exists: a side destroyed by its own
/// handler (deferred) is still heard by its partner, as both applied their rules at the same moment, but a
/// side disabled or destroyed at once is not. Colliders that join during delivery take part from the next
/// step.

#include "engine/math/Math.h"
#include "engine/physics/Body.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/UniformGrid.h"

#include <cstdint>
#include <vector>

namespace engine
{

class Camera;
class Collider;
class Component;
struct Ray;

/// How a step finds candidate pairs.
enum class BroadPhase
{
    /// The uniform grid, the default.
    Grid,
    /// Every collider against every other: the reference the grid is checked and measured against.
    AllPairs,
};

class PhysicsWorld
{
public:
    /// Every layer.
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    /// Made by the engine before any scene, with no collider.
    PhysicsWorld() = default;
    /// Called by the engine after every scene is unloaded; no collider may still be registered.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Called by Collider::OnEnable; gives the collider a new id, above every id given before.
    void Register(Collider& pCollider);
    /// Called by Collider::OnDisable; the collider's id and its pairs are gone for good.
    void Unregister(Collider& pCollider);

    /// Called once a frame in the physics slot; finds this step's pairs, then delivers the contacts that
    /// began since the last step. Must not be called from a delivery.
    void Step();

    /// Called by game code when the player points: the ray from pCamera through screen pixel
    /// pScreenPoint, cast as below.
    RaycastHit Raycast(const Camera& pCamera, Vector2 pScreenPoint,
                       std::uint32_t pLayerMask = kAllLayers) const;
    /// Where pRay meets the plane z = 0 and the collider found there by OverlapPoint. A ray parallel to
    /// the plane, or pointing away from it, hits nothing.
    RaycastHit Raycast(const Ray& pRay, std::uint32_t pLayerMask = kAllLayers) const;
    /// Of the colliders that take part, are on a layer in pLayerMask and contain pPoint (edges included),
    /// the one whose centre is nearest pPoint; on a tie the one registered first. Null if none. The shapes
    /// are read now, not at the last step.
    Collider* OverlapPoint(Vector2 pPoint, std::uint32_t pLayerMask = kAllLayers) const;

    /// Number of colliders registered now.
    std::size_t ColliderCount() const { return mEntries.size() - mHoles; }
    /// Number of pairs that overlapped in the last step.
    std::size_t OverlapCount() const { return mTracker.OverlapCount(); }
    /// Number of pairs the last step found begun, counted before delivery skipped any.
    std::size_t BegunCount() const { return mBegunCount; }

    /// Called by tests and benchmarks to compare the grid with the plain pass; Grid by default.
    void SetBroadPhase(BroadPhase pBroadPhase) { mBroadPhase = pBroadPhase; }
    /// The broad phase steps use now.
    BroadPhase GetBroadPhase() const { return mBroadPhase; }

private:
    struct Entry
    {
        Collider* mCollider; // null where one left, until the next compaction
        std::uint32_t mId;
    };
    void Compact();
    void Gather();
    void FindGridPairs();
    void FindAllPairs();
    /// The collider in pSlot if it is still registration pId and takes part, else null.
    Collider* LiveAt(std::uint32_t pSlot, std::uint32_t pId) const;
    /// The collider in pSlot if it is still registration pId (taking part or waiting to be destroyed).
    Collider* RegisteredAt(std::uint32_t pSlot, std::uint32_t pId) const;
    /// Every active and enabled component of pHearer's object hears pOther, while pHearer takes part and
    /// pOther is still registered.
    void Deliver(std::uint32_t pHearer, std::uint32_t pHearerId, std::uint32_t pOther,
                 std::uint32_t pOtherId);

    std::vector<Entry> mEntries; // in id order
    std::size_t mHoles = 0;
    std::uint32_t mNextId = 1;
    BroadPhase mBroadPhase = BroadPhase::Grid;
    bool mInStep = false;

    // Per step; kept between steps so that their buffers are reused.
    std::vector<std::uint32_t> mIds; // per slot
    std::vector<Body> mMoving;
    std::vector<Body> mStatics;
    UniformGrid mGrid;
    PairTracker mTracker;
    std::vector<SlotPair> mBegun;
    std::size_t mBegunCount = 0;
    std::vector<Handle<Component>> mListeners;
};

} // namespace engine

#pragma once
/// SoldierBase: a unit carrying a fort's troops along a road. It walks its path towards the fort at the
/// other end and, on touching a fort or an enemy unit, changes troop counts and disappears. Its camp is
/// read live from the fort that sent it, so it changes sides with that fort.

#include "battle/forts/FortTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine
{
class Animator;
class Collider;
class Transform;
} // namespace engine

namespace game
{

class FortBase;

class SoldierBase : public engine::Component
{
    ENGINE_COMPONENT(SoldierBase)
public:
    // NOLINTBEGIN(readability-identifier-naming): template field names shared with the unit assets.
    /// Infantry or Monster; read by plates.
    SoldierType SodierType = SoldierType::Infantry;
    /// Current hit points (monsters only).
    int SoldierHP = 1;
    /// Troops removed from an enemy fort reached.
    int Damage = 1;
    /// World units per second.
    float MoveSpeed = 3.0f;
    /// Spawned where the unit disappears.
    engine::Handle<engine::GameObject> DeathEffect;
    // NOLINTEND(readability-identifier-naming)

    /// The fort that sent the unit (none for a neutral monster).
    engine::Handle<FortBase> mMasterFort;
    /// The fort at the other end of the road.
    engine::Handle<FortBase> mTargetFort;
    /// The unit's own transform.
    engine::Handle<engine::Transform> mTrans;
    /// The unit walks while set.
    bool mActive = false;
    /// Remaining path: element 0 the point last passed, element 1 the goal. The unit's own copy.
    std::vector<engine::Vector3> mMovePath;
    /// Last movement vector, from the unit to its goal.
    engine::Vector3 mMoveDir{0.0f};
    /// The first animation controller among the unit's children.
    engine::Handle<engine::Animator> mAnimator;

    /// Called by prefab loading and cloning: the template fields above.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// When the unit is created: finds its transform and animator, lists the unit among the match's units
    /// (engine::ComponentList<SoldierBase>), then AwakeInit.
    void Awake() override;
    /// When removed: leaves the list of units.
    void OnDestroy() override;
    /// Every frame: Refresh.
    void Update() override;
    /// A trigger contact began: OnDamage with the other object.
    void OnTriggerEnter(engine::Collider& pOther) override;

    /// Extra set-up when the unit is created; nothing in the base.
    virtual void AwakeInit() {}
    /// Once a frame: Move while active.
    virtual void Refresh();
    /// Starts the unit on pPath (a copy without its first point) from pMasterFort towards pTargetFort.
    virtual void ActiveSoldier(FortBase* pMasterFort, const std::vector<engine::Vector3>& pPath,
                               FortBase* pTargetFort);
    /// One step along the path: a unit at its last point disappears.
    virtual void Move();
    /// The contact rule for pOther's object.
    virtual void OnDamage(engine::GameObject& pOther);

    /// Ends the unit: inactive, the death effect where it stands, the object removed at the end of the frame.
    void Disappear();

    /// The master fort's camp now, or Empty without one.
    FortCamp Camp() const;
    FortBase* MasterFort() const { return mMasterFort.Get(); }
    FortBase* TargetFort() const { return mTargetFort.Get(); }
    const std::vector<engine::Vector3>& MovePath() const { return mMovePath; }
    /// The turn about z that points a unit's up axis along pDirection's part in the XY plane; none for a
    /// direction without one.
    static engine::Quaternion TurnAboutZ(engine::Vector3 pDirection);

protected:
    /// Sets an animator boolean when there is an animator.
    void SetAnimation(std::string_view pName, bool pValue);
    /// Spawns pEffect's copy at the unit's position with the effect's own rotation; null without one.
    engine::GameObject* SpawnEffect(const engine::Handle<engine::GameObject>& pEffect) const;
};

} // namespace game

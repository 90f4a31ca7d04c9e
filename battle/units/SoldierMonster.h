#pragma once
/// SoldierMonster: a unit with hit points. It absorbs enemy units until its hit points run out, strikes an
/// enemy fort 0.7 s after touching it, and, standing neutral on the board, joins the side that beats it.

#include "battle/units/SoldierBase.h"

#include <memory>

namespace engine
{
class Text;
}

namespace game
{

class TimerUnit;

class SoldierMonster : public SoldierBase
{
    ENGINE_COMPONENT(SoldierMonster)
public:
    // NOLINTBEGIN(readability-identifier-naming): template field names shared with the monster asset.
    /// Full hit points, given at every activation and takeover.
    int MonsterHP = 50;
    /// Spawned at a fort the monster hits.
    engine::Handle<engine::GameObject> AttackEffect;
    // NOLINTEND(readability-identifier-naming)
    /// Anchor of the model; set on the template.
    engine::Handle<engine::Transform> mModelTrans;
    /// The current model (depends on camp and skin).
    engine::Handle<engine::GameObject> mModel;
    /// Shows the hit points above the monster; the first world-space text among its children.
    // NOLINTNEXTLINE(readability-identifier-naming): the name the monster asset's text is known by.
    engine::Handle<engine::Text> MonsterHPTextpro;
    /// The fort the monster attacks or touches.
    engine::Handle<FortBase> mFortHit;
    /// The pending hit, dropped when the monster goes first.
    std::shared_ptr<TimerUnit> mHitTimer;
    /// The enemy unit whose damage the monster took last, and the frame it did: both sides of one contact
    /// are heard in the same frame, so a neutral monster it beats can tell whether it was already hit.
    engine::Handle<SoldierBase> mLastHitFrom;
    long mLastHitFrame = -1;
    /// Hit points at the last SetHP or activation: what a whole hit-point ring stands for (drawing only).
    int mRingFullHp = 0;

    /// Called by prefab loading and cloning: the base fields, MonsterHP, AttackEffect, mModelTrans.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// When removed: a pending hit is dropped.
    void OnDestroy() override;

    /// Finds the hit-point text.
    void AwakeInit() override;
    /// Move while active, then keeps the hit-point text upright.
    void Refresh() override;
    /// Without a master fort: the Empty look, standing still. Otherwise the camp's look, full hit points,
    /// and the base activation.
    void ActiveSoldier(FortBase* pMasterFort, const std::vector<engine::Vector3>& pPath,
                       FortBase* pTargetFort) override;
    /// The base step while a path remains.
    void Move() override;
    /// The monster's contact rule.
    void OnDamage(engine::GameObject& pOther) override;

    /// Called by the level builder after activation: hit points and damage.
    void SetHP(int pHp);
    /// Damage follows positive hit points; the text shows them.
    void RefreshHp();
    /// The model's hit-point ring, if it has one, shows SoldierHP out of the hit points it started with.
    void ShowHpOnRing() const;
    /// Replaces the model by "Prefabs/Monster/<skin>/<camp>".
    void UpdateModel(FortCamp pCamp);
    /// Loses pDamage hit points, never below 0, dealt by pFrom in this frame; answers the hit points left.
    int TakeHit(SoldierBase& pFrom, int pDamage);
    /// Whether the monster took a hit from pFrom in this frame.
    bool TookHitFrom(const SoldierBase& pFrom) const;
    /// A neutral monster beaten by pOther: a short death effect, then TakenOver.
    void ChangeCamp(SoldierBase& pOther);
    /// Joins pOther's side with full hit points and walks on along pOther's road.
    void TakenOver(SoldierBase& pOther);
    /// The wind-up is over: the fort touched is hit (or reinforced if it is now of the monster's camp).
    void ExecuteHit();
};

} // namespace game

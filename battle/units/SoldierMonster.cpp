/*
 * Gives a unit enough hit points to outlast contacts, lets it change sides, and has it strike a
 * fort after a wind-up. RefreshHp carries the hit points into Damage, the text and the ring, and
 * TakeHit lowers them. At 0 a monster of the Empty camp is taken over by the unit that beat it,
 * while one with a camp disappears. At an enemy fort OnDamage stops the walk and schedules
 * ExecuteHit, which compares the camps again, settles the troops and removes the monster shortly
 * after.
 */
#include "battle/units/SoldierMonster.h"

#include "battle/audio/BattleSounds.h"
#include "battle/camera/ShakeCamera.h"
#include "battle/forts/FortBase.h"
#include "battle/match/BattleEvents.h"
#include "battle/match/MatchServices.h"
#include "battle/resources/Spawn.h"
#include "battle/timers/TimerManager.h"
#include "battle/timers/TimerUnit.h"
#include "battle/units/HitPointRing.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"
#include "engine/uikit/Text.h"
#include "storage/Const.h"
#include "storage/PlayerData.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace game
{

namespace
{

constexpr std::string_view kUnitTag = "Charactor";
constexpr std::string_view kFortTag = "Barrack";
constexpr float kWindUp = 0.7f;
constexpr float kRemoveAfterHit = 0.5f;
constexpr float kTakeOverEffectSeconds = 1.0f;

/// The services of the match pFort plays in, handed to it by the board; null without them.
const MatchServices* ServicesOf(const FortBase* pFort)
{
    return pFort != nullptr ? pFort->mServices.get() : nullptr;
}

} // namespace

void SoldierMonster::Visit(engine::FieldVisitor& pVisitor)
{
    SoldierBase::Visit(pVisitor);
    pVisitor.Field("MonsterHP", MonsterHP);
    pVisitor.Field("AttackEffect", AttackEffect);
    pVisitor.Field("mModelTrans", mModelTrans);
    // Described so that a copy made by a plate replaces its own model, not the original's.
    pVisitor.Field("mModel", mModel);
}

void SoldierMonster::OnDestroy()
{
    SoldierBase::OnDestroy();
    // The timer manager's list also holds the unit, so releasing this pointer alone would leave
    // the hit scheduled.
    if (mHitTimer)
    {
        mHitTimer->Destroy();
        mHitTimer.reset();
    }
}

void SoldierMonster::AwakeInit()
{
    MonsterHPTextpro = GetGameObject().GetComponentInChildren<engine::Text>(true);
    if (!mModelTrans)
    {
        mModelTrans = &GetTransform();
    }
}

void SoldierMonster::Refresh()
{
    if (mActive)
    {
        Move();
    }
    if (engine::Text* text = MonsterHPTextpro.Get())
    {
        // Undoes the turn the text would otherwise take from the walking unit. It is done while
        // inactive too, so a waiting monster's number looks the same.
        text->GetTransform().SetRotation(engine::Quaternion(1, 0, 0, 0));
    }
}

void SoldierMonster::Move()
{
    // OnDamage empties the path for the attack. The base would treat that as a finished walk and
    // end the monster before its hit lands.
    if (!mMovePath.empty())
    {
        SoldierBase::Move();
    }
}

void SoldierMonster::SetHP(int pHp)
{
    SoldierHP = pHp;
    mRingFullHp = pHp;
    RefreshHp();
}

void SoldierMonster::RefreshHp()
{
    if (SoldierHP > 0)
    {
        // At 0 the last Damage stays: 5 hit points hit for 5 leave SoldierHP at 0 and Damage at 5.
        Damage = SoldierHP;
    }
    if (engine::Text* text = MonsterHPTextpro.Get())
    {
        text->mText = std::to_string(SoldierHP);
    }
    ShowHpOnRing();
}

void SoldierMonster::ShowHpOnRing() const
{
    engine::GameObject* model = mModel.Get();
    HitPointRing* ring = model != nullptr ? model->GetComponentInChildren<HitPointRing>(true) : nullptr;
    if (ring != nullptr)
    {
        // Hit points above the stored full value count as full themselves, so the fraction never
        // exceeds 1; 3 of 10 gives 0.3.
        const int full = std::max(mRingFullHp, SoldierHP);
        ring->SetFraction(full > 0 ? static_cast<float>(SoldierHP) / static_cast<float>(full) : 0.0f);
    }
}

void SoldierMonster::UpdateModel(FortCamp pCamp)
{
    if (engine::GameObject* old = mModel.Get())
    {
        // The destroyed object stays until the end of the frame, so it is hidden at once to keep
        // two models from showing together.
        old->SetActive(false);
        engine::Object::Destroy(old);
        mModel.Reset();
    }
    const std::string path =
        fmt::format(fmt::runtime(Const::Path::MonsterModel),
                    Const::Path::FormatSkin(PlayerData::Instance().CurMonsterSkin()), CampName(pCamp));
    engine::Transform& anchor = mModelTrans ? *mModelTrans : GetTransform();
    if (engine::GameObject* model = SpawnResourceUnder(path, anchor))
    {
        model->GetTransform().SetLocalPosition(engine::Vector3(0.0f));
        model->GetTransform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        mModel = model;
        mAnimator = model->GetComponentInChildren<engine::Animator>(true);
        ShowHpOnRing();
    }
}

void SoldierMonster::ActiveSoldier(FortBase* pMasterFort, const std::vector<engine::Vector3>& pPath,
                                   FortBase* pTargetFort)
{
    // Without a fort only the look is set: the hit points stay as they are and the monster does
    // not start walking.
    if (pMasterFort == nullptr)
    {
        UpdateModel(FortCamp::Empty);
        return;
    }
    // Comes before the base call, which sets "Move" on mAnimator: UpdateModel first points that at
    // the new model's animator.
    UpdateModel(pMasterFort->mCamp);
    SoldierHP = MonsterHP;
    mRingFullHp = MonsterHP;
    RefreshHp();
    SoldierBase::ActiveSoldier(pMasterFort, pPath, pTargetFort);
}

void SoldierMonster::OnDamage(engine::GameObject& pOther)
{
    if (GetGameObject().IsDestroyPending())
    {
        return;
    }
    if (pOther.CompareTag(kUnitTag))
    {
        SoldierBase* other = pOther.GetComponent<SoldierBase>();
        if (other == nullptr || other->Camp() == Camp())
        {
            return;
        }
        // Read before a takeover refills this monster's hit points.
        const int spent = Damage;
        if (TakeHit(*other, other->Damage) > 0)
        {
            return;
        }
        if (Camp() == FortCamp::Empty)
        {
            ChangeCamp(*other);
            // Hearing the contact after the takeover, the winner would see an ally and walk on: it takes
            // its share here. An ordinary soldier is spent like every unit that hits a monster; a monster
            // only loses this one's damage, unless it already took it on its own side of the contact.
            if (auto* rival = dynamic_cast<SoldierMonster*>(other))
            {
                // Example: this monster has 3 hit points and Damage 3, the rival 5 and 5. This one
                // falls to 0 and changes sides; the rival, if it has not taken the hit yet, drops
                // to 2 and walks on.
                if (!rival->TookHitFrom(*this) && rival->TakeHit(*this, spent) == 0)
                {
                    rival->Disappear();
                }
            }
            else
            {
                other->Disappear();
            }
        }
        else
        {
            Disappear();
        }
        return;
    }
    if (pOther.CompareTag(kFortTag))
    {
        FortBase* fort = pOther.GetComponent<FortBase>();
        mFortHit = fort;
        if (fort == nullptr || fort == mMasterFort.Get())
        {
            return;
        }
        if (fort->Camp() != Camp())
        {
            mMovePath.clear();
            SetAnimation("Move", false);
            SetAnimation("Attack", true);
            if (mHitTimer)
            {
                // A further contact with an enemy fort during the wind-up starts it afresh, so two
                // hits are never pending together.
                mHitTimer->Destroy();
            }
            const engine::Handle<SoldierMonster> self(this);
            // A walking monster always has a master fort, which holds the match's timers.
            if (const MatchServices* services = ServicesOf(mMasterFort.Get()))
            {
                mHitTimer = services->Timers().Schedule(
                    [self]
                    {
                        if (self)
                        {
                            self->ExecuteHit();
                        }
                    },
                    kWindUp, 1, false);
            }
        }
        else if (fort == mTargetFort.Get())
        {
            // An allied target takes all remaining hit points as troops, with no wind-up.
            fort->SupplyTroops(SoldierHP);
            Disappear();
        }
    }
}

int SoldierMonster::TakeHit(SoldierBase& pFrom, int pDamage)
{
    // Remembered so that the other side of the same contact can tell through TookHitFrom that this
    // hit has been dealt.
    mLastHitFrom = &pFrom;
    mLastHitFrame = engine::Time::FrameCount();
    SoldierHP = std::max(SoldierHP - pDamage, 0);
    RefreshHp();
    return SoldierHP;
}

bool SoldierMonster::TookHitFrom(const SoldierBase& pFrom) const
{
    // Both must match: the same unit may hit again in a later frame, and that counts as a new hit.
    return mLastHitFrame == engine::Time::FrameCount() && mLastHitFrom.Get() == &pFrom;
}

void SoldierMonster::ChangeCamp(SoldierBase& pOther)
{
    if (engine::GameObject* effect = SpawnEffect(DeathEffect))
    {
        engine::Object::Destroy(effect, kTakeOverEffectSeconds);
    }
    TakenOver(pOther);
}

void SoldierMonster::TakenOver(SoldierBase& pOther)
{
    // The services come from the winner's fort, since the monster being taken over may have no
    // fort of its own.
    if (const MatchServices* services = ServicesOf(pOther.mMasterFort.Get()))
    {
        if (BattleEvents& events = services->Events(); events.Recording())
        {
            events.Record(fmt::format("monster joins {}", CampName(pOther.Camp())));
        }
    }
    // The monster follows the winner's remaining path to the winner's target, not the whole road.
    const std::vector<engine::Vector3> copy = pOther.mMovePath;
    SoldierHP = MonsterHP;
    mRingFullHp = MonsterHP;
    RefreshHp();
    ActiveSoldier(pOther.mMasterFort.Get(), copy, pOther.mTargetFort.Get());
}

void SoldierMonster::ExecuteHit()
{
    // The timer manager's list still owns the unit during this call, so letting go of it here does
    // not destroy the running action.
    mHitTimer.reset();
    if (FortBase* fort = mFortHit.Get())
    {
        const MatchServices* services = ServicesOf(mMasterFort.Get());
        if (BattleEvents* events = services != nullptr ? &services->Events() : nullptr;
            events != nullptr && events->Recording())
        {
            events->Record(fmt::format("monster {} {} {} with {}", CampName(Camp()),
                                       fort->Camp() == Camp() ? "reinforces" : "strikes",
                                       BattleEvents::FortName(fort),
                                       fort->Camp() == Camp() ? SoldierHP : Damage));
        }
        // The fort or the monster may have changed sides during the wind-up, so the camps are
        // compared afresh; a fort that is now allied gets the hit points as troops instead of
        // losing any.
        if (fort->Camp() == Camp())
        {
            BattleSounds::Play(SoundType::Kick_Door);
            fort->SupplyTroops(SoldierHP);
        }
        else
        {
            BattleSounds::Play(SoundType::Bomb_Explode);
            fort->ConsumeTroops(Damage, Camp());
        }
        if (const engine::GameObject* effect = AttackEffect.Get())
        {
            engine::Instantiate(*effect, fort->GetTransform().Position(), effect->GetTransform().Rotation());
        }
    }
    // This and the removal also run when the fort is gone, so the monster does not stay behind
    // with an empty path.
    ShakeCamera::isshakeCamera() = true;
    engine::Object::Destroy(&GetGameObject(), kRemoveAfterHit);
}

} // namespace game

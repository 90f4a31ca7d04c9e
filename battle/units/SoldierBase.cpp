/*
 * Walks a unit along its own list of points and settles what happens when it touches another unit
 * or a fort. ActiveSoldier starts the walk, Update leads through Refresh to at most one Move per
 * frame, and trigger contacts go to OnDamage, which may end the unit through Disappear. Because
 * the object outlives Disappear until the frame ends, both OnDamage and Disappear first check for
 * a pending destroy, so that a unit is spent only once.
 */
#include "battle/units/SoldierBase.h"

#include "battle/audio/BattleSounds.h"
#include "battle/forts/FortBase.h"
#include "engine/core/ComponentList.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>

namespace game
{

namespace
{

constexpr std::string_view kUnitTag = "Charactor";
constexpr std::string_view kFortTag = "Barrack";
// Distance at which a path point counts as reached. Move divides by the distance only when it is
// above this value.
constexpr float kArrived = 0.1f;
/// A soldier coming home is a quieter event than a hit.
constexpr float kDoorVolume = 0.6f;

} // namespace

void SoldierBase::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Enum("SodierType", SodierType, {"Infantry", "Monster"});
    pVisitor.Field("SoldierHP", SoldierHP);
    pVisitor.Field("Damage", Damage);
    pVisitor.Field("MoveSpeed", MoveSpeed);
    pVisitor.Field("DeathEffect", DeathEffect);
}

void SoldierBase::Awake()
{
    mTrans = &GetTransform();
    mAnimator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
    engine::ComponentList<SoldierBase>::Of(*this).Join(*this);
    AwakeInit();
}

void SoldierBase::OnDestroy()
{
    engine::ComponentList<SoldierBase>::Of(*this).Leave(*this);
}

void SoldierBase::Update()
{
    const engine::ProfileScope profile(engine::ProfilePart::Units);
    Refresh();
}

void SoldierBase::OnTriggerEnter(engine::Collider& pOther)
{
    OnDamage(pOther.GetGameObject());
}

FortCamp SoldierBase::Camp() const
{
    const FortBase* master = mMasterFort.Get();
    // Without a master fort the unit counts as Empty, and Move then leaves it standing.
    return master != nullptr ? master->mCamp : FortCamp::Empty;
}

void SoldierBase::SetAnimation(std::string_view pName, bool pValue)
{
    if (mAnimator)
    {
        mAnimator->SetBool(pName, pValue);
    }
}

engine::GameObject* SoldierBase::SpawnEffect(const engine::Handle<engine::GameObject>& pEffect) const
{
    const engine::GameObject* effect = pEffect.Get();
    if (effect == nullptr)
    {
        return nullptr;
    }
    return engine::Instantiate(*effect, GetTransform().Position(), effect->GetTransform().Rotation());
}

void SoldierBase::ActiveSoldier(FortBase* pMasterFort, const std::vector<engine::Vector3>& pPath,
                                FortBase* pTargetFort)
{
    mMasterFort = pMasterFort;
    mTargetFort = pTargetFort;
    // The min keeps begin() + 1 from passing the end of an empty path. From points A, B, C, D the
    // unit stores B, C, D and heads for C first.
    mMovePath.assign(pPath.begin() + std::min<std::ptrdiff_t>(1, std::ssize(pPath)), pPath.end());
    mActive = true;
    SetAnimation("Move", true);
}

void SoldierBase::Refresh()
{
    if (mActive)
    {
        Move();
    }
}

void SoldierBase::Move()
{
    // A paused frame (time scale 0, e.g. under an interstitial) is no step of the walk: passing a point
    // or leaving the path here would save a frame that an unpaused run spends, and so shift the match.
    if (engine::Time::DeltaTime() <= 0.0f)
    {
        return;
    }
    if (Camp() == FortCamp::Empty)
    {
        return;
    }
    // Arrivals erase the front, so B, C, D becomes C, D and then D; with no goal left the walk is
    // over.
    if (mMovePath.size() < 2)
    {
        Disappear();
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    const engine::Vector3 goal = mMovePath[1];
    const float distance = glm::length(goal - position);
    if (distance <= kArrived)
    {
        // Reaching a point uses up the frame: the next leg starts with the next one.
        mMovePath.erase(mMovePath.begin());
        return;
    }
    mMoveDir = goal - position;
    // At speed 3, with a 0.02 s frame and 1.2 to go, the factor is 0.05, a step of 0.06. The upper
    // limit makes a long frame land on the goal instead of overshooting it.
    const float factor = std::clamp(MoveSpeed * engine::Time::DeltaTime() / distance, 0.0f, 1.0f);
    transform.SetPosition(position + mMoveDir * factor);
    transform.SetRotation(TurnAboutZ(mMoveDir));
}

engine::Quaternion SoldierBase::TurnAboutZ(engine::Vector3 pDirection)
{
    // Up along pDirection, as a turn about z only: the angle's cosine and sine are the direction's y and
    // -x, and the half-angle identities give the quaternion without a trigonometric call (every unit
    // does this every frame). Each branch divides by a half-angle term of at least 1/sqrt(2).
    const float length = std::sqrt(pDirection.x * pDirection.x + pDirection.y * pDirection.y);
    // Written as a negation so that a NaN length also gives the identity.
    if (!(length > 0.0f))
    {
        return engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const float cosine = pDirection.y / length;
    const float sine = -pDirection.x / length;
    if (cosine >= 0.0f)
    {
        const float w = std::sqrt((1.0f + cosine) * 0.5f);
        return engine::Quaternion(w, 0.0f, 0.0f, sine / (2.0f * w));
    }
    // z takes the sine's sign, which keeps w from being negative. Straight down gives a half turn,
    // with w at 0 and z of size 1.
    const float z = std::copysign(std::sqrt((1.0f - cosine) * 0.5f), sine);
    return engine::Quaternion(sine / (2.0f * z), 0.0f, 0.0f, z);
}

void SoldierBase::Disappear()
{
    if (GetGameObject().IsDestroyPending())
    {
        return;
    }
    mActive = false;
    SpawnEffect(DeathEffect);
    engine::Object::Destroy(&GetGameObject());
}

void SoldierBase::OnDamage(engine::GameObject& pOther)
{
    if (GetGameObject().IsDestroyPending())
    {
        return;
    }
    if (pOther.CompareTag(kUnitTag))
    {
        const SoldierBase* other = pOther.GetComponent<SoldierBase>();
        // The unit ends only itself on such a contact; the enemy is left to its own contact
        // handling.
        if (other == nullptr || other->Camp() == Camp())
        {
            return;
        }
        BattleSounds::Play(SoundType::Enemy_Die);
        Disappear();
        return;
    }
    if (pOther.CompareTag(kFortTag))
    {
        FortBase* fort = pOther.GetComponent<FortBase>();
        if (fort == nullptr || fort == mMasterFort.Get())
        {
            return;
        }
        const FortCamp camp = Camp();
        if (fort->Camp() != camp)
        {
            BattleSounds::Play(SoundType::Kick_Normal);
            Disappear();
            fort->ConsumeTroops(Damage, camp);
        }
        else if (fort == mTargetFort.Get())
        {
            // An allied fort is entered only if it is the target; at another allied fort the unit
            // walks on. One soldier adds one troop, whatever its Damage.
            BattleSounds::Play(SoundType::Kick_Door, kDoorVolume);
            fort->SupplyTroops(1);
            Disappear();
        }
    }
}

} // namespace game

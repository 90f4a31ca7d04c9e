/*
 * Multiplies units that touch a trigger by cloning them. OnTriggerEnter filters contacts by tag,
 * component and handled id, then records the unit and passes it to OnCopy. Each clone that has a
 * SoldierBase is recorded before it is activated, so its own later contact with this plate is
 * ignored.
 */
#include "battle/plates/SetBuffer.h"

#include "battle/forts/FortBase.h"
#include "battle/match/BattleEvents.h"
#include "battle/match/MatchServices.h"
#include "battle/units/SoldierBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"

#include <fmt/format.h>

#include <algorithm>

namespace game
{

void SetBuffer::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("RandomNumber", RandomNumber);
}

bool SetBuffer::HasHandled(const SoldierBase* pUnit) const
{
    // A null unit counts as not handled, so callers that go on to use the unit must test for null
    // themselves.
    return pUnit != nullptr &&
           std::find(mHandledIds.begin(), mHandledIds.end(), pUnit->InstanceId()) != mHandledIds.end();
}

void SetBuffer::Record(SoldierBase& pUnit)
{
    GetBufferSoldier.emplace_back(&pUnit);
    mHandledIds.push_back(pUnit.InstanceId());
}

void SetBuffer::OnTriggerEnter(engine::Collider& pOther)
{
    engine::GameObject& other = pOther.GetGameObject();
    if (!other.CompareTag("Charactor"))
    {
        return;
    }
    SoldierBase* unit = other.GetComponent<SoldierBase>();
    if (unit == nullptr || HasHandled(unit))
    {
        return;
    }
    // Recorded before copying, so a repeated contact of the same unit stops at the check above.
    Record(*unit);
    OnCopy(other);
}

void SetBuffer::OnCopy(engine::GameObject& pOther)
{
    SoldierBase* unit = pOther.GetComponent<SoldierBase>();
    if (unit == nullptr)
    {
        return;
    }
    const engine::Transform& transform = pOther.GetTransform();
    const engine::Vector3 position = transform.Position();
    const engine::Vector3 up = transform.Up();
    // The copies take the plate's rotation, while their offsets below follow the unit's own up
    // direction.
    const engine::Quaternion rotation = GetTransform().Rotation();
    // The unit's fort was handed the match's services: the copies go into that match's log.
    const FortBase* fort = unit->MasterFort();
    const MatchServices* services = fort != nullptr ? fort->mServices.get() : nullptr;
    if (BattleEvents* events = services != nullptr ? &services->Events() : nullptr;
        events != nullptr && events->Recording() && RandomNumber > 1)
    {
        events->Record(fmt::format("plate x{} copies a {} unit", RandomNumber, CampName(unit->Camp())));
    }
    // The copies start from the unit as it is now; a copy's activation must not see a later copy.
    const engine::Handle<SoldierBase> source(unit);
    // Counting starts at 1 because the original is one of the resulting units: a RandomNumber of 3
    // makes two copies, and 1 or less makes none.
    for (int i = 1; i < RandomNumber; ++i)
    {
        // The fort, path and target are read from the source anew for each copy, so copying stops
        // once its handle is empty.
        if (!source)
        {
            return;
        }
        const float sign = i % 2 == 1 ? -1.0f : 1.0f;
        // Copies alternate ahead and behind with growing distance: i = 1 lands at +0.3 along up, i
        // = 2 at -0.6, i = 3 at +0.9.
        const engine::Vector3 at = position - up * (static_cast<float>(i) * sign * 0.3f);
        engine::GameObject* clone = engine::Instantiate(pOther, at, rotation);
        SoldierBase* copy = clone != nullptr ? clone->GetComponent<SoldierBase>() : nullptr;
        if (copy == nullptr)
        {
            continue;
        }
        Record(*copy);
        copy->ActiveSoldier(source->mMasterFort.Get(), source->mMovePath, source->mTargetFort.Get());
        if (copy->SodierType == SoldierType::Monster)
        {
            // Only monster copies are moved under the source's parent; this comes after
            // activation.
            clone->GetTransform().SetParent(transform.Parent(), true);
        }
    }
}

} // namespace game

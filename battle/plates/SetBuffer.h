#pragma once
/// SetBuffer: a multiplier plate. Every unit that walks into it leaves it as RandomNumber units: the
/// copies join it on its road, spread along its direction of travel. Each unit and copy is multiplied at
/// most once by a given plate.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine
{
class Collider;
class GameObject;
} // namespace engine

namespace game
{

class SoldierBase;

class SetBuffer : public engine::Component
{
    ENGINE_COMPONENT(SetBuffer)
public:
    // NOLINTBEGIN(readability-identifier-naming): template field names shared with the plate assets.
    /// The multiplier; 1 or less makes no copies.
    int RandomNumber = 2;
    /// Every unit the plate has handled (entered or made), by identity; only grows.
    std::vector<engine::Handle<SoldierBase>> GetBufferSoldier;
    // NOLINTEND(readability-identifier-naming)

    /// Called by prefab loading and cloning: RandomNumber.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// A trigger contact began: the contact rule.
    void OnTriggerEnter(engine::Collider& pOther) override;
    /// Makes the RandomNumber - 1 copies of the unit on pOther.
    void OnCopy(engine::GameObject& pOther);

    /// Whether pUnit was handled by this plate.
    bool HasHandled(const SoldierBase* pUnit) const;

private:
    // Identity of every handled unit, kept beside the handles: a unit's handle reads as empty once it is
    // gone, but its id stays unique, so a lookup never confuses a new unit with a removed one.
    std::vector<std::uint64_t> mHandledIds;
    void Record(SoldierBase& pUnit);
};

} // namespace game

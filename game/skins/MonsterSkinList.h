#pragma once
/// MonsterSkinList: the home tab of monster skins. A click on an owned skin equips it, on an unlocked one
/// offers the "main_monster" rewarded video, on a locked one only previews it; every click previews the
/// clicked skin on the home model.

#include "game/skins/MonsterSkinCell.h"
#include "game/skins/SkinListBase.h"

namespace game
{

class MonsterSkinList : public SkinListBase<MonsterSkinCell>
{
    ENGINE_COMPONENT(MonsterSkinList)
public:
    /// Monster skins.
    const SkinKind& Kind() const override { return SkinKind::Monster(); }
    /// Refreshes pCell with the skin at its index and its owned, equipped, locked and selected state.
    void ConfigCell(MonsterSkinCell& pCell) override;
    /// Selects skin pIndex and equips, offers or only previews it; ignores an index out of the list.
    void OnClickCell(int pIndex) override;
};

} // namespace game

#pragma once
/// SoldierSkinList: the home tab of soldier skins, sold for CommonPrice coins or for a rewarded video
/// (see CoinSkinList).

#include "game/skins/CoinSkinList.h"
#include "game/skins/SoldierSkinCell.h"

namespace game
{

class SoldierSkinList : public CoinSkinList<SoldierSkinCell>
{
    ENGINE_COMPONENT(SoldierSkinList)
public:
    /// Soldier skins.
    const SkinKind& Kind() const override { return SkinKind::Soldier(); }
};

} // namespace game

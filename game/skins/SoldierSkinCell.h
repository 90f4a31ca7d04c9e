#pragma once
/// SoldierSkinCell: a cell of the soldier skin list (see CoinSkinCell).

#include "game/skins/CoinSkinCell.h"

namespace game
{

class SoldierSkinCell : public CoinSkinCell
{
    ENGINE_COMPONENT(SoldierSkinCell)
public:
    /// Soldier skins.
    const SkinKind& Kind() const override { return SkinKind::Soldier(); }
};

} // namespace game

#pragma once
/// FortSkinCell: a cell of the fort skin list (see CoinSkinCell).

#include "game/skins/CoinSkinCell.h"

namespace game
{

class FortSkinCell : public CoinSkinCell
{
    ENGINE_COMPONENT(FortSkinCell)
public:
    /// Fort skins.
    const SkinKind& Kind() const override { return SkinKind::Fort(); }
};

} // namespace game

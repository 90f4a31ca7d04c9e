#pragma once
/// FortSkinList: the home tab of fort skins, sold for CommonPrice coins or for a rewarded video
/// (see CoinSkinList).

#include "game/skins/CoinSkinList.h"
#include "game/skins/FortSkinCell.h"

namespace game
{

class FortSkinList : public CoinSkinList<FortSkinCell>
{
    ENGINE_COMPONENT(FortSkinList)
public:
    /// Fort skins.
    const SkinKind& Kind() const override { return SkinKind::Fort(); }
};

} // namespace game

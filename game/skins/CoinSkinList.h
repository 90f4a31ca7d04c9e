#pragma once
/// CoinSkinList<TCell>: a skin list whose skins are sold (soldiers and forts). A click on an owned skin
/// equips it; an affordable skin is selected by a first click and bought by the second; a skin the coins
/// do not reach is offered for a rewarded video at once. Every click previews the clicked skin on the
/// home model.

#include "game/skins/CoinSkinCell.h"
#include "game/skins/SkinListBase.h"

namespace game
{

/// Runs pList's ad reward for skin pSkinID: owned, equipped, previewed, and the list reloaded when alive.
void GiveSkinForAd(const SkinKind& pKind, int pSkinID, engine::Handle<engine::Component> pList);
/// The player's coins.
int PlayerCoins();
/// Spends pPrice coins on skin pSkinID of pKind (owned, equipped, saved) and refreshes the top bar.
void BuySkin(const SkinKind& pKind, int pSkinID, int pPrice);

template <class TCell> class CoinSkinList : public SkinListBase<TCell>
{
public:
    /// Coins every sold skin costs.
    static constexpr int CommonPrice = 1000; // NOLINT(readability-identifier-naming): the designers' name.

    /// Refreshes pCell with the skin at its index and its owned, equipped, affordable and selected state.
    void ConfigCell(TCell& pCell) override
    {
        this->PlaceCell(pCell);
        const int index = pCell.Index();
        if (!this->InRange(index))
        {
            return;
        }
        const int id = this->mSkinList[index];
        const SkinKind& kind = this->Kind();
        pCell.Refresh(id, kind.IsOwned(id), id == kind.Equipped(), PlayerCoins() >= CommonPrice,
                      this->mCurrentIndex == index);
    }

    /// Selects skin pIndex and equips, buys or offers it as described above; ignores an index out of the
    /// list.
    void OnClickCell(int pIndex) override
    {
        if (!this->InRange(pIndex))
        {
            return;
        }
        this->mCurrentIndex = pIndex;
        const int id = this->mSkinList[pIndex];
        const SkinKind& kind = this->Kind();
        if (kind.IsOwned(id))
        {
            kind.Equip(id);
        }
        else if (PlayerCoins() >= CommonPrice)
        {
            const TCell* cell = this->CellAt(pIndex);
            if (cell != nullptr && cell->ReadyToBuy())
            {
                BuySkin(kind, id, CommonPrice);
            }
        }
        else
        {
            GiveSkinForAd(kind, id, engine::Handle<engine::Component>(this));
        }
        kind.Preview(id);
        this->LoadData();
    }
};

} // namespace game

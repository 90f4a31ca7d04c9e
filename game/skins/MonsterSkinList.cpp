/*
 * Turns the player record into monster cells and clicks into actions. Each click stores the
 * selection, then equips or offers the skin, previews it and reloads the list so the cells show
 * the result.
 */
#include "game/skins/MonsterSkinList.h"

#include "game/skins/CoinSkinList.h"
#include "storage/PlayerData.h"

#include <algorithm>

namespace game
{

namespace
{

bool IsUnlocked(int pSkinID)
{
    const std::vector<int>& unlocked = PlayerData::Instance().UnlockedMonsterSkins();
    return std::find(unlocked.begin(), unlocked.end(), pSkinID) != unlocked.end();
}

} // namespace

void MonsterSkinList::ConfigCell(MonsterSkinCell& pCell)
{
    PlaceCell(pCell);
    const int index = pCell.Index();
    if (!InRange(index))
    {
        // The cell is already placed and wired here, but keeps its earlier content.
        return;
    }
    const int id = mSkinList[index];
    const SkinKind& kind = Kind();
    // An owned skin may be passed as locked when its id is not among the unlocked ones; the cell
    // ignores the lock for owned skins.
    pCell.Refresh(id, kind.IsOwned(id), id == kind.Equipped(), !IsUnlocked(id), mCurrentIndex == index);
}

void MonsterSkinList::OnClickCell(int pIndex)
{
    if (!InRange(pIndex))
    {
        return;
    }
    // Set before the reload below, because ConfigCell compares it with each cell's index to mark
    // the selection.
    mCurrentIndex = pIndex;
    const int id = mSkinList[pIndex];
    const SkinKind& kind = Kind();
    if (kind.IsOwned(id))
    {
        kind.Equip(id);
    }
    else if (IsUnlocked(id))
    {
        // The state is read from the record rather than the cell: the cell may not have been made yet.
        GiveSkinForAd(kind, id, engine::Handle<engine::Component>(this));
    }
    kind.Preview(id);
    LoadData();
}

} // namespace game

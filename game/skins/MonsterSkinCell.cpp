/*
 * Draws one monster skin cell from the state its list hands over and passes clicks back by index.
 * The list sets DelClick and calls Refresh; the cell looks up only the icon, its tint and whether
 * the monster tab is shown.
 */
#include "game/skins/MonsterSkinCell.h"

#include "engine/resources/FieldVisitor.h"
#include "game/skins/CoinSkinCell.h"
#include "game/skins/SkinKind.h"

namespace game
{

using namespace engine;

void MonsterSkinCell::Visit(FieldVisitor& pVisitor)
{
    UIListCell::Visit(pVisitor);
    pVisitor.Field("mBtnClick", mBtnClick);
    pVisitor.Field("mImgIcon", mImgIcon);
    pVisitor.Field("mGobOwned", mGobOwned);
    pVisitor.Field("mGobUnachieved", mGobUnachieved);
    pVisitor.Field("mGobUnequipped", mGobUnequipped);
    pVisitor.Field("mGobEquipped", mGobEquipped);
    pVisitor.Field("mGobLocked", mGobLocked);
    pVisitor.Field("mGobAdTag", mGobAdTag);
}

void MonsterSkinCell::Awake()
{
    if (Button* button = mBtnClick.Get())
    {
        // The listener holds a handle rather than this, so a click that arrives after the cell is
        // gone finds null and does nothing. DelClick is read at click time, so the list may set it
        // after Awake.
        const Handle<MonsterSkinCell> self(this);
        button->mOnClick.AddListener(
            [self]
            {
                MonsterSkinCell* cell = self.Get();
                if (cell != nullptr && cell->DelClick)
                {
                    cell->DelClick(cell->Index());
                }
            });
    }
}

void MonsterSkinCell::Refresh(int pSkinID, bool pOwned, bool pEquipped, bool pLocked, bool pIsSelected)
{
    mSkinID = pSkinID;
    mOwned = pOwned;
    mEquipped = pEquipped;
    mLocked = pLocked;
    mIsSelected = pIsSelected;
    const SkinKind& kind = SkinKind::Monster();
    if (Image* icon = mImgIcon.Get())
    {
        icon->mSprite = kind.IconPath(pSkinID);
        icon->mColor = kind.IconTint(pSkinID);
    }
    ShowGob(mGobOwned, pOwned);
    ShowGob(mGobUnachieved, !pOwned);
    if (pOwned)
    {
        ShowGob(mGobUnequipped, !pEquipped);
        ShowGob(mGobEquipped, pEquipped);
        // The lock and the ad tag sit inside the unachieved group, which is hidden by now, so
        // their state does not matter and no ad-shown event goes out.
        return;
    }
    ShowGob(mGobLocked, pLocked);
    ShowGob(mGobAdTag, !pLocked);
    // Cells can be refreshed while another tab is in front; the tab check keeps those refreshes
    // from counting as a shown ad.
    if (!pLocked && kind.IsTabShown())
    {
        kind.LogAdShown();
    }
}

} // namespace game

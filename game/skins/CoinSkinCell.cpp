/*
 * Draws one skin of a list and reports clicks on it by index. Refresh keeps the state it is given,
 * then shows either the owned side, equipped or not, or the buy side with one of its three tags.
 * The icon, its tint and the ad logging come from Kind(), so the cell itself holds no rules of a
 * particular skin type.
 */
#include "game/skins/CoinSkinCell.h"

#include "engine/resources/FieldVisitor.h"

namespace game
{

using namespace engine;

void ShowGob(const Handle<GameObject>& pObject, bool pShow)
{
    if (GameObject* object = pObject.Get())
    {
        object->SetActive(pShow);
    }
}

void CoinSkinCell::Visit(FieldVisitor& pVisitor)
{
    UIListCell::Visit(pVisitor);
    pVisitor.Field("mBtnClick", mBtnClick);
    pVisitor.Field("mImgIcon", mImgIcon);
    pVisitor.Field("mGobOwned", mGobOwned);
    pVisitor.Field("mGobBuy", mGobBuy);
    pVisitor.Field("mGobUnequipped", mGobUnequipped);
    pVisitor.Field("mGobEquipped", mGobEquipped);
    pVisitor.Field("mGobPriceTag", mGobPriceTag);
    pVisitor.Field("mGobCoinBuyTag", mGobCoinBuyTag);
    pVisitor.Field("mGobAdTag", mGobAdTag);
}

void CoinSkinCell::Awake()
{
    if (Button* button = mBtnClick.Get())
    {
        const Handle<CoinSkinCell> self(this);
        button->mOnClick.AddListener(
            [self]
            {
                // DelClick and the index are read at click time, so a listener set after Awake is
                // still called, with the index the cell has then.
                CoinSkinCell* cell = self.Get();
                if (cell != nullptr && cell->DelClick)
                {
                    cell->DelClick(cell->Index());
                }
            });
    }
}

void CoinSkinCell::Refresh(int pSkinID, bool pOwned, bool pEquipped, bool pEnoughCoin, bool pIsSelected)
{
    mSkinID = pSkinID;
    mOwned = pOwned;
    mEquipped = pEquipped;
    mEnoughCoin = pEnoughCoin;
    mIsSelected = pIsSelected;
    if (Image* icon = mImgIcon.Get())
    {
        icon->mSprite = Kind().IconPath(pSkinID);
        icon->mColor = Kind().IconTint(pSkinID);
    }
    ShowGob(mGobOwned, pOwned);
    ShowGob(mGobBuy, !pOwned);
    if (pOwned)
    {
        ShowGob(mGobUnequipped, !pEquipped);
        ShowGob(mGobEquipped, pEquipped);
        return;
    }
    // Exactly one tag shows: enough coins gives the price tag, or the coin-buy tag once selected,
    // and too few gives the ad tag whether selected or not.
    ShowGob(mGobPriceTag, pEnoughCoin && !pIsSelected);
    ShowGob(mGobCoinBuyTag, pEnoughCoin && pIsSelected);
    ShowGob(mGobAdTag, !pEnoughCoin);
    // An offer on a tab that is not shown is not counted as seen; on a shown tab each refresh with
    // too few coins logs again.
    if (!pEnoughCoin && Kind().IsTabShown())
    {
        Kind().LogAdShown();
    }
}

} // namespace game

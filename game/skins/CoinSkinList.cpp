/*
 * Does the coin lists' work that touches the player record, the top bar and the rewarded video, so
 * the list template in the header needs none of those includes. The monster list uses the ad
 * reward too.
 */
#include "game/skins/CoinSkinList.h"

#include "game/panels/PanelTopBar.h"
#include "publisher/RavloSDKManager.h"
#include "storage/PlayerData.h"
#include "ui/IListView.h"

#include <string>
#include <utility>

namespace game
{

int PlayerCoins()
{
    return PlayerData::Instance().Coin();
}

void BuySkin(const SkinKind& pKind, int pSkinID, int pPrice)
{
    PlayerData::Instance().BuyWith(pPrice, [&pKind, pSkinID] { pKind.GetNew(pSkinID); });
    RefreshTopBarCoin();
}

void GiveSkinForAd(const SkinKind& pKind, int pSkinID, engine::Handle<engine::Component> pList)
{
    const SkinKind* kind = &pKind; // the kinds are constants for the whole run
    RavloSDKManager::Instance().PlayRewardAd(std::string(pKind.mPlacement),
                                             [kind, pSkinID, list = std::move(pList)]
                                             {
                                                 // Comes before the reload, so the cells read the
                                                 // skin as owned and equipped. It does not depend on
                                                 // the list: if that is gone when the video pays out,
                                                 // only the reload is dropped.
                                                 kind->GetNew(pSkinID);
                                                 kind->Preview(pSkinID);
                                                 if (auto* view = dynamic_cast<IListView*>(list.Get()))
                                                 {
                                                     view->LoadData();
                                                 }
                                             });
}

} // namespace game

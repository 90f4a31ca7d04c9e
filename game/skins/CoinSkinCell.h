#pragma once
/// CoinSkinCell: one cell of a skin list whose skins are sold for coins (soldiers and forts). It shows the
/// icon and which of its groups and tags fit the skin's state; the concrete cells name their kind.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Image.h"
#include "game/skins/SkinKind.h"
#include "ui/UIListCell.h"

#include <cstdint>
#include <functional>

namespace game
{

class CoinSkinCell : public UIListCell
{
    ENGINE_COMPONENT(CoinSkinCell)
public:
    /// Called by prefab loading and cloning; lists the button, the icon and the groups and tags.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once, when the cell first becomes active: the cell's button runs DelClick with the index.
    void Awake() override;

    /// The kind of skin the cell shows.
    virtual const SkinKind& Kind() const = 0;

    /// Shows skin pSkinID: the owned group with its equipped sign, or the buy group with the price tag
    /// (affordable, not selected), the buy tag (affordable, selected) or the ad tag (too few coins; its
    /// ad-shown event goes out while the kind's tab is shown).
    void Refresh(int pSkinID, bool pOwned, bool pEquipped, bool pEnoughCoin, bool pIsSelected);
    /// Whether the next click buys: not owned, affordable and already selected at the last refresh.
    bool ReadyToBuy() const { return !mOwned && mEnoughCoin && mIsSelected; }

    /// The list's click handler, given the cell index.
    std::function<void(int)> DelClick;

    /// The whole cell.
    engine::Handle<engine::Button> mBtnClick;
    /// The skin's icon.
    engine::Handle<engine::Image> mImgIcon;
    /// Shown for owned skins.
    engine::Handle<engine::GameObject> mGobOwned;
    /// Shown for skins not owned.
    engine::Handle<engine::GameObject> mGobBuy;
    /// Inside the owned group: the skin is not equipped.
    engine::Handle<engine::GameObject> mGobUnequipped;
    /// Inside the owned group: the skin is equipped.
    engine::Handle<engine::GameObject> mGobEquipped;
    /// The price, while affordable and not selected.
    engine::Handle<engine::GameObject> mGobPriceTag;
    /// Buy with coins, while affordable and selected.
    engine::Handle<engine::GameObject> mGobCoinBuyTag;
    /// Watch an ad, while not affordable.
    engine::Handle<engine::GameObject> mGobAdTag;

    /// Skin shown.
    std::int32_t mSkinID = -1;
    /// State of the last refresh.
    bool mOwned = false;
    bool mEquipped = false;
    bool mEnoughCoin = false;
    bool mIsSelected = false;
};

/// Activates or deactivates pObject; nothing when it is not set.
void ShowGob(const engine::Handle<engine::GameObject>& pObject, bool pShow);

} // namespace game

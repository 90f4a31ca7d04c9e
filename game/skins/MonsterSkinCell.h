#pragma once
/// MonsterSkinCell: one cell of the monster skin list. Monster skins are never sold: a skin not owned is
/// locked until its progress reaches 100 %, then obtained for a rewarded video.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Image.h"
#include "ui/UIListCell.h"

#include <cstdint>
#include <functional>

namespace game
{

class MonsterSkinCell : public UIListCell
{
    ENGINE_COMPONENT(MonsterSkinCell)
public:
    /// Called by prefab loading and cloning; lists the button, the icon and the groups and signs.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once, when the cell first becomes active: the cell's button runs DelClick with the index.
    void Awake() override;

    /// Shows skin pSkinID: the owned group with its equipped sign, or the unachieved group with the lock
    /// (locked) or the ad tag (unlocked; its ad-shown event goes out while the monster tab is shown).
    void Refresh(int pSkinID, bool pOwned, bool pEquipped, bool pLocked, bool pIsSelected);
    /// Whether a click offers the ad: not owned and unlocked.
    bool Achievable() const { return !mOwned && !mLocked; }

    /// The list's click handler, given the cell index.
    std::function<void(int)> DelClick;

    /// The whole cell.
    engine::Handle<engine::Button> mBtnClick;
    /// The skin's icon.
    engine::Handle<engine::Image> mImgIcon;
    /// Shown for owned skins.
    engine::Handle<engine::GameObject> mGobOwned;
    /// Shown for skins not owned.
    engine::Handle<engine::GameObject> mGobUnachieved;
    /// Inside the owned group: the skin is not equipped.
    engine::Handle<engine::GameObject> mGobUnequipped;
    /// Inside the owned group: the skin is equipped.
    engine::Handle<engine::GameObject> mGobEquipped;
    /// Inside the unachieved group: not unlocked yet.
    engine::Handle<engine::GameObject> mGobLocked;
    /// Inside the unachieved group: unlocked, obtained for an ad.
    engine::Handle<engine::GameObject> mGobAdTag;

    /// Skin shown.
    std::int32_t mSkinID = -1;
    /// State of the last refresh.
    bool mOwned = false;
    bool mEquipped = false;
    bool mLocked = false;
    bool mIsSelected = false;
};

} // namespace game

#pragma once
/// PanelMain: the home screen's panel: the level caption and map name, the current and next map icons,
/// the level dots of the current map, the three skin tabs (soldier, fort, monster) and the play button.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "game/home/LevelSpot.h"
#include "game/skins/FortSkinList.h"
#include "game/skins/MonsterSkinList.h"
#include "game/skins/SoldierSkinList.h"
#include "ui/BasePanel.h"
#include "ui/IListView.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace game
{

class PanelMain : public BasePanel
{
    ENGINE_COMPONENT(PanelMain)
public:
    /// Called by prefab loading and cloning; lists the texts, icons, buttons, containers, signs and lists.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// When the panel first becomes active: collects the dots and the tab buttons; tab button i runs
    /// OnClickSkinBtn(i) and the play button DelPlay.
    void Awake() override;
    /// Shows the level, gives the three lists their catalogues and shows the soldier tab.
    void OnOpen() override;

    /// Shown tab: 0 soldier, 1 fort, 2 monster; -1 before the first choice.
    int CurListIndex() const { return mCurListIndex; }
    /// Shows tab pIndex: its list loaded, the others hidden with their selection cleared (which puts the
    /// equipped skins back on the home models), and its select sign alone shown.
    void OnClickSkinBtn(int pIndex);
    /// Shows the level again and reloads the shown list.
    void Refresh();
    /// The list of tab pIndex (0 soldier, 1 fort, 2 monster), or null.
    IListView* SkinList(int pIndex) const;

    /// Run by the play button; the home controller points it at StartGame.
    std::function<void()> DelPlay;

    /// Level caption, "Level N".
    engine::Handle<engine::Text> mTxtLevel;
    /// Name of the current map.
    engine::Handle<engine::Text> mTxtName;
    /// Icon of the current map.
    engine::Handle<engine::Image> mImgCurMapIcon;
    /// Icon of the next map.
    engine::Handle<engine::Image> mImgNextMapIcon;
    /// Starts the level.
    engine::Handle<engine::Button> mBtnPlay;
    /// Parent of the LevelSpot dots, in order.
    engine::Handle<engine::Transform> mCtnSpots;
    /// Parent of the tab buttons, in order soldier, fort, monster.
    engine::Handle<engine::Transform> mCtnSkinBtns;
    /// One "selected" sign per tab.
    std::vector<engine::Handle<engine::GameObject>> mGobSelectSigns;
    /// The soldier tab's list.
    engine::Handle<SoldierSkinList> mListSoldier;
    /// The fort tab's list.
    engine::Handle<FortSkinList> mListFort;
    /// The monster tab's list.
    engine::Handle<MonsterSkinList> mListMonster;
    /// The dots under mCtnSpots.
    std::vector<engine::Handle<LevelSpot>> mLevelSpots;
    /// The buttons under mCtnSkinBtns.
    std::vector<engine::Handle<engine::Button>> mBtnSkins;
    /// The soldier, fort and monster lists, in this order (set on open).
    std::vector<engine::Handle<engine::Component>> mSkinLists;

private:
    /// The level caption, the map name and icons, and the dots.
    void ShowLevel();

    std::int32_t mCurListIndex = -1;
};

} // namespace game

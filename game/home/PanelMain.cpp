/*
 * Drives the home screen's level display and its three skin tabs. Awake collects the dots and tab
 * buttons from their containers and wires the clicks; OnOpen then draws the level, gives the lists
 * their catalogues and selects the first tab. One index ties a tab together: the same number picks
 * the button, the entry in mSkinLists and the select sign. Both a tab click and Refresh reach a
 * list through SkinList, and mCurListIndex remembers which one is shown.
 */
#include "game/home/PanelMain.h"

#include "engine/resources/FieldVisitor.h"
#include "game/flow/GameManager.h"
#include "storage/Const.h"
#include "storage/GameConfig.h"
#include "storage/LanguageConfig.h"
#include "storage/PlayerData.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <string>

namespace game
{

using namespace engine;

namespace
{

/// Levels on one map.
constexpr int kLevelsPerMap = 5;

/// Tint of the map icons, by map theme (forest, ice age, desert); other ids stay white.
constexpr std::array<Color, 3> kMapIconColors{
    Color{0.482f, 0.776f, 0.494f, 1.0f},
    Color{0.867f, 0.937f, 0.980f, 1.0f},
    Color{0.949f, 0.831f, 0.549f, 1.0f},
};

void SetMapIcon(const Handle<Image>& pImage, int pMapID)
{
    if (Image* icon = pImage.Get())
    {
        icon->mSprite = fmt::format(fmt::runtime(Const::Path::MapIcon), Const::TwoDigits(pMapID));
        // Only ids 0 to 2 have a tint, so id 2 takes the third colour and id 3 falls to white. The
        // range is checked before the id is used as an index.
        const bool themed = pMapID >= 0 && static_cast<std::size_t>(pMapID) < kMapIconColors.size();
        icon->mColor = themed ? kMapIconColors[static_cast<std::size_t>(pMapID)] : Color::White();
    }
}

} // namespace

void PanelMain::Visit(FieldVisitor& pVisitor)
{
    BasePanel::Visit(pVisitor);
    pVisitor.Field("mTxtLevel", mTxtLevel);
    pVisitor.Field("mTxtName", mTxtName);
    pVisitor.Field("mImgCurMapIcon", mImgCurMapIcon);
    pVisitor.Field("mImgNextMapIcon", mImgNextMapIcon);
    pVisitor.Field("mBtnPlay", mBtnPlay);
    pVisitor.Field("mCtnSpots", mCtnSpots);
    pVisitor.Field("mCtnSkinBtns", mCtnSkinBtns);
    pVisitor.Field("mGobSelectSigns", mGobSelectSigns);
    pVisitor.Field("mListSoldier", mListSoldier);
    pVisitor.Field("mListFort", mListFort);
    pVisitor.Field("mListMonster", mListMonster);
}

void PanelMain::Awake()
{
    // Cleared before filling, so the list holds just the children found now. Child order matters:
    // the position in the list is the dot's place on the map.
    mLevelSpots.clear();
    if (Transform* spots = mCtnSpots.Get())
    {
        for (LevelSpot* spot : UIManager::GetChildList<LevelSpot>(*spots))
        {
            mLevelSpots.emplace_back(spot);
        }
    }
    mBtnSkins.clear();
    if (Transform* tabs = mCtnSkinBtns.Get())
    {
        for (Button* button : UIManager::GetChildList<Button>(*tabs))
        {
            mBtnSkins.emplace_back(button);
        }
    }
    const Handle<PanelMain> self(this);
    for (std::size_t i = 0; i < mBtnSkins.size(); ++i)
    {
        if (Button* button = mBtnSkins[i].Get())
        {
            // The index is copied into each listener, since the loop variable is gone by the time
            // of a click. The handle turns a late click into a no-op.
            button->mOnClick.AddListener(
                [self, index = static_cast<int>(i)]
                {
                    if (PanelMain* panel = self.Get())
                    {
                        panel->OnClickSkinBtn(index);
                    }
                });
        }
    }
    if (Button* play = mBtnPlay.Get())
    {
        play->mOnClick.AddListener(
            [self]
            {
                PanelMain* panel = self.Get();
                // An empty std::function throws when called, so a press before the home controller
                // has set DelPlay is dropped here.
                if (panel != nullptr && panel->DelPlay)
                {
                    panel->DelPlay();
                }
            });
    }
}

void PanelMain::OnOpen()
{
    ShowLevel();
    const GameConfig& config = GameConfig::Instance();
    if (SoldierSkinList* list = mListSoldier.Get())
    {
        list->Init(config.AllSoldierSkin);
    }
    if (FortSkinList* list = mListFort.Get())
    {
        list->Init(config.AllFortSkin);
    }
    if (MonsterSkinList* list = mListMonster.Get())
    {
        list->Init(config.AllMonsterSkin);
    }
    // A missing list still takes its slot as an empty handle, so the fort stays at 1 and the
    // monster at 2. This must be filled before the tab is chosen below, which walks it.
    mSkinLists = {Handle<Component>(mListSoldier.Get()), Handle<Component>(mListFort.Get()),
                  Handle<Component>(mListMonster.Get())};
    OnClickSkinBtn(0);
}

IListView* PanelMain::SkinList(int pIndex) const
{
    if (pIndex < 0 || static_cast<std::size_t>(pIndex) >= mSkinLists.size())
    {
        return nullptr;
    }
    // The entries are stored as components, so the list interface is recovered by a cast at run
    // time. An empty handle gives null here too, and callers have to check for it.
    return dynamic_cast<IListView*>(mSkinLists[static_cast<std::size_t>(pIndex)].Get());
}

void PanelMain::OnClickSkinBtn(int pIndex)
{
    // Set first: only the cells of the shown tab send their ad-shown events while the lists load.
    mCurListIndex = pIndex;
    // Walks every list, not just the old and new ones, so the result does not depend on which tab
    // was open. An index that matches no tab hides them all.
    for (std::size_t i = 0; i < mSkinLists.size(); ++i)
    {
        IListView* list = SkinList(static_cast<int>(i));
        if (list == nullptr)
        {
            continue;
        }
        const bool shown = static_cast<int>(i) == pIndex;
        list->Show(shown);
        if (shown)
        {
            list->LoadData();
        }
        else
        {
            list->ClearSelection();
        }
    }
    for (std::size_t i = 0; i < mGobSelectSigns.size(); ++i)
    {
        if (GameObject* sign = mGobSelectSigns[i].Get())
        {
            sign->SetActive(static_cast<int>(i) == pIndex);
        }
    }
}

void PanelMain::Refresh()
{
    ShowLevel();
    // Hidden lists are left alone because choosing their tab loads them anyway. Before the first
    // choice the index is -1, SkinList returns null and only the level is redrawn.
    if (IListView* list = SkinList(mCurListIndex))
    {
        list->LoadData();
    }
}

void PanelMain::ShowLevel()
{
    const GameManager& manager = GameManager::Instance();
    const int level = PlayerData::Instance().CurrentLevel();
    if (Text* caption = mTxtLevel.Get())
    {
        caption->mText = LanguageConfig::Instance().GetText("Level") + " " + std::to_string(level);
    }
    if (Text* name = mTxtName.Get())
    {
        name->mText = manager.CurrentMapName();
    }
    // Levels count from 1 and dots from 0: level 5 gives spot 4, the last dot, and level 6 wraps
    // to spot 0 on the next map.
    const int spot = (level - 1) % kLevelsPerMap;
    for (std::size_t i = 0; i < mLevelSpots.size(); ++i)
    {
        if (LevelSpot* dot = mLevelSpots[i].Get())
        {
            const int index = static_cast<int>(i);
            // For level 8 the spot is 2: dots 0 and 1 get (false, true), dot 2 gets (true, true),
            // and dots 3 and 4 get (false, false).
            dot->InitSpot(spot == index, spot >= index);
        }
    }
    SetMapIcon(mImgCurMapIcon, manager.CurrentMapID());
    SetMapIcon(mImgNextMapIcon, manager.NextMapID());
}

} // namespace game

// The home screen: models of the saved skins, the level caption, map name and icons, the level dots, the
// tabs, the play button and the settings button.

#include "engine/resources/ComponentRegistry.h"
#include "game/flow/GameManager.h"
#include "game/home/LevelSpot.h"
#include "game/panels/PanelTopBar.h"
#include "game/settings/PanelSettings.h"
#include "storage/GameConfig.h"
#include "storage/LanguageConfig.h"
#include "tests/game/HomeTestEngine.h"
#include "tests/testing/PlayerRecordSeed.h"

#include <string>

using namespace engine;
using namespace game;

namespace
{

// Each test seeds or sets what it needs, calls LoadHome, and then reads the widgets and models the
// home scene built from the player record and GameConfig. The order matters: skins, level and map
// count must be in place before the scene loads, because its controller builds from them as it
// starts. Later changes go through the panel's or controller's own refresh calls or through
// clicks, followed where needed by stepped frames, so the tests cover both the first build and the
// update.
class HomeScreenTest : public home_testing::HomeTestEngine
{
};

TEST_F(HomeScreenTest, TheModelsShowTheSavedSkinsAndTheCurrentMap)
{
    // Three different ids, none of them 1, so a model built from the wrong field or from skin 1
    // would not match.
    testing_support::SeedPlayerRecord({{"CurSoldierSkin", 3}, {"CurFortSkin", 2}, {"CurMonsterSkin", 4}});
    LoadHome(7);
    MainLogic& logic = Logic();
    EXPECT_EQ(GameManager::Instance().CurrentMain(), &logic);
    EXPECT_EQ(GameManager::Instance().CurrentGame(), nullptr);
    ASSERT_TRUE(logic.mSoldier);
    ASSERT_TRUE(logic.mFort);
    ASSERT_TRUE(logic.mMonster);
    ASSERT_TRUE(logic.mMap);
    EXPECT_TRUE(LooksLike(&logic.mSoldier->GetGameObject(), SoldierPath(3)));
    // LooksLike compares only mesh colours. If skins 1 and 3 shared theirs, the check above would
    // pass for the wrong model.
    EXPECT_FALSE(LooksLike(&logic.mSoldier->GetGameObject(), SoldierPath(1))) << "skins look different";
    EXPECT_TRUE(LooksLike(&logic.mFort->GetGameObject(), FortPath(2)));
    EXPECT_EQ(logic.mFort->mCurrentLevel, 3) << "the home fort stands at its top level";
    EXPECT_TRUE(LooksLike(logic.mMonster.Get(), MonsterPath(4)));
    EXPECT_TRUE(LooksLike(logic.mMap.Get(), "Prefabs/MapDisplay/Map01")) << "level 7 plays on map 1";
    EXPECT_EQ(logic.mFort->GetTransform().Parent(), logic.mCtn_Fort.Get());
    EXPECT_EQ(logic.mMap->GetTransform().Parent(), logic.mCtn_Map.Get());

    // A rebuild replaces the model: one model per container.
    logic.RefreshFort(5);
    // The child count is read only after a frame has run, when just the new model may be left in
    // the container.
    StepFrames(1);
    EXPECT_TRUE(LooksLike(&logic.mFort->GetGameObject(), FortPath(5)));
    EXPECT_EQ(logic.mCtn_Fort->ChildCount(), 1);
    logic.RefreshMap(2);
    StepFrames(1);
    EXPECT_TRUE(LooksLike(logic.mMap.Get(), "Prefabs/MapDisplay/Map02"));
    EXPECT_EQ(logic.mCtn_Map->ChildCount(), 1);
}

TEST_F(HomeScreenTest, TheLevelShowsItsDotsMapNameAndIcons)
{
    // Dots and map both follow from the level, five levels to a map. The dot is (level - 1) % 5
    // and the map (level - 1) / 5, wrapped at three maps: level 7 gives dot 1 on map 1, and level
    // 16 gives 15 / 5 = 3, which wraps to map 0.
    struct Case
    {
        int mLevel;
        int mCurrentDot;
        int mMap;
        // The map after mMap, wrapped the same way: map 2 at level 15 is followed by map 0.
        int mNextMap;
    };
    const Case cases[] = {{1, 0, 0, 1}, {5, 4, 0, 1},  {6, 0, 1, 2},
                          {7, 1, 1, 2}, {15, 4, 2, 0}, {16, 0, 0, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mLevel);
        // Set before the load, since the wrap of levels 15 and 16 depends on it.
        GameConfig::Instance().TotalMap = 3;
        LoadHome(c.mLevel);
        PanelMain& panel = *Main();
        EXPECT_EQ(panel.mTxtLevel->mText,
                  LanguageConfig::Instance().GetText("Level") + " " + std::to_string(c.mLevel));
        EXPECT_EQ(panel.mTxtName->mText, GameManager::MapName(c.mMap));
        // The comparison above would also hold if both names were empty.
        EXPECT_FALSE(panel.mTxtName->mText.empty());
        EXPECT_EQ(panel.mImgCurMapIcon->mSprite,
                  "UIs/UISprites/Icons/MapIcons/Map0" + std::to_string(c.mMap));
        EXPECT_EQ(panel.mImgNextMapIcon->mSprite,
                  "UIs/UISprites/Icons/MapIcons/Map0" + std::to_string(c.mNextMap));
        // Stops the test here on a wrong count, because the loop below indexes five dots.
        ASSERT_EQ(panel.mLevelSpots.size(), 5u);
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(i);
            LevelSpot* dot = panel.mLevelSpots[static_cast<std::size_t>(i)].Get();
            ASSERT_NE(dot, nullptr);
            EXPECT_EQ(dot->mGoCurrentSign->ActiveSelf(), i == c.mCurrentDot);
            // The current dot counts as passed too: at level 7 dots 0 and 1 show the passed sign,
            // and only dot 1 shows the current one.
            EXPECT_EQ(dot->mGoPassedSign->ActiveSelf(), i <= c.mCurrentDot);
            EXPECT_EQ(dot->mDTCurrent.IsPlaying(), i == c.mCurrentDot) << "only the current dot pulses";
        }
    }
}

TEST_F(HomeScreenTest, OnlyTheCurrentDotPulsesAndTheOthersRestAtTheirSize)
{
    // Level 3 puts the current sign on index 2; index 1 is a passed dot that must stay still.
    LoadHome(3);
    PanelMain& panel = *Main();
    LevelSpot& current = *panel.mLevelSpots[2];
    LevelSpot& other = *panel.mLevelSpots[1];
    // Halfway through a pulse the scale is well away from its resting value of 1.
    StepSeconds(LevelSpot::kPulseSeconds * 0.5);
    EXPECT_GT(current.GetTransform().LocalScale().x, 1.01f);
    EXPECT_FLOAT_EQ(other.GetTransform().LocalScale().x, 1.0f);

    // After a level up the old current dot stops where it rests.
    PlayerData::Instance().SetLevel(4);
    // The level is now 4, so the refresh moves the current sign from index 2 to index 3.
    panel.Refresh();
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(current.GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(current.mGoCurrentSign->ActiveSelf());
    EXPECT_TRUE(current.mGoPassedSign->ActiveSelf());
    EXPECT_TRUE(panel.mLevelSpots[3]->mDTCurrent.IsPlaying());
}

TEST_F(HomeScreenTest, TheTabsShowOneListAndOneSignAtATime)
{
    LoadHome();
    PanelMain& panel = *Main();
    ASSERT_EQ(panel.mBtnSkins.size(), 3u);
    ASSERT_EQ(panel.mGobSelectSigns.size(), 3u);
    ASSERT_EQ(panel.mSkinLists.size(), 3u);
    const GameObject* lists[] = {&panel.mListSoldier->GetGameObject(), &panel.mListFort->GetGameObject(),
                                 &panel.mListMonster->GetGameObject()};
    // Checks the index, the three lists and the three signs together, so a tab left shown beside
    // the new one fails as well.
    auto expectShown = [&](int pTab)
    {
        EXPECT_EQ(panel.CurListIndex(), pTab);
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(lists[i]->ActiveSelf(), i == pTab);
            EXPECT_EQ(panel.mGobSelectSigns[static_cast<std::size_t>(i)]->ActiveSelf(), i == pTab);
        }
    };
    {
        SCOPED_TRACE("on open");
        expectShown(0);
        EXPECT_EQ(panel.mListSoldier->Cells().size(), GameConfig::Instance().AllSoldierSkin.size());
    }
    // Each click moves to a different tab, in both directions. The run ends on tab 1, so the
    // reopening below has to change the tab to get back to 0.
    for (const int tab : {2, 1, 0, 1})
    {
        SCOPED_TRACE(tab);
        Click(panel.mBtnSkins[static_cast<std::size_t>(tab)]);
        expectShown(tab);
    }
    // The fort tab is shown at this point; the monster list is hidden but still holds the cells it
    // was filled with.
    EXPECT_EQ(panel.mListFort->Cells().size(), GameConfig::Instance().AllFortSkin.size());
    EXPECT_EQ(panel.mListMonster->Cells().size(), GameConfig::Instance().AllMonsterSkin.size());

    // Opening the panel again starts at the soldier tab.
    UI().OpenUI<PanelMain>();
    expectShown(0);
}

TEST_F(HomeScreenTest, OnlyTheShownTabsCellsSendTheirAdShownEvents)
{
    StartAds();
    // The coins are set before the scene loads, because the soldier list's cells send their events
    // while the panel opens.
    LoadHome(1, 0); // no coins: every unowned soldier and fort skin offers its ad
    const int skins = static_cast<int>(GameConfig::Instance().AllSoldierSkin.size());
    EXPECT_EQ(AdShown("main_army"), skins - 1) << "every soldier skin but the owned one";
    EXPECT_EQ(AdShown("main_building"), 0) << "the hidden fort list loads without its events";
    EXPECT_EQ(AdShown("main_monster"), 0) << "no monster skin is unlocked yet";
    // Showing the fort tab is what sends its events; the count goes from 0 to one for each fort
    // skin but the owned one.
    Click(Main()->mBtnSkins[1]);
    EXPECT_EQ(AdShown("main_building"), static_cast<int>(GameConfig::Instance().AllFortSkin.size()) - 1);
    // The count is a running total, so a soldier cell that reported again during the switch would
    // raise it.
    EXPECT_EQ(AdShown("main_army"), skins - 1) << "the soldier list was cleared, not shown";
}

TEST_F(HomeScreenTest, ThePlayButtonStartsTheBattleOfTheLevel)
{
    LoadHome(4);
    Click(Main()->mBtnPlay);
    // The click only asks for the battle; the active scene is read after the next frame.
    StepFrames(1);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), GameManager::kBattleScene);
}

TEST_F(HomeScreenTest, TheSettingsButtonOpensTheSettingsPanelOnTop)
{
    LoadHome();
    PanelTopBar* bar = UI().GetUI<PanelTopBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsOpened());
    ASSERT_TRUE(bar->mBtnSettings);
    EXPECT_TRUE(bar->mBtnSettings->GetGameObject().ActiveSelf()) << "shown at home";

    Click(bar->mBtnSettings);
    auto* settings = UI().GetUI<game::PanelSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsOpened());
    // The last entry of the opened panels is the one on top. The cast gives both sides the same
    // pointer type.
    EXPECT_EQ(UI().OpenedPanels().back(), static_cast<BasePanel*>(settings));
    // LoadHome has already checked that the log held no errors, so one found here comes from the
    // steps after it.
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

} // namespace

// The back key (Esc) on the shipped scenes: in a running match it asks whether to leave and freezes the
// match meanwhile; a second press stays; result panels and the home screen keep their panels unless a
// panel says the back key may close it.

#include "tests/game/MatchTestEngine.h"

#include "game/back/BackKey.h"
#include "game/home/PanelMain.h"
#include "game/panels/PanelLeave.h"
#include "publisher/RavloSDKManager.h"
#include "publisher/backends/LocalAdNetwork.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace
{

using BackKeyTest = match_testing::MatchTestEngine;

BackKey& Key()
{
    BackKey* key = Engine::Get().FindObjectOfType<BackKey>();
    EXPECT_NE(key, nullptr) << "the scene's UI root has the back key";
    return *key;
}

TEST_F(BackKeyTest, InAMatchTheKeyAsksToLeaveAndFreezesTheMatchUntilThePlayerStays)
{
    // Esc in frame 120 and again in frame 300, as a keyboard would send it.
    UseInput(ScriptedInput()
                 .KeyDown(120, KeyCode::Escape)
                 .KeyUp(121, KeyCode::Escape)
                 .KeyDown(300, KeyCode::Escape));
    Register();
    GameLogic& logic = StartMatch(4);
    ASSERT_TRUE(logic.mGamePanel);
    StepFrames(120 - 1);
    PanelLeave* leave = UI().GetUI<PanelLeave>();
    ASSERT_NE(leave, nullptr);
    EXPECT_TRUE(leave->IsOpened());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    const std::int32_t seconds = logic.mGamePanel->mTotalSeconds;
    StepFrames(150);
    EXPECT_EQ(logic.mGamePanel->mTotalSeconds, seconds) << "the countdown stands while the question is open";
    StepFrames(30);
    EXPECT_FALSE(leave->IsOpened()) << "a second press stays in the match";
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    StepSeconds(2.0);
    EXPECT_LT(logic.mGamePanel->mTotalSeconds, seconds);
}

TEST_F(BackKeyTest, LeavingGoesHomeWithoutAResultAndUnfrozen)
{
    StartProgram();
    StartMatch(2);
    Key().Press();
    PanelLeave* leave = UI().GetUI<PanelLeave>();
    ASSERT_TRUE(leave->IsOpened());
    leave->OnClickLeave();
    StepFrames(2);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), GameManager::kHomeScene);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Events("stage_failure") + Events("stage_success") + Events("stage_time"), 0);
    EXPECT_EQ(PlayerData::Instance().CurrentLevel(), 2);

    // "Stay" from the button does what a second press does.
    StartMatch(2);
    Key().Press();
    UI().GetUI<PanelLeave>()->OnClickStay();
    EXPECT_FALSE(UI().GetUI<PanelLeave>()->IsOpened());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(BackKeyTest, WhileTheAdFacadeShowsAnAdTheKeyDoesNothing)
{
    LocalAdNetwork::Instance().ForceFill(true);
    StartProgram();
    GameLogic& logic = StartMatch(2);
    RavloSDKManager& ads = RavloSDKManager::Instance();
    ASSERT_FALSE(ads.IsShowingAd());
    logic.PlayInGameInterstitial();
    StepFrames(2);
    ASSERT_TRUE(ads.IsShowingAd()) << "the in-game interstitial is on screen";
    Key().Press();
    EXPECT_FALSE(UI().GetUI<PanelLeave>()->IsOpened()) << "the ad keeps the key";

    // The network behind the facade closes the ad; the match runs again and the key asks to leave.
    LocalAdNetwork::Instance().Close();
    StepFrames(3);
    ASSERT_FALSE(ads.IsShowingAd());
    ASSERT_EQ(Time::TimeScale(), 1.0f);
    Key().Press();
    EXPECT_TRUE(UI().GetUI<PanelLeave>()->IsOpened());
}

TEST_F(BackKeyTest, ResultPanelsAndTheHomeScreenStayUnlessAPanelAllowsIt)
{
    StartProgram();
    GameLogic& logic = StartMatch(1);
    logic.OnWinnerOut(FortCamp::Blue);
    Key().Press();
    EXPECT_TRUE(UI().GetUI<PanelWin>()->IsOpened()) << "the win panel leads on only through its buttons";
    EXPECT_FALSE(UI().GetUI<PanelLeave>()->IsOpened()) << "an ended match is not left by the back key";

    GameManager::Instance().LoadMain();
    StepFrames(2);
    ASSERT_EQ(GetEngine().ActiveSceneIndex(), GameManager::kHomeScene);
    PanelMain* main = UI().GetUI<PanelMain>();
    ASSERT_NE(main, nullptr);
    UI().OpenUI<PanelMain>();
    Key().Press();
    EXPECT_TRUE(main->IsOpened()) << "the home screen is not closed";
    main->mCloseOnBack = true;
    Key().Press();
    EXPECT_FALSE(main->IsOpened()) << "a panel that allows it is closed";
}

} // namespace

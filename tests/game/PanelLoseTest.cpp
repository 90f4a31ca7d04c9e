// The lose panel: retry plays the same level after the stage-end interstitial, home goes home.

#include "game/panels/PanelLose.h"
#include "storage/PlayerData.h"
#include "tests/game/PanelTestEngine.h"

using namespace engine;
using namespace game;

namespace
{

class PanelLoseTest : public panel_testing::PanelTestEngine
{
};

TEST_F(PanelLoseTest, RetryLoadsTheSameLevelAgainAfterTheStageEndInterstitial)
{
    StartAds();
    // Enough time has to pass before an interstitial may show. The last test does without this and
    // gets the "time too short" log instead.
    PassInterstitialPacing();
    PlayerData::Instance().SetLevel(4);
    MarkScene();
    PanelLose& panel = Open<PanelLose>();
    Click(panel.mBtnRetry);
    StepFrames(1);
    EXPECT_EQ(AdEvents("iv_ad_show", "stage_end"), 1);
    // Retry waits for the ad: one frame after the click it is showing and the old battle is still
    // there, and the reload comes once it has ended.
    EXPECT_FALSE(BattleReloaded());
    StepSeconds(kAdLength + 1.0);
    EXPECT_TRUE(BattleReloaded());
    EXPECT_EQ(PlayerData::Instance().CurrentLevel(), 4);
}

TEST_F(PanelLoseTest, HomeLoadsTheHomeSceneThenAsksForTheHomeInterstitial)
{
    StartAds();
    PassInterstitialPacing();
    PanelLose& panel = Open<PanelLose>();
    Click(panel.mBtnHome);
    // Unlike retry, home does not wait: its scene is already active before the ad is seen a frame
    // later.
    EXPECT_EQ(Engine::Get().ActiveSceneIndex(), GameManager::kHomeScene);
    StepFrames(1);
    EXPECT_EQ(AdEvents("iv_ad_show", "home"), 1) << "the interstitial is asked for at the home placement";
    EXPECT_EQ(AdEvents("iv_ad_show", "stage_end"), 0);
}

TEST_F(PanelLoseTest, WithoutAnInterstitialRetryStillReloadsTheBattle)
{
    MarkScene();
    PanelLose& panel = Open<PanelLose>();
    Click(panel.mBtnRetry);
    // With no ad to wait for, the reload follows from the click itself.
    EXPECT_TRUE(BattleReloaded());
    EXPECT_TRUE(Logs().Contains("time too short, can't show iv"));
}

} // namespace

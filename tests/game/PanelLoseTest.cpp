// The lose panel: retry plays the same level after the stage-end interstitial, home goes home.

#include "game/panels/PanelLose.h"
#include "publisher/backends/AnalyticsEventStore.h"
#include "storage/PlayerData.h"
#include "tests/game/PanelTestEngine.h"

#include <string>

using namespace engine;
using namespace game;

namespace
{

// Clicks the lose panel's two buttons and follows the order of interstitial and scene load that
// each one sets off. Retry shows the ad first and reloads the battle when it closes, while home
// changes the scene first and asks for the ad afterwards. Tests that want an interstitial call
// StartAds and PassInterstitialPacing before the click. The results are read from recorded ad and
// analytics events, the log and the active scene.
class PanelLoseTest : public panel_testing::PanelTestEngine
{
protected:
    /// Umeng events named pName.
    static int Events(const std::string& pName)
    {
        int count = 0;
        for (const AnalyticsEvent& event : AnalyticsEventStore::Current().EventsOf("Umeng"))
        {
            // The comparison adds 1 for a match and 0 otherwise, so an event that was never sent
            // gives 0.
            count += event.mName == pName ? 1 : 0;
        }
        return count;
    }
};

TEST_F(PanelLoseTest, RetryLoadsTheSameLevelAgainAfterTheStageEndInterstitial)
{
    StartAds();
    PassInterstitialPacing();
    PlayerData::Instance().SetLevel(4);
    MarkScene();
    PanelLose& panel = Open<PanelLose>();
    Click(panel.mBtnRetry);
    StepFrames(1);
    EXPECT_EQ(AdEvents("iv_ad_show", "stage_end"), 1);
    // The old battle has to stay loaded while the ad is on screen. One second more than the ad's
    // length is then stepped, so that it has closed.
    EXPECT_FALSE(BattleReloaded());
    StepSeconds(kAdLength + 1.0);
    EXPECT_TRUE(BattleReloaded());
    EXPECT_EQ(PlayerData::Instance().CurrentLevel(), 4);
}

TEST_F(PanelLoseTest, ASecondRetryWhileTheInterstitialShowsLoadsTheBattleOnce)
{
    StartAds();
    PassInterstitialPacing();
    PanelLose& panel = Open<PanelLose>();
    // The button's handle is kept so that the same button can be clicked a second time under the
    // ad.
    const Handle<Button> retry = panel.mBtnRetry;
    Click(retry);
    StepFrames(1);
    ASSERT_EQ(AdEvents("iv_ad_show", "stage_end"), 1);
    ASSERT_TRUE(panel.IsOpened()) << "the panel stays open under the interstitial";
    Click(retry);
    EXPECT_TRUE(Logs().Contains("ToNext: the next battle is already on its way"));
    StepSeconds(kAdLength + 1.0);
    EXPECT_EQ(Events("stage_start"), 1) << "the battle is loaded once, when the interstitial closes";
    EXPECT_EQ(Events("use_building"), 1);
}

TEST_F(PanelLoseTest, ARetrysInterstitialThatClosesAfterAnotherLoadLoadsNothing)
{
    StartAds();
    PassInterstitialPacing();
    Click(Open<PanelLose>().mBtnRetry);
    StepFrames(1);
    ASSERT_EQ(AdEvents("iv_ad_show", "stage_end"), 1);
    // Going home while the ad is still open leaves its close handler out of date. When it fires,
    // it must neither leave the home scene nor report a stage start.
    RunInFrame([] { GameManager::Instance().LoadMain(); });
    ASSERT_EQ(Engine::Get().ActiveSceneIndex(), GameManager::kHomeScene);
    StepSeconds(kAdLength + 1.0);
    EXPECT_EQ(Engine::Get().ActiveSceneIndex(), GameManager::kHomeScene);
    EXPECT_EQ(Events("stage_start"), 0);
}

TEST_F(PanelLoseTest, HomeLoadsTheHomeSceneThenAsksForTheHomeInterstitial)
{
    StartAds();
    PassInterstitialPacing();
    PanelLose& panel = Open<PanelLose>();
    Click(panel.mBtnHome);
    // Checked before any frame is stepped: the scene changes within the click, and the ad event is
    // looked for one frame later.
    EXPECT_EQ(Engine::Get().ActiveSceneIndex(), GameManager::kHomeScene);
    StepFrames(1);
    EXPECT_EQ(AdEvents("iv_ad_show", "home"), 1) << "the interstitial is asked for at the home placement";
    EXPECT_EQ(AdEvents("iv_ad_show", "stage_end"), 0);
}

TEST_F(PanelLoseTest, WithoutAnInterstitialRetryStillReloadsTheBattle)
{
    // Neither StartAds nor PassInterstitialPacing is called here, so the pacing check refuses the
    // ad and retry has to reload within the click itself.
    MarkScene();
    PanelLose& panel = Open<PanelLose>();
    Click(panel.mBtnRetry);
    EXPECT_TRUE(BattleReloaded());
    EXPECT_TRUE(Logs().Contains("time too short, can't show iv"));
}

} // namespace

// The win panel: the coins it shows (the battle controller stored them with the level), its coin ad, the
// skip button's label and where the skip button leads.

#include "game/panels/PanelWin.h"
#include "game/panels/PanelBonus.h"
#include "game/panels/PanelTopBar.h"
#include "game/skins/PanelNewMonster.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "tests/game/PanelTestEngine.h"
#include "tests/testing/PlayerRecordSeed.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using panel_testing::AdEnding;

namespace
{

// Plays the win panel from its opening to the step that its skip button leads to. ApplyWin stores
// the rewards first, then the panel shows them, and the tests compare three things that change at
// different times: the stored coins, the top bar's text and the panel's own labels. Tests that
// need several outcomes rebuild the engine for each one, so they repeat the seeding that SetUp
// did. Where a click may reload the battle, MarkScene has to run before it, or BattleReloaded has
// no old UI root to compare with.
class PanelWinTest : public panel_testing::PanelTestEngine
{
protected:
    void SetUp() override
    {
        PanelTestEngine::SetUp();
        GameConfig& config = GameConfig::Instance();
        // Fixed rewards keep the sums independent of the shipped config: 100 seeded coins become
        // 150 after a win and 250 after a win with a watched ad.
        config.NormalCoinReward = 50;
        config.AdCoinReward = 150;
        testing_support::SeedPlayerRecord({{"mCoin", 100}});
        // Opened after the seeding, so the bar starts at 100 and keeps showing that until
        // something refreshes it.
        Open<PanelTopBar>();
    }

    static std::string TopBarCoins() { return UI().GetUI<PanelTopBar>()->mTxtCoin->mText; }

    /// The win as the battle controller ends it: its rewards stored, then the panel.
    PanelWin& OpenAfterWin()
    {
        ApplyWin();
        return Open<PanelWin>();
    }

    /// The text on the skip button.
    static std::string SkipLabel(const PanelWin& pPanel)
    {
        // The argument includes inactive objects, so the label can be read while the skip button
        // is still hidden.
        return pPanel.mBtnSkip->GetGameObject().GetComponentInChildren<Text>(true)->mText;
    }

    /// Every monster skin unlocked, so that no new-monster panel follows the win.
    static void UnlockEveryMonsterSkin()
    {
        testing_support::SeedPlayerRecord(
            {{"UnlockedMonsterSkins", GameConfig::Instance().AllMonsterSkin}, {"mMonsterSkinProgress", 0}});
    }
};

TEST_F(PanelWinTest, OpeningShowsTheRewardWithoutPayingItAgainAndOffersTheCoinAd)
{
    PanelWin& panel = OpenAfterWin();
    EXPECT_EQ(PlayerData::Instance().Coin(), 150) << "the normal reward once";
    EXPECT_EQ(panel.mTxtNormalCoin->mText, "X 50");
    EXPECT_EQ(panel.mTxtAdCoin->mText, "150");
    EXPECT_TRUE(PlayerData::Instance().HasShowComment()) << "the store review is asked for on the first win";
    EXPECT_EQ(AdShown("end_coin"), 1);
    EXPECT_TRUE(panel.mBtnAd->GetGameObject().ActiveSelf());
    EXPECT_EQ(TopBarCoins(), "100") << "the top bar catches up when the panel is left";
}

TEST_F(PanelWinTest, TheSkipButtonShowsAfterOneAndAHalfSeconds)
{
    PanelWin& panel = Open<PanelWin>();
    GameObject& skip = panel.mBtnSkip->GetGameObject();
    EXPECT_FALSE(skip.ActiveSelf());
    // The two steps lie on either side of the delay: 1.4 s is short of 1.5 s, and 1.4 + 0.2 = 1.6
    // s is past it.
    StepSeconds(1.4);
    EXPECT_FALSE(skip.ActiveSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(skip.ActiveSelf());
}

TEST_F(PanelWinTest, APaidOutAdAddsTheRestOfTheAdRewardAndAnythingElseChangesNothing)
{
    for (const AdEnding ending :
         {AdEnding::Watched, AdEnding::NotReady, AdEnding::ClosedEarly, AdEnding::DisplayFailed})
    {
        SCOPED_TRACE(panel_testing::EndingName(ending));
        // A new engine for each ending keeps the coins, the ad events and the clicked flag of one
        // ending out of the next. The rewards, the coins and the top bar from SetUp have to be set
        // up again.
        Rebuild();
        LoadBattle();
        GameConfig::Instance().NormalCoinReward = 50;
        GameConfig::Instance().AdCoinReward = 150;
        testing_support::SeedPlayerRecord({{"mCoin", 100}});
        Open<PanelTopBar>();
        // Started before the panel opens: StartAds steps one second, which covers the network's
        // 0.5 s load delay, so a video is ready for the endings that need one.
        StartAds(ending);
        PanelWin& panel = OpenAfterWin();
        ASSERT_EQ(PlayerData::Instance().Coin(), 150);
        StepSeconds(PanelWin::kSkipDelay + 0.1);
        ASSERT_EQ(SkipLabel(panel), "No, thanks");

        ClickAndFinishAd(panel.mBtnAd);
        // The win has already paid 50 of the ad's 150, so a watched video adds the other 100: 150
        // + 100 = 250. The other endings leave 150.
        const bool paid = ending == AdEnding::Watched;
        EXPECT_EQ(AdAsked("end_coin"), 1);
        EXPECT_EQ(PlayerData::Instance().Coin(), paid ? 250 : 150) << "150 in total for a watched ad";
        EXPECT_EQ(TopBarCoins(), paid ? "250" : "150") << "the counter shows the win once its coins land";
        EXPECT_EQ(panel.mBtnAd->GetGameObject().ActiveSelf(), !paid);
        EXPECT_EQ(PlayerData::Instance().HasClickedResultAd(), paid);
        EXPECT_EQ(SkipLabel(panel), paid ? "Continue" : "No, thanks") << "nothing is left to decline";
        EXPECT_TRUE(panel.IsOpened()) << "the panel stays open";
    }
}

TEST_F(PanelWinTest, SkipRefreshesTheTopBarAndLeadsToTheNextStep)
{
    enum class Next
    {
        NewMonster,
        Bonus,
        NextLevel,
    };
    struct Case
    {
        const char* mName;
        bool mMonsterSkinLeft;
        float mBonusChance;
        bool mResultAdPaid;
        Next mNext;
    };
    const Case cases[] = {
        {"a monster skin to unlock", true, 100.0f, false, Next::NewMonster},
        {"every monster skin unlocked, the bonus due", false, 100.0f, false, Next::Bonus},
        {"every monster skin unlocked, no bonus by chance", false, 0.0f, false, Next::NextLevel},
        {"every monster skin unlocked, a result ad paid", false, 100.0f, true, Next::NextLevel},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Rebuild();
        LoadBattle();
        // Marked after LoadBattle, since the handle must point at the root of this case's scene
        // and become empty when that scene goes.
        MarkScene();
        testing_support::SeedPlayerRecord({{"mCoin", 100}});
        // A chance of 100 or 0 takes the luck out of the bonus, so each case has one possible next
        // step.
        GameConfig::Instance().SoldierAndFortSkinChance = c.mBonusChance;
        if (!c.mMonsterSkinLeft)
        {
            UnlockEveryMonsterSkin();
        }
        Open<PanelTopBar>();
        // Handles instead of references, because the click below may replace the scene and destroy
        // the panels.
        const Handle<PanelWin> panel(&OpenAfterWin());
        // Paid on this panel: the win itself cleared the flag of the level before.
        testing_support::SeedPlayerRecord({{"mHasClickedResultAd", c.mResultAdPaid}});
        StepSeconds(1.6);
        const Handle<PanelTopBar> topBar(UI().GetUI<PanelTopBar>());
        const Handle<PanelNewMonster> newMonster(UI().GetUI<PanelNewMonster>());
        const Handle<PanelBonus> bonus(UI().GetUI<PanelBonus>());
        Click(panel->mBtnSkip);
        EXPECT_EQ(BattleReloaded(), c.mNext == Next::NextLevel);
        if (c.mNext == Next::NextLevel)
        {
            continue; // the old scene's panels are gone with it
        }
        // The reward is read from the config because this loop does not set it after Rebuild.
        EXPECT_EQ(topBar->mTxtCoin->mText, std::to_string(100 + GameConfig::Instance().NormalCoinReward));
        EXPECT_FALSE(panel->IsOpened());
        EXPECT_EQ(newMonster->IsOpened(), c.mNext == Next::NewMonster);
        EXPECT_EQ(bonus->IsOpened(), c.mNext == Next::Bonus);
        const std::vector<BasePanel*> opened = UI().OpenedPanels();
        EXPECT_EQ(std::count(opened.begin(), opened.end(), static_cast<BasePanel*>(panel.Get())), 0)
            << "the win panel left the manager's stack";
    }
}

TEST_F(PanelWinTest, WithEveryMonsterSkinAndNoBonusTheNextLevelFollowsTheStageEndInterstitial)
{
    UnlockEveryMonsterSkin();
    GameConfig::Instance().SoldierAndFortSkinChance = 0.0f;
    StartAds();
    // Without this the pacing could hold the interstitial back, and the next level would load at
    // once.
    PassInterstitialPacing();
    MarkScene();
    const int levelBefore = PlayerData::Instance().CurrentLevel();
    // Opened without ApplyWin, so the level stays at levelBefore unless the panel itself raises
    // it, which the last check rules out.
    PanelWin& panel = Open<PanelWin>();
    StepSeconds(1.6);
    Click(panel.mBtnSkip);
    StepFrames(1);
    EXPECT_TRUE(LocalAdNetwork::Instance().IsShowing());
    EXPECT_EQ(AdEvents("iv_ad_show", "stage_end"), 1);
    EXPECT_FALSE(BattleReloaded()) << "the next battle waits for the interstitial";
    // The video plays 2 s and closes by itself; the extra second leaves room for the scene load
    // that follows it.
    StepSeconds(kAdLength + 1.0);
    EXPECT_FALSE(LocalAdNetwork::Instance().IsShowing());
    EXPECT_TRUE(BattleReloaded());
    EXPECT_EQ(PlayerData::Instance().CurrentLevel(), levelBefore) << "the battle controller raised the level";
}

} // namespace

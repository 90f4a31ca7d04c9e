// The new-monster panel: progress per win, the speed-up and obtain ads, and where skip leads.

#include "game/skins/PanelNewMonster.h"
#include "game/panels/PanelBonus.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "tests/game/PanelTestEngine.h"
#include "tests/testing/PlayerRecordSeed.h"
#include "tests/testing/SceneObjects.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using panel_testing::AdEnding;

namespace
{

// Drives the new-monster panel through wins, speed-ups, obtain ads and skips, and checks what it
// shows against what the player record keeps. A win adds a step of progress, the bar fills from
// the old value to the new one, and only then does a button appear: speed-up below 100 %, obtain
// at 100 %. Reaching 100 % unlocks the skin, but owning it takes a paid obtain ad. Prepare fixes
// the step size and switches the bonus off, so the sums in the tests depend on its values. The
// search below gives false for an empty list.
bool Has(const std::vector<int>& pList, int pValue)
{
    return std::find(pList.begin(), pList.end(), pValue) != pList.end();
}

class PanelNewMonsterTest : public panel_testing::PanelTestEngine
{
protected:
    // SetUp runs once per test, so a test that calls Rebuild inside a loop has to call Prepare
    // again itself.
    void SetUp() override
    {
        PanelTestEngine::SetUp();
        Prepare();
    }

    /// A progress step of 30 and no bonus offer, unless a test says otherwise.
    static void Prepare()
    {
        GameConfig::Instance().MonsterSkinProgressDelta = 30;
        GameConfig::Instance().SoldierAndFortSkinChance = 0.0f;
    }

    static bool Shown(const Handle<Button>& pButton) { return pButton->GetGameObject().ActiveSelf(); }

    /// Wins a match and opens the panel as the win panel does after it.
    static PanelNewMonster& OpenAfterWin()
    {
        // The win has to be applied before the panel opens, because the opening adds progress to
        // the record only with a won match behind it.
        ApplyWin();
        PanelNewMonster::OpenAfterWin(UI());
        PanelNewMonster* panel = UI().GetUI<PanelNewMonster>();
        EXPECT_TRUE(panel != nullptr && panel->IsOpened());
        return *panel;
    }

    /// Opens the panel after a won level and lets the bar fill; the skip button shows 1.5 s after the fill.
    PanelNewMonster& OpenAndFill()
    {
        PanelNewMonster& panel = OpenAfterWin();
        // The extra 0.1 s takes the clock past the end of the fill, so the button that waits for
        // the bar is already showing.
        StepSeconds(PanelNewMonster::kFillSeconds + 0.1);
        return panel;
    }
};

TEST_F(PanelNewMonsterTest, EachWinAddsOneStepAndOffersOneSpeedUp)
{
    struct Step
    {
        int mPercent;
        const char* mAdd;
    };
    // The added percentage is what one more step could still bring, capped at the goal: at 60 %
    // the full 30 fits, while at 90 % only 100 - 90 = 10 is left.
    const Step steps[] = {{30, "+30%"}, {60, "+30%"}, {90, "+10%"}};
    int oldPercent = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.mPercent);
        ASSERT_TRUE(GetEngine().LoadScene(2)); // every win is its own match
        testing_support::RemoveRootObjects("BattleController");
        PanelNewMonster& panel = OpenAfterWin();
        EXPECT_EQ(panel.mNewMonsterSkin, 2) << "the first skin not unlocked yet";
        EXPECT_EQ(PlayerData::Instance().MSkinProgress(), step.mPercent) << "saved at once";
        EXPECT_EQ(panel.mTxtPercent->mText, std::to_string(step.mPercent) + "%");
        EXPECT_EQ(panel.mTxtAddPercent->mText, step.mAdd);
        // The record already holds the new value, but the bar starts from the previous one: 0,
        // then 0.3, then 0.6.
        EXPECT_FLOAT_EQ(panel.mImgProgress->FillAmount(), static_cast<float>(oldPercent) * 0.01f);
        EXPECT_FALSE(Shown(panel.mBtnSpeedUp));
        EXPECT_FALSE(Shown(panel.mBtnObtain));
        EXPECT_FALSE(Shown(panel.mBtnSkip));
        // Half a second lands inside the fill, so the bar must be strictly between its two ends.
        // The next 0.6 s brings the total to 1.1 s, when it must have arrived.
        StepSeconds(0.5);
        EXPECT_GT(panel.mImgProgress->FillAmount(), static_cast<float>(oldPercent) * 0.01f);
        EXPECT_LT(panel.mImgProgress->FillAmount(), static_cast<float>(step.mPercent) * 0.01f);
        EXPECT_FALSE(Shown(panel.mBtnSpeedUp)) << "the offer waits for the bar";
        StepSeconds(0.6);
        EXPECT_FLOAT_EQ(panel.mImgProgress->FillAmount(), static_cast<float>(step.mPercent) * 0.01f);
        EXPECT_TRUE(Shown(panel.mBtnSpeedUp));
        EXPECT_FALSE(Shown(panel.mBtnObtain));
        EXPECT_FALSE(Shown(panel.mBtnSkip));
        StepSeconds(1.5);
        EXPECT_TRUE(Shown(panel.mBtnSkip));
        EXPECT_FALSE(panel.mHasGet);
        oldPercent = step.mPercent;
    }
    // The engine isn't rebuilt between the wins, so the counter adds up over the three openings.
    EXPECT_EQ(AdShown("end_speedup"), 3) << "one offer per opening";
    EXPECT_EQ(AdShown("end_monster"), 0);
    EXPECT_FALSE(Has(PlayerData::Instance().UnlockedMonsterSkins(), 2));
    ASSERT_NE(UI().GetUI<PanelNewMonster>()->mAVIMonster->mAvatar.Get(), nullptr);
    EXPECT_EQ(UI().GetUI<PanelNewMonster>()->mAVIMonster->mAvatar->GetTransform().LocalScale(),
              Vector3(4.0f));
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

TEST_F(PanelNewMonsterTest, OpenedForAPictureItShowsAWinsStepAndLeavesTheRecordAsItIs)
{
    struct Case
    {
        const char* mName;
        int mProgress;
        int mSkinInProgress;
        int mShown;
    };
    // The panel shows the stored progress plus one step of 30, capped at 100: 0 gives 30, 60 gives
    // 90, and 90 gives 100 rather than 120.
    const Case cases[] = {{"a fresh record, no skin searched yet", 0, -1, 30},
                          {"a skin at 60 %", 60, 2, 90},
                          {"a skin at 90 %, which a win would complete", 90, 2, 100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        PlayerData& player = testing_support::SeedPlayerRecord(
            {{"mMonsterSkinProgress", c.mProgress}, {"mCurUnlockedMSkin", c.mSkinInProgress}});
        // The snapshot is taken before the first opening and compared after both, so a change made
        // by either one shows up, even if it would only add to the next preview.
        const nlohmann::json stored = player.ToJson();
        // Twice, as two runs with --panel open it: by itself, with no won level behind it.
        for (int opening = 0; opening < 2; ++opening)
        {
            PanelNewMonster& panel = Open<PanelNewMonster>();
            StepSeconds(PanelNewMonster::kFillSeconds + 0.1);
            EXPECT_EQ(panel.mNewMonsterSkin, 2) << "the skin a win would fill";
            EXPECT_EQ(panel.mTxtPercent->mText, std::to_string(c.mShown) + "%");
            EXPECT_FLOAT_EQ(panel.mImgProgress->FillAmount(), static_cast<float>(c.mShown) * 0.01f);
            // At 100 % the panel behaves as if the skin had been reached, although the record
            // beside it must not list it as unlocked.
            EXPECT_EQ(panel.mHasGet, c.mShown == 100);
            EXPECT_EQ(player.ToJson(), stored)
                << "opening " << opening << ": nothing saved, nothing unlocked";
            UI().CloseUI<PanelNewMonster>();
        }
    }
}

TEST_F(PanelNewMonsterTest, ASpeedUpAt90ReachesTheSkinAndUnlocksItEvenWhenThePlayerSkips)
{
    StartAds();
    // The win takes 60 to 90, which leaves the goal one speed-up away.
    testing_support::SeedPlayerRecord({{"mMonsterSkinProgress", 60}, {"mCurUnlockedMSkin", 2}});
    MarkScene();
    PanelNewMonster& panel = OpenAndFill();
    ASSERT_EQ(PlayerData::Instance().MSkinProgress(), 90);
    ASSERT_TRUE(Shown(panel.mBtnSpeedUp));

    ClickAndFinishAd(panel.mBtnSpeedUp);
    EXPECT_EQ(AdAsked("end_speedup"), 1);
    EXPECT_TRUE(panel.mHasClickedSpeedUp);
    // The speed-up adds 30 to 90 and stops at 100, so nothing is left to add and the label reads
    // +0%.
    EXPECT_TRUE(panel.mHasGet);
    EXPECT_EQ(panel.mTxtPercent->mText, "100%");
    EXPECT_EQ(panel.mTxtAddPercent->mText, "+0%");
    EXPECT_TRUE(Shown(panel.mBtnObtain));
    EXPECT_FALSE(Shown(panel.mBtnSpeedUp)) << "one speed-up per opening";
    EXPECT_EQ(AdShown("end_monster"), 1);
    EXPECT_TRUE(Has(PlayerData::Instance().UnlockedMonsterSkins(), 2));
    // Unlocking clears the stored progress while the panel goes on showing 100%, so the record and
    // the text differ here on purpose.
    EXPECT_EQ(PlayerData::Instance().MSkinProgress(), 0) << "the next skin starts from nothing";
    EXPECT_FALSE(Has(PlayerData::Instance().OwnedMonsterSkins(), 2));
    EXPECT_TRUE(PlayerData::Instance().HasClickedResultAd());

    // With the chance at 100 the bonus would be due, so the paid ad is the only thing left that
    // can keep it away when skip is clicked.
    GameConfig::Instance().SoldierAndFortSkinChance = 100.0f;
    StepSeconds(1.6);
    Click(panel.mBtnSkip);
    EXPECT_TRUE(BattleReloaded()) << "after a paid result ad the bonus is not offered";
    EXPECT_TRUE(Has(PlayerData::Instance().UnlockedMonsterSkins(), 2));
}

TEST_F(PanelNewMonsterTest, ASpeedUpBelowTheGoalAddsAStepAndIsNotOfferedAgain)
{
    StartAds();
    // From a fresh record the win gives 30 and the speed-up 60, still short of the goal, so the
    // obtain button stays hidden.
    PanelNewMonster& panel = OpenAndFill();
    ASSERT_TRUE(Shown(panel.mBtnSpeedUp));
    ClickAndFinishAd(panel.mBtnSpeedUp);
    EXPECT_EQ(PlayerData::Instance().MSkinProgress(), 60);
    EXPECT_EQ(panel.mTxtPercent->mText, "60%");
    EXPECT_FLOAT_EQ(panel.mImgProgress->FillAmount(), 0.6f);
    EXPECT_FALSE(Shown(panel.mBtnSpeedUp)) << "one speed-up per opening";
    EXPECT_FALSE(Shown(panel.mBtnObtain));
    EXPECT_EQ(AdShown("end_speedup"), 1);
    EXPECT_TRUE(PlayerData::Instance().HasClickedResultAd());

    // The reference from the first opening is read again below, so this relies on closing the
    // panel keeping the object for the next opening.
    UI().CloseUI<PanelNewMonster>();
    OpenAndFill();
    EXPECT_EQ(panel.mTxtPercent->mText, "90%");
    EXPECT_TRUE(Shown(panel.mBtnSpeedUp)) << "a new opening offers a new speed-up";
}

TEST_F(PanelNewMonsterTest, ObtainingGivesTheSkinOnlyForAPaidOutAd)
{
    for (const AdEnding ending : {AdEnding::Watched, AdEnding::ClosedEarly, AdEnding::DisplayFailed})
    {
        SCOPED_TRACE(panel_testing::EndingName(ending));
        Rebuild();
        LoadBattle();
        Prepare();
        StartAds(ending);
        // 70 plus the step of 30 reaches exactly 100. The record names skin 3 as the one in
        // progress, and the panel has to continue with it instead of going back to skin 2, where a
        // fresh record starts.
        testing_support::SeedPlayerRecord({{"mMonsterSkinProgress", 70}, {"mCurUnlockedMSkin", 3}});
        PanelNewMonster& panel = OpenAndFill();
        ASSERT_EQ(panel.mNewMonsterSkin, 3);
        ASSERT_TRUE(Shown(panel.mBtnObtain));
        EXPECT_FALSE(Shown(panel.mBtnSpeedUp));
        // The unlock comes from the progress alone and is already there before any ad is played.
        EXPECT_TRUE(Has(PlayerData::Instance().UnlockedMonsterSkins(), 3));

        ClickAndFinishAd(panel.mBtnObtain);
        const bool paid = ending == AdEnding::Watched;
        const PlayerData& player = PlayerData::Instance();
        EXPECT_EQ(AdAsked("end_monster"), 1);
        EXPECT_EQ(Has(player.OwnedMonsterSkins(), 3), paid);
        EXPECT_EQ(player.CurMonsterSkin() == 3, paid);
        // After an unpaid ending the obtain button stays, so the player can try again. The
        // speed-up must not come back in either case.
        EXPECT_EQ(Shown(panel.mBtnObtain), !paid);
        EXPECT_FALSE(Shown(panel.mBtnSpeedUp));
        EXPECT_EQ(player.HasClickedResultAd(), paid);
    }
}

TEST_F(PanelNewMonsterTest, ASpeedUpThatDoesNotPayOutChangesNothing)
{
    StartAds(AdEnding::ClosedEarly);
    PanelNewMonster& panel = OpenAndFill();
    // An ad closed early must leave the progress at the 30 of the win and must not use up this
    // opening's speed-up.
    ClickAndFinishAd(panel.mBtnSpeedUp);
    EXPECT_EQ(PlayerData::Instance().MSkinProgress(), 30);
    EXPECT_FALSE(panel.mHasClickedSpeedUp);
    EXPECT_TRUE(Shown(panel.mBtnSpeedUp));
    EXPECT_FALSE(PlayerData::Instance().HasClickedResultAd());
}

TEST_F(PanelNewMonsterTest, SkipOpensTheBonusWhenItIsDueElseTheNextLevel)
{
    for (const bool bonusDue : {true, false})
    {
        SCOPED_TRACE(bonusDue ? "bonus due" : "no bonus");
        Rebuild();
        LoadBattle();
        Prepare();
        // This has to follow Prepare, which sets the chance to 0.
        GameConfig::Instance().SoldierAndFortSkinChance = bonusDue ? 100.0f : 0.0f;
        MarkScene();
        // Handles are used instead of references because without a bonus the click reloads the
        // battle and with it the panels. Both are fetched before the click and tested before they
        // are used.
        const Handle<PanelNewMonster> panel(&OpenAndFill());
        const Handle<PanelBonus> bonus(UI().GetUI<PanelBonus>());
        StepSeconds(1.6);
        Click(panel->mBtnSkip);
        // Exactly one of the two outcomes is allowed: a reloaded battle, or the bonus panel in
        // place of this one.
        EXPECT_EQ(BattleReloaded(), !bonusDue);
        if (bonusDue)
        {
            ASSERT_TRUE(panel && bonus);
            EXPECT_FALSE(panel->IsOpened());
            EXPECT_TRUE(bonus->IsOpened());
        }
    }
}

} // namespace

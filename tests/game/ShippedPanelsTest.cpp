// The shipped panel prefabs inside the shipped battle UI root: all there, inactive until opened, fully
// wired, and a whole match's panel flow runs on them without an error line.

#include "battle/game/GameManager.h"
#include "game/panels/PanelBonus.h"
#include "game/panels/PanelGame.h"
#include "game/panels/PanelLose.h"
#include "game/panels/PanelTopBar.h"
#include "game/panels/PanelWin.h"
#include "game/skins/PanelNewMonster.h"
#include "storage/GameConfig.h"
#include "storage/LangText.h"
#include "storage/LanguageConfig.h"
#include "storage/PlayerData.h"
#include "tests/game/PanelTestEngine.h"
#include "ui/PanelTips.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

// Checks that the shipped battle UI root holds the match panels, closed and with their references
// set, then plays one won match through them until the scene reloads, and finally checks the label
// texts. The fixture removes the battle controller from the scene, so the match test does that
// part itself: it opens the top bar and the match panel, runs the countdown and raises the level.
// From then on only clicks on the skip buttons move the flow from panel to panel.
class ShippedPanelsTest : public panel_testing::PanelTestEngine
{
protected:
    /// Every panel of the battle root, by name, with whether each of its references is set.
    template <class T> void ExpectWired(const char* pName, std::initializer_list<bool> pReferences)
    {
        SCOPED_TRACE(pName);
        T* panel = UI().GetUI<T>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->IsOpened()) << "inactive until opened";
        EXPECT_EQ(panel->GetGameObject().Layer(), 5);
        // Counts from 0 in the order of the list at the call, so "reference 4" in a failure means
        // the fifth entry there.
        int index = 0;
        for (const bool set : pReferences)
        {
            EXPECT_TRUE(set) << "reference " << index;
            ++index;
        }
    }
};

TEST_F(ShippedPanelsTest, EveryMatchPanelIsInTheBattleRootFullyWired)
{
    UIManager& ui = UI();
    const PanelGame& game = *ui.GetUI<PanelGame>();
    ExpectWired<PanelGame>("PanelGame", {bool(game.mTxtLevel), bool(game.mTxtSeconds), bool(game.mImgTroops),
                                         bool(game.mBtnHome)});
    const PanelTopBar& bar = *ui.GetUI<PanelTopBar>();
    ExpectWired<PanelTopBar>("PanelTopBar", {bool(bar.mBtnSettings), bool(bar.mTxtCoin), bool(bar.mRctCoin)});
    const PanelWin& win = *ui.GetUI<PanelWin>();
    // The last entry checks more than that a reference is set: mGoShow must be this panel's own
    // skip button. The && keeps an unset mDSSkipBtn from being followed, so it is reported as a
    // failed entry.
    ExpectWired<PanelWin>(
        "PanelWin", {bool(win.mTxtNormalCoin), bool(win.mTxtAdCoin), bool(win.mBtnAd), bool(win.mBtnSkip),
                     bool(win.mDSSkipBtn),
                     win.mDSSkipBtn && win.mDSSkipBtn->mGoShow.Get() == &win.mBtnSkip->GetGameObject()});
    const PanelLose& lose = *ui.GetUI<PanelLose>();
    ExpectWired<PanelLose>("PanelLose", {bool(lose.mBtnRetry), bool(lose.mBtnHome)});
    const PanelBonus& bonus = *ui.GetUI<PanelBonus>();
    // As for the win panel, the nested entries test the outer reference first and come out false
    // when it is unset.
    ExpectWired<PanelBonus>(
        "PanelBonus",
        {bool(bonus.mBtnGet), bool(bonus.mBtnSkip), bool(bonus.mAVIBonus), bool(bonus.mTxtDesc),
         bool(bonus.mDSSkipBtn), bonus.mAVIBonus && bool(bonus.mAVIBonus->mCtn_Avatar),
         bonus.mDSSkipBtn && bonus.mDSSkipBtn->mGoShow.Get() == &bonus.mBtnSkip->GetGameObject()});
    const PanelNewMonster& monster = *ui.GetUI<PanelNewMonster>();
    ExpectWired<PanelNewMonster>(
        "PanelNewMonster",
        {bool(monster.mImgProgress), bool(monster.mTxtPercent), bool(monster.mTxtAddPercent),
         bool(monster.mBtnSpeedUp), bool(monster.mBtnObtain), bool(monster.mBtnSkip),
         bool(monster.mDSSkipBtn), bool(monster.mAVIMonster),
         monster.mAVIMonster && bool(monster.mAVIMonster->mCtn_Avatar),
         monster.mDSSkipBtn && monster.mDSSkipBtn->mGoShow.Get() == &monster.mBtnSkip->GetGameObject()});
    EXPECT_EQ(monster.mImgProgress->mImageType, Image::Type::Filled);
    EXPECT_NE(ui.GetUI<PanelTips>(), nullptr) << "the shared root's tip panel is still there";
}

TEST_F(ShippedPanelsTest, AWonMatchRunsThroughEveryPanelToTheNextLevel)
{
    // At 100 the bonus is certain, which makes the order fixed: win, new monster, bonus, next
    // battle.
    GameConfig::Instance().SoldierAndFortSkinChance = 100.0f;
    StartAds();
    MarkScene();
    // The battle controller's part: the top bar without settings, the match panel with its countdown.
    PanelTopBar& bar = Open<PanelTopBar>();
    bar.ShowSettings(false);
    PanelGame& game = Open<PanelGame>();
    game.StartTimer(GameConfig::Instance().GameTime, 20);
    game.UpdateTroop(0.5f);
    StepSeconds(3.0);
    EXPECT_EQ(game.mTxtLevel->mText, "Level 1");
    game.StopTimer();
    // Done by hand, as neither the removed controller nor the win panel raises the level here.
    PlayerData::Instance().AddLevel();
    // Read before the win panel opens, because opening it already pays the normal reward.
    const int coins = PlayerData::Instance().Coin();

    PanelWin& win = Open<PanelWin>();
    // The skip button appears after 1.5 s, so every panel is given 1.6 s before its button is
    // clicked.
    StepSeconds(1.6);
    Click(win.mBtnSkip);
    EXPECT_EQ(bar.mTxtCoin->mText, std::to_string(coins + GameConfig::Instance().NormalCoinReward));
    PanelNewMonster* monster = UI().GetUI<PanelNewMonster>();
    ASSERT_TRUE(monster->IsOpened());
    EXPECT_NE(monster->mAVIMonster->mAvatar.Get(), nullptr);
    // The wait covers the filling of the progress bar and then another 1.6 s for the skip button.
    StepSeconds(PanelNewMonster::kFillSeconds + 1.6);
    Click(monster->mBtnSkip);
    PanelBonus* bonus = UI().GetUI<PanelBonus>();
    ASSERT_TRUE(bonus->IsOpened());
    EXPECT_NE(bonus->mAVIBonus->mAvatar.Get(), nullptr);
    EXPECT_FALSE(bonus->mTxtDesc->mText.empty());
    StepSeconds(1.6);
    Click(bonus->mBtnSkip);
    // The pacing of interstitials has not been passed in this test, so the last click is expected
    // to reload the battle at once, with no video in between.
    EXPECT_TRUE(BattleReloaded());
    // The panel is fetched again through UI(), which now returns the new scene's root; the
    // references taken above belong to the old scene.
    EXPECT_EQ(UI().GetUI<PanelWin>()->IsOpened(), false) << "the next battle starts with its panels closed";
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty()) << Logs().Texts(LogLevel::Error)[0];
}

TEST_F(ShippedPanelsTest, EveryLabelHasItsTextInTheThreeLanguages)
{
    // The argument true includes inactive objects, which is needed because the match panels are
    // still closed.
    const std::vector<LangText*> labels = UI().GetGameObject().GetComponentsInChildren<LangText>(true);
    // The lower bound keeps the test from passing on an empty list, where the loop would check
    // nothing.
    EXPECT_GE(labels.size(), 15u);
    const LanguageConfig& texts = LanguageConfig::Instance();
    for (const LangText* label : labels)
    {
        SCOPED_TRACE(label->Key);
        const auto item = std::find_if(texts.Items.begin(), texts.Items.end(),
                                       [label](const LanguageConfig::LanguageItem& pItem)
                                       { return pItem.Key == label->Key; });
        // Has to end the test on failure, since the item is dereferenced right below.
        ASSERT_NE(item, texts.Items.end());
        for (const auto language :
             {LanguageConfig::LanguageType::Chinese, LanguageConfig::LanguageType::English,
              LanguageConfig::LanguageType::Japanese})
        {
            // An entry for the language is not enough; its text must not be empty either.
            EXPECT_TRUE(std::any_of(item->LangStrs.begin(), item->LangStrs.end(),
                                    [language](const LanguageConfig::LangString& pText)
                                    { return pText.LangType == language && !pText.LString.empty(); }))
                << LanguageConfig::LanguageName(language);
        }
    }
}

TEST_F(ShippedPanelsTest, TheLabelsAreLocalised)
{
    PanelLose& lose = Open<PanelLose>();
    // A frame is stepped before the text is read, so that the label's component can run first.
    StepFrames(1);
    const Text* retry = lose.mBtnRetry->GetGameObject().GetComponentInChildren<Text>();
    ASSERT_NE(retry, nullptr);
    // This is the English text, so the test depends on English being the language in use.
    EXPECT_EQ(retry->mText, "Retry");
}

} // namespace

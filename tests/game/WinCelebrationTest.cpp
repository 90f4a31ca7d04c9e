// What a won match looks like when its panel opens: confetti behind the card, and the win's coins flying
// from the panel's coin to the top bar's counter, which shows them once they land.

#include "tests/game/MatchTestEngine.h"

#include "engine/uikit/RectTransform.h"
#include "game/panels/PanelTopBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

using WinCelebrationTest = match_testing::MatchTestEngine;

TEST_F(WinCelebrationTest, AWinThrowsConfettiBehindTheCardAndFliesTheCoinsToTheCounter)
{
    StartProgram();
    GameLogic& logic = StartMatch(1);
    StepSeconds(1.0);
    PanelTopBar* topBar = UI().GetUI<PanelTopBar>();
    ASSERT_NE(topBar, nullptr);
    const std::string coinsBefore = topBar->mTxtCoin->mText;
    logic.OnWinnerOut(FortCamp::Blue);
    PanelWin* win = UI().GetUI<PanelWin>();
    ASSERT_TRUE(win->IsOpened());
    ASSERT_TRUE(win->mConfetti && win->mCoinFlight && win->mRctWinCoin);

    // The confetti lies between the dimmed board and the card, so it never covers the panel's words.
    const Transform& confetti = win->mConfetti->GetTransform();
    const Transform* card = win->GetTransform().Find("Card");
    ASSERT_NE(card, nullptr);
    EXPECT_LT(confetti.GetSiblingIndex(), card->GetSiblingIndex());
    StepSeconds(0.5);
    EXPECT_GT(win->mConfetti->FallingCount(), 20) << "the confetti falls";

    // The coins leave the panel's coin and get nearer to the counter as they go.
    const Vector2 from = win->mRctWinCoin->ScreenRect().Center();
    const Vector2 to = topBar->CoinIcon()->ScreenRect().Center();
    ASSERT_GT(glm::distance(from, to), 100.0f);
    ASSERT_TRUE(win->mCoinFlight->IsFlying());
    std::vector<float> leaderDistance;
    for (int step = 0; step < 4; ++step)
    {
        const std::vector<Vector2> coins = win->mCoinFlight->CoinsInAir();
        ASSERT_FALSE(coins.empty()) << "step " << step;
        leaderDistance.push_back(glm::distance(coins.front(), to));
        StepSeconds(0.1);
    }
    for (std::size_t i = 1; i < leaderDistance.size(); ++i)
    {
        EXPECT_LT(leaderDistance[i], leaderDistance[i - 1]) << "the first coin heads for the counter";
    }
    EXPECT_EQ(topBar->mTxtCoin->mText, coinsBefore) << "the counter waits for the coins";

    StepSeconds(2.0);
    EXPECT_FALSE(win->mCoinFlight->IsFlying());
    EXPECT_TRUE(win->mCoinFlight->CoinsInAir().empty());
    EXPECT_EQ(topBar->mTxtCoin->mText, std::to_string(PlayerData::Instance().Coin())) << "then shows the win";
    EXPECT_NE(topBar->mTxtCoin->mText, coinsBefore);
    StepSeconds(2.0);
    EXPECT_EQ(win->mConfetti->FallingCount(), 0) << "and the confetti is over";
}

} // namespace

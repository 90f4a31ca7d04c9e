// The top bar: the coin text and box, the settings button, and its place in both UI roots.

#include "game/panels/PanelTopBar.h"
#include "engine/resources/Resources.h"
#include "storage/PlayerData.h"
#include "tests/game/PanelTestEngine.h"
#include "tests/testing/PlayerRecordSeed.h"
#include "ui/PanelTips.h"

#include <string>

using namespace engine;
using namespace game;

namespace
{

// Checks the top bar inside the battle scene's UI root, and in the last test inside the home root
// instantiated from its own prefab. The tests seed the stored player record first and then open
// the bar or call UpdateCoin, because the coin text is written at those moments and does not
// follow the record by itself.
class PanelTopBarTest : public panel_testing::PanelTestEngine
{
};

TEST_F(PanelTopBarTest, TheCoinBoxIsTheNumbersWidthPlus120)
{
    PanelTopBar& bar = Open<PanelTopBar>();
    const float height = bar.mRctCoin->GetRect().mHeight;
    float previousWidth = 0.0f;
    // Each count has more digits than the one before, so the box must grow on each pass;
    // previousWidth starts at 0 so that the first pass can be compared too.
    for (const int coins : {7, 1250, 1234567})
    {
        SCOPED_TRACE(coins);
        testing_support::SeedPlayerRecord({{"mCoin", coins}});
        bar.UpdateCoin();
        EXPECT_EQ(bar.mTxtCoin->mText, std::to_string(coins));
        const float width = bar.mRctCoin->GetRect().mWidth;
        EXPECT_FLOAT_EQ(width, bar.mTxtCoin->PreferredWidth() + 120.0f);
        EXPECT_GT(width, previousWidth);
        EXPECT_FLOAT_EQ(bar.mRctCoin->GetRect().mHeight, height);
        previousWidth = width;
    }
}

TEST_F(PanelTopBarTest, OpeningShowsTheCoins)
{
    testing_support::SeedPlayerRecord({{"mCoin", 321}});
    PanelTopBar& bar = Open<PanelTopBar>();
    EXPECT_EQ(bar.mTxtCoin->mText, "321");
    PlayerData::Instance().ChangeCoin(-300);
    EXPECT_EQ(bar.mTxtCoin->mText, "321") << "the text follows UpdateCoin, not every change";
    // The record holds 321 - 300 = 21 by now, and the call needs no reference to the bar to bring
    // its text up to date.
    RefreshTopBarCoin();
    EXPECT_EQ(bar.mTxtCoin->mText, "21");
}

TEST_F(PanelTopBarTest, TheSettingsButtonShowsOnRequestAndRunsDelSettings)
{
    PanelTopBar& bar = Open<PanelTopBar>();
    int opened = 0;
    bar.DelSettings = [&opened] { ++opened; };
    for (const bool show : {false, true, false})
    {
        bar.ShowSettings(show);
        EXPECT_EQ(bar.mBtnSettings->GetGameObject().ActiveSelf(), show);
    }
    // The loop above ends with the button hidden, so it is shown again before the click.
    bar.ShowSettings(true);
    bar.mBtnSettings->Click();
    EXPECT_EQ(opened, 1);
}

TEST_F(PanelTopBarTest, TheHomeRootIsTheSharedRootWithTheTopBar)
{
    // A fresh engine drops the battle scene that SetUp loaded, so the UI manager found below is
    // the home root's. The component types must be registered again before the prefab is loaded.
    Rebuild();
    RegisterUiComponents();
    RegisterStorageComponents();
    RegisterGameComponents();
    const Handle<GameObject> prefab = Resources::Load<GameObject>("UIs/UIRootHome");
    ASSERT_TRUE(prefab);
    Instantiate(*prefab);
    StepFrames(1);
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->GetUI<PanelTips>(), nullptr);
    PanelTopBar* bar = ui->GetUI<PanelTopBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsOpened());
    testing_support::SeedPlayerRecord({{"mCoin", 1250}});
    ui->OpenUI<PanelTopBar>();
    bar->ShowSettings(true);
    EXPECT_EQ(bar->mTxtCoin->mText, "1250");
    EXPECT_TRUE(bar->mBtnSettings->GetGameObject().ActiveSelf());
}

} // namespace

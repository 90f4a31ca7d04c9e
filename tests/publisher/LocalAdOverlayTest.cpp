// The local network's ad overlay, on the shipped prefab: it covers the screen while an ad is on screen,
// says which kind of ad it is, counts down, and only then offers the close button, which closes the ad.

#include "publisher/backends/LocalAdOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UiKitRegistration.h"
#include "publisher/PublisherRegistration.h"
#include "publisher/backends/LocalAdNetwork.h"
#include "storage/StorageRegistration.h"
#include "tests/testing/HeadlessFixture.h"
#include "ui/UiRegistration.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace game;

namespace
{

const std::string kUnit = "overlay-unit";

class LocalAdOverlayTest : public testing_support::HeadlessFixture
{
protected:
    LocalAdOverlayTest()
        : HeadlessFixture(testing_support::TestEngineOptions{.mAssetFolder = testing_support::kShippedAssets})
    {
    }

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterUiKitComponents();
        RegisterUiComponents();
        RegisterStorageComponents();
        RegisterPublisherComponents();
        LocalAdNetwork& network = LocalAdNetwork::Instance();
        LocalAdNetworkConfig config = network.Config();
        config.mLoadDelaySeconds = 0.1f;
        config.mAdLengthSeconds = 3.0f;
        network.SetConfig(config);
        network.ForceFill(true);
        network.Initialize();
    }

    /// Loads and shows an ad of pFormat, and lets it reach the screen.
    void Show(LocalAdFormat pFormat)
    {
        LocalAdNetwork& network = LocalAdNetwork::Instance();
        network.LoadAd(pFormat, kUnit);
        StepSeconds(0.5);
        ASSERT_TRUE(network.IsAdReady(pFormat, kUnit));
        network.ShowAd(pFormat, kUnit);
        StepFrames(2);
        ASSERT_TRUE(network.IsShowing());
    }
};

TEST_F(LocalAdOverlayTest, TheOverlayCountsDownThenOnlyItsCloseButtonEndsTheAd)
{
    LocalAdOverlay* overlay = LocalAdOverlay::Install(true);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(LocalAdOverlay::Install(true), overlay) << "one overlay";
    StepFrames(1);
    EXPECT_FALSE(overlay->mCover->ActiveSelf()) << "nothing covers the game without an ad";

    Show(LocalAdFormat::Interstitial);
    EXPECT_TRUE(overlay->mCover->ActiveSelf());
    EXPECT_TRUE(overlay->mTitleInterstitial->ActiveSelf());
    EXPECT_FALSE(overlay->mTitleRewarded->ActiveSelf());
    EXPECT_EQ(overlay->mTxtCountdown->mText, "3");
    EXPECT_FALSE(overlay->mBtnClose->GetGameObject().ActiveSelf()) << "no way out during the countdown";
    StepSeconds(1.5);
    EXPECT_EQ(overlay->mTxtCountdown->mText, "2");

    StepSeconds(3.0);
    const LocalAdNetwork& network = LocalAdNetwork::Instance();
    EXPECT_TRUE(network.IsShowing()) << "with a player, the ad waits for its close button";
    EXPECT_TRUE(overlay->mBtnClose->GetGameObject().ActiveSelf());
    EXPECT_FALSE(overlay->mTxtCountdown->GetGameObject().ActiveSelf());
    overlay->mBtnClose->Click();
    StepFrames(2);
    EXPECT_FALSE(network.IsShowing());
    EXPECT_FALSE(overlay->mCover->ActiveSelf());
}

TEST_F(LocalAdOverlayTest, ARewardedVideoIsTitledAsOne)
{
    LocalAdOverlay* overlay = LocalAdOverlay::Install(false);
    ASSERT_NE(overlay, nullptr);
    Show(LocalAdFormat::Rewarded);
    EXPECT_TRUE(overlay->mTitleRewarded->ActiveSelf());
    EXPECT_FALSE(overlay->mTitleInterstitial->ActiveSelf());
    // Without a player the network's own closing applies: the ad goes after its countdown.
    StepSeconds(3.5);
    EXPECT_FALSE(LocalAdNetwork::Instance().IsShowing());
    EXPECT_FALSE(overlay->mCover->ActiveSelf());
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty()) << Logs().Texts(LogLevel::Error)[0];
}

} // namespace

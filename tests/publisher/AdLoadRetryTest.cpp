/*
 * Checks when the ad manager asks the network for loads: at start-up, after failures, after a
 * success and without a connection. A failed load triggers a reload that spends one from a budget
 * of three per format; once that is used up the budget is refilled and loading rests until
 * something, such as a show with no ad ready, starts it again. The tests step the engine by
 * seconds and compare request counts and the remaining budget.
 */
#include "tests/publisher/AdTestEngine.h"

#include "engine/core/Time.h"
#include "publisher/RavloVideoPlace.h"

#include <string>
#include <vector>

using namespace game;

namespace
{

class AdLoadRetryTest : public ad_testing::AdTestEngine
{
};

TEST_F(AdLoadRetryTest, StartUpAsksForAVideoAtOnceAndAnInterstitialTwoGameSecondsLater)
{
    Manager().Init();
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Rewarded), 1);
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Interstitial), 0);
    EXPECT_LT(LogIndex("[RavloAdManager] before loadads."), LogIndex("[RavloAdManager] 初始化激励视频"));
    // With time scale 0 frames still run but game time stands still, so five stepped seconds bring
    // the wait no nearer its end. After the scale is restored, 1.5 seconds are too few and 2.5 are
    // enough.
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(5.0f);
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Interstitial), 0)
        << "the wait runs on the game clock";
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(1.5f);
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Interstitial), 0);
    StepSeconds(1.0f);
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Interstitial), 1);
    EXPECT_TRUE(Logs().Contains("[RavloAdManager] 初始化插屏"));
    StepSeconds(10.0f);
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Rewarded), 1);
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Interstitial), 1);

    Manager().Init();
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Rewarded), 1)
        << "a second start-up only re-applies the log switch";
    EXPECT_EQ(Logs().Count("[RavloAdManager] before loadads."), 1);
}

TEST_F(AdLoadRetryTest, FailedLoadsMakeFourAttemptsThenRestUntilTheNextTrigger)
{
    struct Case
    {
        LocalAdFormat mFormat;
        const char* mReloadLog;
    };
    for (const Case& c : {Case{LocalAdFormat::Rewarded, "Ravlo: ReLoadVideo, times : "},
                          Case{LocalAdFormat::Interstitial, "Ravlo: ReLoadInterstitial, times:"}})
    {
        Rebuild();
        Network().ForceFill(false);
        Manager().Init();
        StepSeconds(20.0f);
        // The first load fails and logs 3, leading to load two; the next failures log 2 and 1 for
        // loads three and four. The fourth failure logs 0, refills the budget to 3 and asks for
        // nothing.
        EXPECT_EQ(Network().LoadRequestCount(c.mFormat), 4);
        EXPECT_EQ(Manager().VideoRetryTimes(), 3);
        EXPECT_EQ(Manager().IntersRetryTimes(), 3);
        EXPECT_EQ(Logs().Count(c.mReloadLog), 4) << "three reloads and one refill";
        for (const char* times : {"3", "2", "1", "0"})
        {
            EXPECT_TRUE(Logs().Contains(std::string(c.mReloadLog) + times)) << times;
        }
        if (c.mFormat == LocalAdFormat::Rewarded)
        {
            Manager().ShowVideo([](RavloVideoStatus) {}, RavloVideoPlace("a", "a", "a"));
        }
        else
        {
            Manager().ShowInterstitial([](RavloIntersitialStatus) {}, "home");
        }
        StepSeconds(20.0f);
        EXPECT_EQ(Network().LoadRequestCount(c.mFormat), 8) << "a trigger starts a new run of four";
        Logs().Clear();
    }
}

TEST_F(AdLoadRetryTest, ASuccessfulLoadRefillsTheBudget)
{
    Network().ForceFill(false);
    Manager().Init();
    StepSeconds(0.5f);
    // A failed attempt takes up to half a second here: the budget goes 3, 2, 1, then the third
    // load succeeds and sets it back to 3.
    EXPECT_EQ(Manager().VideoRetryTimes(), 2);
    StepSeconds(0.5f);
    EXPECT_EQ(Manager().VideoRetryTimes(), 1);
    Network().ForceFill(true);
    StepSeconds(0.5f);
    EXPECT_EQ(Manager().VideoRetryTimes(), 3);
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Rewarded), 3);
}

TEST_F(AdLoadRetryTest, WithoutNetworkLoadsAreSkipped)
{
    Device().SetNetworkReachable(false);
    Manager().Init();
    StepSeconds(3.0f);
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Rewarded), 0);
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Interstitial), 0);
    EXPECT_TRUE(Logs().Contains("Ravlo: Don't load video for NetworkReachability.NotReachable"));
    EXPECT_TRUE(Logs().Contains("Ravlo: Don't load interstitial for NetworkReachability.NotReachable"));
    Manager().ReloadVideo();
    EXPECT_TRUE(Logs().Contains("Ravlo: Don't Reload video for NetworkReachability.NotReachable"));
    // A reload refused for lack of network does not spend a retry, so the budget is still 3.
    EXPECT_EQ(Manager().VideoRetryTimes(), 3);
    EXPECT_FALSE(Manager().IsReadyVideo());
    EXPECT_TRUE(Logs().Contains("[RavloAdManager] IsReadyVideo = false. "));
}

} // namespace

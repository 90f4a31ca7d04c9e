/*
 * Checks how shown ads are counted for users on their first day and when the count is reported to
 * Tenjin. Videos and interstitials have separate stored counters, and their sum is compared with
 * an online goal. One test calls the counting method directly, one shows that later users are not
 * counted, and the last reaches it through real shows.
 */
#include "tests/publisher/AdTestEngine.h"

#include "publisher/RLiOSAdManager.h"
#include "publisher/RavloVideoPlace.h"
#include "publisher/StaticOnlineParams.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace game;

namespace
{

class AdShowCountTest : public ad_testing::AdTestEngine
{
protected:
    int TenjinAdsCountEvents() const
    {
        const std::vector<std::string> names = EventNames("Tenjin");
        return static_cast<int>(std::count(names.begin(), names.end(), "new_user_ads_count"));
    }
};

TEST_F(AdShowCountTest, AFirstDayUserReachingTheGoalIsReportedOnce)
{
    StaticOnlineParams::NewUserAdsCountOnlineParams().InitValue("3");
    RavloUtilsInner::Instance().isFirstDayLogin = true;
    struct Step
    {
        bool mVideo;
        bool mReached;
        int mVideos;
        int mInterstitials;
    };
    // With a goal of 3 the sums are 1, 2, 3 and 4, so the third step is the first to reach it. The
    // result stays true on the fourth, but the event is still sent once.
    const std::vector<Step> steps = {
        {true, false, 1, 0}, {false, false, 1, 1}, {true, true, 2, 1}, {false, true, 2, 2}};
    for (const Step& step : steps)
    {
        EXPECT_EQ(Manager().IncreateVideoAndIntersitialShowCount(step.mVideo), step.mReached);
        // A counter may have no stored value before its first ad, which is read here as 0. The
        // stored key names must match exactly, spelling included.
        EXPECT_EQ(PrefInt("VideoShowCount").value_or(0), step.mVideos);
        EXPECT_EQ(PrefInt("IntersitialShowCount").value_or(0), step.mInterstitials);
    }
    EXPECT_EQ(TenjinAdsCountEvents(), 1);
    EXPECT_EQ(Logs().Count("看视频广告达到3次，上报tenjin. "), 1);
    EXPECT_EQ(Logs().Count("激励视频+插屏次数：4, rv onlineCount : 6 , iv onlineCount : 3"), 1);
    EXPECT_EQ(PrefInt("HasTenjinUploadADSCount"), 1);
}

TEST_F(AdShowCountTest, AUserPastTheFirstDayCountsNothing)
{
    // A goal of 1 would be reached by a single ad, so only the first-day flag holds the report
    // back.
    StaticOnlineParams::NewUserAdsCountOnlineParams().InitValue("1");
    RavloUtilsInner::Instance().isFirstDayLogin = false;
    EXPECT_FALSE(Manager().IncreateVideoAndIntersitialShowCount(true));
    EXPECT_FALSE(Manager().IncreateVideoAndIntersitialShowCount(false));
    // Checks for absence rather than 0: the counters are not written at all for these users.
    EXPECT_FALSE(PrefInt("VideoShowCount").has_value());
    EXPECT_FALSE(PrefInt("IntersitialShowCount").has_value());
    EXPECT_EQ(TenjinAdsCountEvents(), 0);
}

TEST_F(AdShowCountTest, EveryDisplayIsCountedAndMarksTheConversionStepOnce)
{
    StaticOnlineParams::NewUserAdsCountOnlineParams().InitValue("2");
    RavloUtilsInner::Instance().isFirstDayLogin = true;
    Manager().Init();
    StepSeconds(4.0f);
    Manager().ShowVideo([](RavloVideoStatus) {}, RavloVideoPlace("end_coin", "end_coin", "end_coin"));
    StepSeconds(6.0f);
    Manager().ShowInterstitial([](RavloIntersitialStatus) {}, "stage_end");
    StepSeconds(6.0f);
    EXPECT_EQ(PrefInt("VideoShowCount"), 1);
    EXPECT_EQ(PrefInt("IntersitialShowCount"), 1);
    EXPECT_EQ(TenjinAdsCountEvents(), 1);
    // The check runs for both displays, while the conversion value is updated for only one of
    // them.
    EXPECT_EQ(Logs().Count("CheckIn24UploadToConversionValue"), 2);
    EXPECT_EQ(Logs().Count("UpdateConversionValue 000011"), 1);
    EXPECT_EQ(PrefInt("Has24UploadToConversionValue"), 1);
    EXPECT_EQ(RLiOSAdManager::Instance().Name(), "AdObject");
}

} // namespace

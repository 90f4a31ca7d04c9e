/*
 * Checks that the ad unit ids and the SDK key given in publisher.json reach the ad network but
 * turn up in no log line and no analytics event. The single test drives successful shows of both
 * ad formats and then failing ones, so that the messages of both paths are produced. It then
 * searches the captured logs and the events of three analytics services for the values.
 */
#include "tests/publisher/AdTestEngine.h"

#include "publisher/RavloVideoPlace.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace game;

namespace
{

const std::string kInterId = "a1b2c3d4e5f60718";
const std::string kRewardId = "f0e1d2c3b4a59687";
const std::string kSdkKey =
    "Zq9-Xw8_Vu7Ts6Rq5Po4Nm3Lk2Ji1Hg0Fe9Dc8Ba7-zY6xW5vU4tS3rQ2pO1nM0lK9jI8hG7fE6dC5bA4_3210";

class AdAccountSecrecyTest : public ad_testing::AdTestEngine
{
};

TEST_F(AdAccountSecrecyTest, AdUnitIdsAndTheSdkKeyReachTheNetworkButNoLogLine)
{
    nlohmann::json account = nlohmann::json::object();
    account["RAVLO_SDK_INTERID"] = kInterId;
    account["RAVLO_SDK_REWARDID"] = kRewardId;
    account["MEDIATION_SDK_KEY"] = kSdkKey;
    WriteDataFile("publisher.json", account.dump());
    // The account must be on disk before Rebuild, so that the fresh engine starts with it; the
    // readiness checks on these ids below confirm that they are in use.
    Rebuild();

    RavloUtilsInner::Instance().isFirstDayLogin = true;
    Manager().Init();
    StepSeconds(4.0f);
    EXPECT_TRUE(Network().IsAdReady(LocalAdFormat::Rewarded, kRewardId));
    EXPECT_TRUE(Network().IsAdReady(LocalAdFormat::Interstitial, kInterId));
    Manager().ShowVideo([](RavloVideoStatus) {}, RavloVideoPlace("end_coin", "end_coin", "end_coin"));
    StepSeconds(6.0f);
    Manager().ShowInterstitial([](RavloIntersitialStatus) {}, "home");
    StepSeconds(6.0f);
    Network().ForceDisplayFailure(true);
    Network().ForceFill(false);
    Manager().ShowVideo([](RavloVideoStatus) {}, RavloVideoPlace("end_coin", "end_coin", "end_coin"));
    Manager().ShowInterstitial([](RavloIntersitialStatus) {}, "home");
    StepSeconds(6.0f);

    // An empty log would make the searches below pass, so the run must first have produced more
    // than 20 lines.
    ASSERT_GT(Logs().Lines().size(), 20u);
    for (const std::string& secret : {kInterId, kRewardId, kSdkKey})
    {
        EXPECT_EQ(Logs().Count(secret), 0) << "an account value was logged";
    }
    for (const char* service : {"Umeng", "Tenjin", "GameAnalytics"})
    {
        for (const AnalyticsEvent& event : Events(service))
        {
            for (const std::string& secret : {kInterId, kRewardId, kSdkKey})
            {
                EXPECT_EQ(event.mName.find(secret), std::string::npos);
                for (const auto& [key, value] : event.mAttributes)
                {
                    EXPECT_EQ(value.find(secret), std::string::npos) << key;
                }
            }
        }
    }
}

} // namespace

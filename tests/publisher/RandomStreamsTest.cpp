#include "tests/publisher/AdTestEngine.h"

#include "engine/core/Engine.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace game;

namespace
{

class RandomStreamsTest : public ad_testing::AdTestEngine
{
protected:
    struct Run
    {
        std::vector<int> mGameDraws;
        std::uint64_t mNextServiceDraw = 0;
    };

    /// Loads and shows ads on a network set up by pConfig, drawing from the game stream between frames
    /// as a match would.
    Run Play(const std::string& pConfig)
    {
        WriteDataFile("ad_network.json", pConfig);
        Rebuild();
        Network().Initialize();
        Run run;
        for (int round = 0; round < 40; ++round)
        {
            Network().LoadAd(LocalAdFormat::Interstitial, "iv");
            Network().LoadAd(LocalAdFormat::Rewarded, "rv");
            StepFrames(3);
            if (Network().IsAdReady(LocalAdFormat::Interstitial, "iv"))
            {
                Network().ShowAd(LocalAdFormat::Interstitial, "iv");
            }
            StepFrames(2);
            run.mGameDraws.push_back(engine::Random::Range(0, 1000000));
        }
        run.mNextServiceDraw = GetEngine().GetServiceRandom().NextU64();
        return run;
    }
};

TEST_F(RandomStreamsTest, AdNetworkSettingsLeaveTheGameStreamUnchanged)
{
    const Run certain =
        Play(R"({"fill_rate": 1.0, "display_failure_rate": 0.0, "load_delay_seconds": 0.25})");
    const Run chancy = Play(R"({"fill_rate": 0.5, "display_failure_rate": 0.5, "load_delay_seconds": 0.25})");

    // The chancy network drew from the services stream and the certain one did not...
    EXPECT_NE(certain.mNextServiceDraw, chancy.mNextServiceDraw);
    // ...and the game saw the same numbers either way.
    EXPECT_EQ(certain.mGameDraws, chancy.mGameDraws);
}

TEST_F(RandomStreamsTest, TheTwoStreamsOfOneSeedDiffer)
{
    Rebuild();
    std::vector<std::uint64_t> game;
    std::vector<std::uint64_t> services;
    for (int i = 0; i < 8; ++i)
    {
        game.push_back(GetEngine().GetRandom().NextU64());
        services.push_back(GetEngine().GetServiceRandom().NextU64());
    }
    EXPECT_NE(game, services);
}

} // namespace

/*
 * Plays rewarded videos through the ad manager on top of the local ad network and checks the
 * statuses a caller hears, the audio pause, the reloads and the analytics events. Setup
 * initializes the manager and waits until a video is ready. Each test then passes a recording
 * callback to ShowVideo() and steps time so that the network's events travel back through the
 * manager to it. The manager keeps one stored callback, which decides who hears the outcome when
 * two requests overlap.
 */
#include "tests/publisher/AdTestEngine.h"

#include "publisher/RavloVideoPlace.h"
#include "publisher/StaticStringsKey.h"

#include <string>
#include <vector>

using namespace game;

namespace
{

// What was true at the moment a status arrived. Reading the audio state and the load count after
// the test would miss changes that happen between two statuses.
struct Heard
{
    RavloVideoStatus mStatus;
    bool mAudioPaused;
    int mVideoLoads;
};

class AdRewardedTest : public ad_testing::AdTestEngine
{
protected:
    void SetUp() override
    {
        AdTestEngine::SetUp();
        Manager().Init();
        // A fatal failure in the check below also skips the test body, so the tests can count on a
        // ready video.
        StepSeconds(4.0f); // both preloads done
        ASSERT_TRUE(
            Network().IsAdReady(LocalAdFormat::Rewarded, StaticStringsKey::Get("RAVLO_SDK_REWARDID")));
    }

    // The returned callback holds a reference to pInto, so the vector must outlive the last status
    // the manager sends to it.
    std::function<void(RavloVideoStatus)> Recorder(std::vector<Heard>& pInto)
    {
        return [this, &pInto](RavloVideoStatus pStatus) {
            pInto.push_back({pStatus, AudioPaused(), Network().LoadRequestCount(LocalAdFormat::Rewarded)});
        };
    }
    static std::vector<RavloVideoStatus> Statuses(const std::vector<Heard>& pHeard)
    {
        std::vector<RavloVideoStatus> out;
        for (const Heard& heard : pHeard)
        {
            out.push_back(heard.mStatus);
        }
        return out;
    }
};

TEST_F(AdRewardedTest, AVideoWatchedOrClosedEarlyReportsShowCloseThenTheResult)
{
    struct Case
    {
        bool mCloseEarly;
        RavloVideoStatus mResult;
    };
    for (const Case& c : {Case{false, RavloVideoStatus::SUCCESS}, Case{true, RavloVideoStatus::CANCEL}})
    {
        std::vector<Heard> heard;
        const int loadsBefore = Network().LoadRequestCount(LocalAdFormat::Rewarded);
        EXPECT_TRUE(
            Manager().ShowVideo(Recorder(heard), RavloVideoPlace("end_coin", "end_coin", "end_coin")));
        StepFrames(1);
        // Fatal on purpose: heard[0] is read next and must exist.
        ASSERT_EQ(Statuses(heard), std::vector<RavloVideoStatus>{RavloVideoStatus::SHOW});
        EXPECT_TRUE(heard[0].mAudioPaused);
        if (c.mCloseEarly)
        {
            Network().Close();
        }
        // Longer than the default 5 second ad, so an unclosed video ends by itself. One closed
        // above only gets time for its remaining statuses.
        StepSeconds(6.0f);
        EXPECT_EQ(Statuses(heard), (std::vector<RavloVideoStatus>{RavloVideoStatus::SHOW,
                                                                  RavloVideoStatus::CLOSE, c.mResult}));
        // The comparison above does not stop the test, so the size is asserted before entries 1
        // and 2 are read.
        ASSERT_EQ(heard.size(), 3u);
        EXPECT_FALSE(heard[1].mAudioPaused);
        // The load count was captured inside the result callback, so the one extra request must
        // have been made before the caller was told the result.
        EXPECT_EQ(heard[2].mVideoLoads, loadsBefore + 1) << "a new video is asked for before the result";
        EXPECT_FALSE(AudioPaused());
        StepSeconds(1.0f); // the reload completes for the next case
    }
    const std::vector<std::string> umeng = EventNames("Umeng");
    EXPECT_EQ(std::count(umeng.begin(), umeng.end(), "rv_ad_show"), 2);
    EXPECT_EQ(std::count(umeng.begin(), umeng.end(), "isready_rv_success"), 2);
}

TEST_F(AdRewardedTest, ShowEventsCarryTheClickPlaceInOrder)
{
    std::vector<Heard> heard;
    // Three different texts show which one is reported: only the first, "main_army", may appear as
    // ad_position.
    Manager().ShowVideo(Recorder(heard), RavloVideoPlace("main_army", "shown", "rewarded"));
    StepSeconds(6.0f);
    std::vector<std::string> names;
    for (const AnalyticsEvent& event : Events("Umeng"))
    {
        names.push_back(event.mName);
        // The combined show event is left out of the attribute check, though its place at the end
        // of the order is checked below.
        if (event.mName != "ivrv_ad_show")
        {
            EXPECT_EQ(event.mAttributes, (AnalyticsAttributes{{"ad_position", "main_army"}})) << event.mName;
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ad_button_click", "isready_rv_success", "rv_ad_show",
                                               "ivrv_ad_show"}));
}

TEST_F(AdRewardedTest, NoReadyVideoFailsAtOnceAndAsksForOne)
{
    // The preloaded video is still ready. The first show uses it up and the reload after it gets
    // no fill, which leaves nothing ready for the second request.
    Network().ForceFill(false);
    std::vector<Heard> first;
    Manager().ShowVideo(Recorder(first), RavloVideoPlace("a", "a", "a"));
    StepSeconds(6.0f);
    const int loads = Network().LoadRequestCount(LocalAdFormat::Rewarded);
    std::vector<Heard> heard;
    EXPECT_FALSE(Manager().ShowVideo(Recorder(heard), RavloVideoPlace("b", "b", "b")));
    // No frame is stepped since the call, so FAIL must have been delivered before ShowVideo()
    // returned.
    EXPECT_EQ(Statuses(heard), std::vector<RavloVideoStatus>{RavloVideoStatus::FAIL});
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Rewarded), loads + 1);
    EXPECT_TRUE(Logs().Contains("Ravlo: Don't show Video for hasAdReady is NO"));
    const std::vector<std::string> umeng = EventNames("Umeng");
    EXPECT_EQ(umeng.back(), "isready_rv_failure");
}

TEST_F(AdRewardedTest, ASecondRequestReplacesTheStoredCallback)
{
    std::vector<Heard> first;
    Manager().ShowVideo(Recorder(first), RavloVideoPlace("a", "a", "a"));
    StepFrames(1);
    // Without a second loaded video the next request would be refused at once as not ready and
    // would never reach the network.
    Manager().LoadVideo(); // a second video loads while the first is on screen
    StepSeconds(0.5f);
    std::vector<Heard> second;
    EXPECT_TRUE(Manager().ShowVideo(Recorder(second), RavloVideoPlace("b", "b", "b")));
    StepSeconds(6.0f);
    EXPECT_EQ(Statuses(first), std::vector<RavloVideoStatus>{RavloVideoStatus::SHOW});
    // The second request replaces the callback and then fails to display, as the first video is on
    // screen. When that first video ends, its CLOSE and SUCCESS also go to the second callback,
    // and the first caller hears nothing after SHOW.
    EXPECT_EQ(Statuses(second),
              (std::vector<RavloVideoStatus>{RavloVideoStatus::FAIL, RavloVideoStatus::CLOSE,
                                             RavloVideoStatus::SUCCESS}));
    const std::vector<std::string> umeng = EventNames("Umeng");
    EXPECT_EQ(std::count(umeng.begin(), umeng.end(), "rv_ad_show_fail"), 1);
}

TEST_F(AdRewardedTest, ADisplayFailureReportsFailAndTheEvent)
{
    Network().ForceDisplayFailure(true);
    std::vector<Heard> heard;
    // Returns true because a video is ready. The display failure only becomes known on the next
    // frame, so the return value does not promise a show.
    EXPECT_TRUE(Manager().ShowVideo(Recorder(heard), RavloVideoPlace("end_army", "end_army", "end_army")));
    StepFrames(1);
    EXPECT_EQ(Statuses(heard), std::vector<RavloVideoStatus>{RavloVideoStatus::FAIL});
    EXPECT_FALSE(AudioPaused());
    const std::vector<AnalyticsEvent> umeng = Events("Umeng");
    ASSERT_FALSE(umeng.empty());
    EXPECT_EQ(umeng.back().mName, "rv_ad_show_fail");
    EXPECT_EQ(umeng.back().mAttributes, (AnalyticsAttributes{{"ad_position", "end_army"}}));
}

} // namespace

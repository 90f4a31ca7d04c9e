/*
 * Drives the local ad network through its load, show, click and close calls and checks which
 * events come out, in which order and after how much stepped time. The fixture subscribes one
 * handler per format and event, and the handlers append labels such as "rv:loaded" to a shared
 * list that the tests compare whole. Requests return before their result is reported, so a test
 * steps frames or seconds before it looks at the list. Later tests cover the settings, read from a
 * data file on a rebuild or parsed straight from text, with their defaults, bounds and warnings.
 */
#include "tests/publisher/AdTestEngine.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace game;

namespace
{

const std::string kUnit = "unit-under-test";

class AdNetworkTest : public ad_testing::AdTestEngine
{
protected:
    /// Records every event of both formats as "<format>:<event>".
    void Record()
    {
        // Pairs each event with the suffix of its label. An event missing here would never reach
        // mSeen, and the exact list comparisons would not notice it.
        const std::vector<std::pair<LocalAdEvent, const char*>> events = {
            {LocalAdEvent::Loaded, "loaded"},       {LocalAdEvent::LoadFailed, "load_failed"},
            {LocalAdEvent::Displayed, "displayed"}, {LocalAdEvent::DisplayFailed, "display_failed"},
            {LocalAdEvent::Hidden, "hidden"},       {LocalAdEvent::RewardReceived, "reward"},
            {LocalAdEvent::Clicked, "clicked"},
        };
        for (const LocalAdFormat format : {LocalAdFormat::Interstitial, LocalAdFormat::Rewarded})
        {
            for (const auto& [event, name] : events)
            {
                const std::string label =
                    std::string(format == LocalAdFormat::Interstitial ? "iv:" : "rv:") + name;
                // The label is captured by value because it dies with this loop pass, while the
                // handler runs on later frames. Tests that rebuild inside a loop call Record()
                // again after Rebuild(). Subscribing twice on one network would double the labels
                // and break the exact comparisons.
                Network().Subscribe(format, event,
                                    [this, label](const std::string& pUnit)
                                    {
                                        EXPECT_EQ(pUnit, kUnit);
                                        mSeen.push_back(label);
                                    });
            }
        }
    }
    // Brings one ad of the format to the ready state, then empties mSeen so that expected lists
    // start at the show and leave out "loaded". It needs a fill rate that surely fills, which the
    // default of 1 does.
    void LoadReady(LocalAdFormat pFormat)
    {
        Network().Initialize();
        Network().LoadAd(pFormat, kUnit);
        StepSeconds(Network().Config().mLoadDelaySeconds);
        // A fatal assertion leaves only this helper, not the calling test, so after a failure here
        // the test still goes on, with mSeen not cleared.
        ASSERT_TRUE(Network().IsAdReady(pFormat, kUnit));
        mSeen.clear();
    }

    std::vector<std::string> mSeen;
};

TEST_F(AdNetworkTest, ALoadCompletesAfterTheDelayAsTheFillRateDecides)
{
    struct Case
    {
        float mFill;
        const char* mExpected;
        bool mReady;
    };
    // Rates 0 and 1 make the outcome certain, so no random draw can change these two cases.
    for (const Case& c : {Case{0.0f, "rv:load_failed", false}, Case{1.0f, "rv:loaded", true}})
    {
        Rebuild();
        mSeen.clear();
        Record();
        LocalAdNetworkConfig config;
        // Only the fill rate differs from the defaults. The load delay stays at 0.5 seconds, so
        // the first step of 0.25 is too early and the second reaches it exactly.
        config.mFillRate = c.mFill;
        Network().SetConfig(config);
        Network().Initialize();
        Network().LoadAd(LocalAdFormat::Rewarded, kUnit);
        StepSeconds(0.25f);
        EXPECT_TRUE(mSeen.empty()) << "the result waits for the load delay";
        StepSeconds(0.25f);
        EXPECT_EQ(mSeen, std::vector<std::string>{c.mExpected}) << c.mFill;
        EXPECT_EQ(Network().IsAdReady(LocalAdFormat::Rewarded, kUnit), c.mReady);
        EXPECT_FALSE(Network().IsAdReady(LocalAdFormat::Interstitial, kUnit)) << "formats are separate";
    }
}

TEST_F(AdNetworkTest, AFillRateBetweenTheBoundsDrawsFromTheEnginesSeed)
{
    // Runs 24 loads on a freshly rebuilt engine and returns which were filled. The rebuild is what
    // restarts the random sequence, so two calls can be compared.
    auto outcomes = [this]()
    {
        Rebuild();
        LocalAdNetworkConfig config;
        config.mFillRate = 0.5f;
        config.mLoadDelaySeconds = 0.0f;
        Network().SetConfig(config);
        Network().Initialize();
        std::vector<bool> filled;
        for (int i = 0; i < 24; ++i)
        {
            Network().LoadAd(LocalAdFormat::Interstitial, kUnit);
            // Even with a delay of 0 the result needs a frame step before readiness is read.
            StepFrames(1);
            filled.push_back(Network().IsAdReady(LocalAdFormat::Interstitial, kUnit));
            // Showing uses up a filled ad. Without this the ad would stay ready, and the following
            // entries would read true whatever their own draw gave.
            Network().ShowAd(LocalAdFormat::Interstitial, kUnit);
            Network().Close();
            StepFrames(1);
        }
        return filled;
    };
    const std::vector<bool> first = outcomes();
    EXPECT_EQ(outcomes(), first);
    // Equal runs alone would also pass if the rate were treated as 0 or 1, so both outcomes must
    // occur among the 24.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(AdNetworkTest, ForcedFillOverridesTheRateAndLoadsBeforeInitializationFail)
{
    Record();
    // Initialize() has not run yet, so the request fails after a single frame instead of waiting
    // for the load delay.
    Network().LoadAd(LocalAdFormat::Interstitial, kUnit);
    StepFrames(1);
    EXPECT_EQ(mSeen, std::vector<std::string>{"iv:load_failed"});
    mSeen.clear();
    Network().Initialize();
    // The configured rate is still the default 1, which would fill, so a failure here can only
    // come from the forced value.
    Network().ForceFill(false);
    Network().LoadAd(LocalAdFormat::Interstitial, kUnit);
    StepSeconds(1.0f);
    EXPECT_EQ(mSeen, std::vector<std::string>{"iv:load_failed"});
    // The request refused before initialization counts too: one before and one after make 2.
    EXPECT_EQ(Network().LoadRequestCount(LocalAdFormat::Interstitial), 2);
}

TEST_F(AdNetworkTest, ShowsReportInTheOrderOfTheMediationService)
{
    struct Case
    {
        LocalAdFormat mFormat;
        bool mCloseEarly;
        std::vector<std::string> mExpected;
    };
    // Only a rewarded ad that runs its full length reports a reward, and it does so before
    // "hidden". An interstitial gives the same two events whether or not it is closed early.
    const std::vector<Case> cases = {
        {LocalAdFormat::Rewarded, false, {"rv:displayed", "rv:reward", "rv:hidden"}},
        {LocalAdFormat::Rewarded, true, {"rv:displayed", "rv:hidden"}},
        {LocalAdFormat::Interstitial, false, {"iv:displayed", "iv:hidden"}},
        {LocalAdFormat::Interstitial, true, {"iv:displayed", "iv:hidden"}},
    };
    for (const Case& c : cases)
    {
        Rebuild();
        mSeen.clear();
        Record();
        LoadReady(c.mFormat);
        Network().ShowAd(c.mFormat, kUnit);
        // Readiness drops inside ShowAd() itself, while the displayed event waits for the next
        // frame.
        EXPECT_FALSE(Network().IsAdReady(c.mFormat, kUnit)) << "a shown ad is used up";
        EXPECT_TRUE(mSeen.empty()) << "nothing is reported inside the request";
        StepFrames(1);
        ASSERT_EQ(mSeen.size(), 1u);
        EXPECT_TRUE(Network().IsShowing());
        if (c.mCloseEarly)
        {
            // Two seconds is short of the default ad length of 5, so the close comes before the
            // reward is earned.
            StepSeconds(2.0f);
            Network().Close();
        }
        // Waits 5 + 1 = 6 seconds, enough for a full ad to end and close by itself. For an ad
        // closed early the same wait shows that no late reward or second "hidden" follows.
        StepSeconds(Network().Config().mAdLengthSeconds + 1.0f);
        EXPECT_EQ(mSeen, c.mExpected) << c.mCloseEarly;
        EXPECT_FALSE(Network().IsShowing());
    }
}

TEST_F(AdNetworkTest, AShownAdRunsOnUnscaledTimeWhileTheGameIsPaused)
{
    Record();
    LoadReady(LocalAdFormat::Rewarded);
    // Set after LoadReady(), so the load runs at normal speed and only the show happens with
    // scaled time standing still.
    engine::Time::SetTimeScale(0.0f);
    Network().ShowAd(LocalAdFormat::Rewarded, kUnit);
    StepFrames(1);
    StepSeconds(2.0f);
    // The default length of 5 minus the 2 seconds stepped leaves 3. The frame that displays the ad
    // takes nothing off the countdown.
    EXPECT_FLOAT_EQ(Network().CountdownRemaining(), 3.0f);
    StepSeconds(3.0f);
    EXPECT_EQ(mSeen, (std::vector<std::string>{"rv:displayed", "rv:reward", "rv:hidden"}));
}

TEST_F(AdNetworkTest, ShowsFailToDisplayWhenNothingIsLoadedAnotherAdIsOnScreenOrTheDisplayFails)
{
    Record();
    Network().Initialize();
    Network().ShowAd(LocalAdFormat::Interstitial, kUnit);
    StepFrames(1);
    EXPECT_EQ(mSeen, std::vector<std::string>{"iv:display_failed"});

    // Initializes the same network a second time. The handlers from Record() must survive that, as
    // the lists below still depend on them.
    LoadReady(LocalAdFormat::Interstitial);
    Network().LoadAd(LocalAdFormat::Rewarded, kUnit);
    // Covers the default load delay of the rewarded ad. The clear that follows drops its
    // "rv:loaded" entry.
    StepSeconds(0.5f);
    mSeen.clear();
    Network().ShowAd(LocalAdFormat::Interstitial, kUnit);
    StepFrames(1);
    // The rewarded ad is loaded, so its failure comes from the interstitial that is already on
    // screen and not from a missing ad.
    Network().ShowAd(LocalAdFormat::Rewarded, kUnit);
    StepFrames(1);
    EXPECT_EQ(mSeen, (std::vector<std::string>{"iv:displayed", "rv:display_failed"}));
    // Takes the interstitial off screen first, otherwise the last part would fail for the same
    // reason as the one above and prove nothing about the forced failure.
    Network().Close();
    StepFrames(1);

    LoadReady(LocalAdFormat::Interstitial);
    Network().ForceDisplayFailure(true);
    Network().ShowAd(LocalAdFormat::Interstitial, kUnit);
    StepFrames(1);
    EXPECT_EQ(mSeen, std::vector<std::string>{"iv:display_failed"});
    EXPECT_FALSE(Network().IsShowing());
}

TEST_F(AdNetworkTest, ANegativeAutoCloseKeepsTheOverlayUntilClosedAndClicksAreReported)
{
    Record();
    LocalAdNetworkConfig config;
    // A negative value turns the automatic close off, so the overlay stays after the countdown has
    // ended.
    config.mAutoCloseSeconds = -1.0f;
    Network().SetConfig(config);
    LoadReady(LocalAdFormat::Rewarded);
    Network().ShowAd(LocalAdFormat::Rewarded, kUnit);
    StepFrames(1);
    Network().Click();
    // Far longer than the 5 second ad, so the countdown is over and only Close() can end the show.
    // The list is compared at the end, which fixes that the reward precedes "hidden" but not the
    // moment it arrives.
    StepSeconds(30.0f);
    EXPECT_TRUE(Network().IsShowing());
    Network().Close();
    StepFrames(1);
    EXPECT_EQ(mSeen, (std::vector<std::string>{"rv:displayed", "rv:clicked", "rv:reward", "rv:hidden"}));
}

TEST_F(AdNetworkTest, SettingsComeFromTheDataFolderFile)
{
    // The file must be written before Rebuild(), which is when the settings are read. The delay,
    // rate and length all differ from their defaults of 0.5, 1 and 5, so a value that was not read
    // would show.
    WriteDataFile("ad_network.json", R"({"load_delay_seconds": 1.5, "fill_rate": 0.25, "ad_length_seconds": 8,
        "display_failure_rate": 0.5, "auto_close_seconds": -1})");
    Rebuild();
    const LocalAdNetworkConfig& config = Network().Config();
    EXPECT_FLOAT_EQ(config.mLoadDelaySeconds, 1.5f);
    EXPECT_FLOAT_EQ(config.mFillRate, 0.25f);
    EXPECT_FLOAT_EQ(config.mAdLengthSeconds, 8.0f);
    EXPECT_FLOAT_EQ(config.mDisplayFailureRate, 0.5f);
    EXPECT_FLOAT_EQ(config.mAutoCloseSeconds, -1.0f);
    EXPECT_TRUE(Logs().Texts(engine::LogLevel::Warning).empty());

    // A number out of range is moved to the nearest bound, here 2 to 1, while a value of the wrong
    // type falls back to the default. The length becomes 5 and not the 8 of the previous file, so
    // nothing carries over from it.
    WriteDataFile("ad_network.json", R"({"display_failure_rate": 2, "ad_length_seconds": "long"})");
    Rebuild();
    EXPECT_FLOAT_EQ(Network().Config().mDisplayFailureRate, 1.0f);
    EXPECT_FLOAT_EQ(Network().Config().mAdLengthSeconds, 5.0f);
    EXPECT_EQ(Logs().Count("[LocalAdNetwork] ad_network.json: \"display_failure_rate\" is 2"), 1);
    EXPECT_EQ(Logs().Count("[LocalAdNetwork] ad_network.json: \"ad_length_seconds\" is not a number"), 1);

    // Text that does not parse leaves the settings at their defaults and is reported once.
    WriteDataFile("ad_network.json", "{ not json");
    Rebuild();
    EXPECT_FLOAT_EQ(Network().Config().mLoadDelaySeconds, 0.5f);
    EXPECT_FLOAT_EQ(Network().Config().mFillRate, 1.0f);
    EXPECT_FLOAT_EQ(Network().Config().mAdLengthSeconds, 5.0f);
    EXPECT_EQ(Logs().Count("ad_network.json does not parse"), 1);
}

TEST_F(AdNetworkTest, ParsedMembersOfTheWrongTypeKeepTheirDefaultAndRatesAreBounded)
{
    struct Case
    {
        const char* mJson;
        float mFill;
        float mDelay;
        std::vector<std::string> mWarnings;
    };
    // Warnings come in the parser's order, not the document's: the delay is reported before the
    // rate even where the rate is written first. The delay 1e300 is too large for a float and is
    // bounded to 1000000000. A top-level array gives plain defaults and no warning.
    const std::vector<Case> cases = {
        {R"({"fill_rate": "0.3"})", 1.0f, 0.5f, {R"("fill_rate" is not a number: "0.3"; using 1)"}},
        {R"({"fill_rate": 3, "load_delay_seconds": -2})",
         1.0f,
         0.0f,
         {R"("load_delay_seconds" is -2, outside 0 to 1000000000; using 0)",
          R"("fill_rate" is 3, outside 0 to 1; using 1)"}},
        {R"({"fill_rate": -1})", 0.0f, 0.5f, {R"("fill_rate" is -1, outside 0 to 1; using 0)"}},
        {R"({"fill_rate": 5})", 1.0f, 0.5f, {R"("fill_rate" is 5, outside 0 to 1; using 1)"}},
        {R"({"load_delay_seconds": 1e300})",
         1.0f,
         1.0e9f,
         {R"("load_delay_seconds" is 1e+300, outside 0 to 1000000000; using 1000000000)"}},
        {R"({"load_delay_seconds": null, "fill_rate": true})",
         1.0f,
         0.5f,
         {R"("load_delay_seconds" is not a number: null; using 0.5)",
          R"("fill_rate" is not a number: true; using 1)"}},
        {R"({"other": 1, "load_delay_seconds": 2})", 1.0f, 2.0f, {R"(unknown member "other" ignored)"}},
        {R"({"fill_rate": 0.25, "load_delay_seconds": 0})", 0.25f, 0.0f, {}},
        {R"([1, 2])", 1.0f, 0.5f, {}},
    };
    for (const Case& c : cases)
    {
        // The whole warning list is compared below, so messages left from the previous case would
        // make this one fail.
        Logs().Clear();
        const LocalAdNetworkConfig config = LocalAdNetwork::ParseConfig(c.mJson, LocalAdNetworkConfig{});
        EXPECT_FLOAT_EQ(config.mFillRate, c.mFill) << c.mJson;
        EXPECT_FLOAT_EQ(config.mLoadDelaySeconds, c.mDelay) << c.mJson;
        std::vector<std::string> expected;
        for (const std::string& warning : c.mWarnings)
        {
            expected.push_back("[LocalAdNetwork] ad_network.json: " + warning);
        }
        EXPECT_EQ(Logs().Texts(engine::LogLevel::Warning), expected) << c.mJson;
    }
}

} // namespace

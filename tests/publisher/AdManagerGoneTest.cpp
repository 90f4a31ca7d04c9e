/*
 * Checks that a show under way still ends for the game, with one FAIL, when the ad manager
 * disappears before the show is over. The tests load both ads, start a show and then remove the
 * manager by destroying it, its object or the whole engine. The callbacks write status names into
 * vectors owned by the test, which must outlive the engine because teardown itself can report. A
 * show that has already ended must hear nothing more.
 */
#include "tests/publisher/AdTestEngine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "publisher/RavloVideoPlace.h"
#include "publisher/RavloVideoStatus.h"

#include <string>
#include <vector>

using namespace game;

namespace
{

class AdManagerGoneTest : public ad_testing::AdTestEngine
{
protected:
    /// A fresh engine whose manager has both ads loaded; pInactive puts the manager on an inactive object,
    /// whose components get no lifecycle hooks.
    void StartWithAdsLoaded(bool pInactive = false)
    {
        Rebuild();
        if (pInactive)
        {
            // The manager is added by hand to an object that is already inactive, before Manager()
            // is used on the fresh engine, so that this one is the instance the test works on.
            engine::GameObject* holder = NewObject("InactiveAds");
            holder->SetActive(false);
            holder->AddComponent<RavloAdManager>();
        }
        Manager().Init();
        StepSeconds(4.0f);
    }
    /// Starts a show of pFormat whose statuses go to pHeard (which outlives the engine).
    void StartShow(LocalAdFormat pFormat, std::vector<std::string>& pHeard)
    {
        if (pFormat == LocalAdFormat::Interstitial)
        {
            Manager().ShowInterstitial([&pHeard](RavloIntersitialStatus pStatus)
                                       { pHeard.emplace_back(StatusName(pStatus)); },
                                       "stage_end");
            return;
        }
        // A failed ASSERT here only leaves this helper; the calling test goes on.
        ASSERT_TRUE(Manager().ShowVideo([&pHeard](RavloVideoStatus pStatus)
                                        { pHeard.emplace_back(StatusName(pStatus)); },
                                        RavloVideoPlace("end_coin", "end_coin", "end_coin")));
    }
};

TEST_F(AdManagerGoneTest, AShowEndsAsOneFailureWhenTheManagerIsDestroyedFirst)
{
    struct Case
    {
        const char* mName;
        LocalAdFormat mFormat;
        bool mOnScreen; // destroyed after the network reported the ad on screen, else before it answered
        std::vector<std::string> mExpected;
        bool mInactive = false;
    };
    const std::vector<Case> cases = {
        {"interstitial, manager destroyed before the answer", LocalAdFormat::Interstitial, false, {"FAIL"}},
        {"video, manager destroyed before the answer", LocalAdFormat::Rewarded, false, {"FAIL"}},
        {"interstitial, its object destroyed while on screen", LocalAdFormat::Interstitial, true, {"FAIL"}},
        {"video, its object destroyed while on screen", LocalAdFormat::Rewarded, true, {"SHOW", "FAIL"}},
        // No destroy hook runs here: the continuation itself finds the manager gone.
        {"video, inactive manager destroyed before the answer",
         LocalAdFormat::Rewarded,
         false,
         {"FAIL"},
         true},
    };
    // Sized before the loop, because callbacks hold references to the elements, which growth of
    // the vector would invalidate.
    std::vector<std::vector<std::string>> heard(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.mName);
        StartWithAdsLoaded(c.mInactive);
        StartShow(c.mFormat, heard[i]);
        if (c.mOnScreen)
        {
            // One frame lets the network report the ad on screen; a video has passed SHOW on by
            // then, an interstitial has not. In the other branch no frame runs, so the immediate
            // destroy comes before any answer.
            StepFrames(1);
            engine::Object::Destroy(&Manager().GetGameObject());
        }
        else
        {
            engine::Object::DestroyImmediate(&Manager());
        }
        StepSeconds(8.0f); // the network goes on: the ad is shown, ends and closes
        EXPECT_EQ(heard[i], c.mExpected);
        EXPECT_FALSE(RavloSingleton<RavloAdManager>::HasInstance()) << "the continuation made no new manager";
        // Captured logs survive Rebuild, so the count grows by one per case: i = 2 expects 3 in
        // total.
        EXPECT_EQ(Logs().Count("[RavloAdManager] gone before the ad show ended"), static_cast<int>(i + 1));
    }
}

TEST_F(AdManagerGoneTest, AShowUnderWayAtEngineTeardownEndsAsOneFailure)
{
    struct Case
    {
        LocalAdFormat mFormat;
        std::vector<std::string> mExpected;
    };
    const std::vector<Case> cases = {
        {LocalAdFormat::Interstitial, {"FAIL"}},
        {LocalAdFormat::Rewarded, {"SHOW", "FAIL"}},
    };
    std::vector<std::vector<std::string>> heard(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        StartWithAdsLoaded();
        StartShow(cases[i].mFormat, heard[i]);
        StepFrames(1);
        // Stopping the engine must deliver the FAIL itself, since no further frame is stepped
        // before the check.
        StopEngine();
        EXPECT_EQ(heard[i], cases[i].mExpected) << i;
    }
}

TEST_F(AdManagerGoneTest, AShowThatEndedHearsNothingMoreWhenTheManagerGoes)
{
    StartWithAdsLoaded();
    std::vector<std::string> heard;
    StartShow(LocalAdFormat::Rewarded, heard);
    StepSeconds(6.0f);
    ASSERT_EQ(heard, (std::vector<std::string>{"SHOW", "CLOSE", "SUCCESS"}));
    // The show already gave its final status, so neither the manager's destruction nor the
    // teardown may add a FAIL to the three.
    engine::Object::DestroyImmediate(&Manager());
    StopEngine();
    EXPECT_EQ(heard, (std::vector<std::string>{"SHOW", "CLOSE", "SUCCESS"}));
}

} // namespace

// Hits on a fort: troop loss, capture with the surplus, and what a capture changes (camp, model, roads,
// timers, effect, analytics, the map's notification).

#include "battle/forts/FortBase.h"
#include "battle/forts/FortModel.h"
#include "battle/map/MapManager.h"
#include "battle/roads/Road.h"
#include "battle/timers/TimerUnit.h"
#include "battle/units/SoldierBase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "publisher/backends/AnalyticsEventStore.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "tests/battle/BattleFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using battletest::BattleFixture;

namespace
{

// Hits forts through ConsumeTroops and checks what a hit leaves behind: troops, level and, after a
// capture, the out-roads, model, timers, effect and reported event. The fixture supplies the map
// that forts and roads are made on, and the tests put roads on a fort's lists themselves. To check
// the order of a capture, one test takes a snapshot from inside DelFortCampSwitch, which runs
// halfway through ConsumeTroops, and compares it with the state after the call. Rows of a table
// must not affect each other, so a loop either destroys its fort or restarts the engine and makes
// a new map.
class FortCaptureTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        mMap = &NewMap();
    }

    // Creates the road on the map with its forward path running from pFrom to pTo. It does not
    // join the fort's out-road list by this; the test does that with AddOutRoad or AddInRoad.
    std::shared_ptr<Road> RoadBetween(FortBase& pFrom, FortBase& pTo)
    {
        return mMap->CreateRoad(&pFrom, &pTo,
                                StraightPath(pFrom.GetTransform().Position(), pTo.GetTransform().Position()));
    }

    /// Live root objects of the active scene named pName.
    static int CountNamed(const std::string& pName)
    {
        int count = 0;
        for (const GameObject* object : Engine::Get().ActiveScene().RootObjects())
        {
            // An object marked for destruction stays in the scene until the frame ends, so it is
            // skipped here; otherwise something already going would still count.
            count += object->Name() == pName && !object->IsDestroyPending() ? 1 : 0;
        }
        return count;
    }

    /// The analytics events named like a camp change, as (name, attributes).
    static std::vector<std::pair<std::string, AnalyticsAttributes>> CampEvents()
    {
        std::vector<std::pair<std::string, AnalyticsAttributes>> out;
        for (const AnalyticsEvent& event : AnalyticsEventStore::Current().Events())
        {
            // Other events in the store are ignored, so a test can demand an exact list without
            // knowing what else was reported.
            if (event.mName == "lose_base" || event.mName == "new_base" || event.mName == "new_area")
            {
                out.emplace_back(event.mName, event.mAttributes);
            }
        }
        return out;
    }

    // Not owned. It must be replaced after Restart, as the old map does not outlive the engine it
    // was made in.
    MapManager* mMap = nullptr;
};

} // namespace

TEST_F(FortCaptureTest, AHitRemovesTroopsAndCapturesWithTheSurplus)
{
    struct Case
    {
        const char* mName;
        int mTroops;
        // A check on the starting state, not an input: the level follows from the troops, with
        // level 2 from 20 troops and level 3 from 30.
        int mLevelBefore;
        int mHit;
        int mMaxTroops;
        FortCamp mCamp;
        int mTroopsAfter;
        int mLevelAfter;
    };
    using enum FortCamp;
    // The attacker is Red in every row. A hit that leaves troops recomputes the level: 25 - 6 = 19
    // falls below 20, so level 1. A hit equal to the troops captures with 0 and keeps the old
    // level, so 25 hit by 25 still shows level 2. With a surplus the level comes from the new
    // troops: 50 on 10 leaves 40, level 3, or 35 where the cap is 35.
    const Case cases[] = {
        {"a hit short of the troops", 5, 1, 3, 99, Blue, 2, 1},
        {"a hit that brings a level down", 25, 2, 6, 99, Blue, 19, 1},
        {"hit by 1 at 1 troop", 1, 1, 1, 99, Red, 0, 1},
        {"an exact hit keeps the level", 25, 2, 25, 99, Red, 0, 2},
        {"an exact hit keeps level 3", 35, 3, 35, 99, Red, 0, 3},
        {"the surplus becomes the new troops", 10, 1, 50, 99, Red, 40, 3},
        {"the surplus is capped", 10, 1, 50, 35, Red, 35, 3},
        {"a surplus of one", 20, 2, 21, 99, Red, 1, 1},
        {"hit at 0 troops", 0, 1, 1, 99, Red, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Written for each row before the fort is made, so the cap of 35 in one row does not reach
        // the next.
        GameConfig::Instance().MaxTroops = c.mMaxTroops;
        FortBase& fort = NewFort(Blue, c.mTroops, {0, 0, 0}, mMap);
        ASSERT_EQ(fort.Level(), c.mLevelBefore);
        fort.ConsumeTroops(c.mHit, Red);
        EXPECT_EQ(fort.Camp(), c.mCamp);
        EXPECT_EQ(fort.Troops(), c.mTroopsAfter);
        EXPECT_EQ(fort.Level(), c.mLevelAfter);
        // Immediate, because no frame is stepped in this loop that would carry out a deferred
        // destruction.
        Object::DestroyImmediate(&fort.GetGameObject());
    }
}

// Follows one fort through 1 - 1 = 0 (Red, 0 troops), then a hit of 1 on 0 troops (Blue with the
// surplus of 1), then 1 - 1 = 0 again (Red). The switch callback must run for the captures without
// a surplus too, hence three calls.
TEST_F(FortCaptureTest, AFortAtZeroChangesHandsOnEveryHit)
{
    FortBase& fort = NewFort(FortCamp::Blue, 1, {0, 0, 0}, mMap);
    int switches = 0;
    fort.DelFortCampSwitch = [&switches] { ++switches; };
    fort.ConsumeTroops(1, FortCamp::Red);
    EXPECT_EQ(fort.Camp(), FortCamp::Red);
    EXPECT_EQ(fort.Troops(), 0);
    fort.ConsumeTroops(1, FortCamp::Blue);
    EXPECT_EQ(fort.Camp(), FortCamp::Blue);
    EXPECT_EQ(fort.Troops(), 1);
    fort.ConsumeTroops(1, FortCamp::Red);
    EXPECT_EQ(fort.Camp(), FortCamp::Red);
    EXPECT_EQ(fort.Troops(), 0);
    EXPECT_EQ(switches, 3);
}

TEST_F(FortCaptureTest, ACaptureRunsItsStepsInOrderBeforeTheSurplusArrives)
{
    // Set before the capture, because the event carries the player's level as text.
    PlayerData::Instance().SetLevel(7);
    // 30 troops give level 3, which leaves room for both out-roads below; at level 1 the second
    // AddOutRoad would be refused.
    FortBase& fort = NewFort(FortCamp::Blue, 30, {0, 0, 0}, mMap);
    FortBase& east = NewFort(FortCamp::Red, 10, {6, 0, 0}, mMap);
    FortBase& north = NewFort(FortCamp::Red, 10, {0, 6, 0}, mMap);
    FortBase& west = NewFort(FortCamp::Red, 10, {-6, 0, 0}, mMap);
    // A one-way out-road, a road used both ways and an in-road only.
    const std::shared_ptr<Road> oneWay = RoadBetween(fort, east);
    const std::shared_ptr<Road> twoWays = RoadBetween(north, fort);
    const std::shared_ptr<Road> inOnly = RoadBetween(west, fort);
    fort.AddOutRoad(oneWay);
    fort.AddOutRoad(twoWays);
    fort.AddInRoad(twoWays);
    fort.AddInRoad(inOnly);
    fort.Active(true);
    // Uses up part of both countdowns, so that a restarted one can be told from one that kept
    // running. Five frames are far less than either period, so the fort still has 30 troops when
    // it is hit.
    StepFrames(5);
    const GameObject* oldModel = &fort.mModel->GetGameObject();
    ASSERT_EQ(oldModel->Name(), "Blue(Clone)");
    const int effectsBefore = CountNamed("FX_Change(Clone)");

    // Values copied inside the callback. The fort goes on changing once the callback returns, so
    // references would show the end state instead of the middle of the capture.
    struct Seen
    {
        FortCamp mCamp;
        int mTroops;
        std::vector<std::shared_ptr<Road>> mOut;
        std::vector<std::shared_ptr<Road>> mIn;
        std::string mModel;
        // The old model is switched off at once although its destruction waits for the end of the
        // frame, so the two models are not visible together.
        bool mOldModelGoing;
        bool mTimersRunning;
        bool mFreshCountdowns;
        int mEffects;
        std::size_t mEvents;
    };
    std::optional<Seen> seen;
    fort.DelFortCampSwitch = [&]
    {
        seen = Seen{fort.Camp(),
                    fort.Troops(),
                    fort.mOutRoads,
                    fort.mInRoads,
                    fort.mModel ? fort.mModel->GetGameObject().Name() : "",
                    oldModel->IsDestroyPending() && !oldModel->ActiveSelf(),
                    fort.mSendTimer->IsRunning() && fort.mRecoverTimer->IsRunning(),
                    std::abs(fort.mSendTimer->mTimeCounter - fort.SendPeriod()) < 1e-5f &&
                        std::abs(fort.mRecoverTimer->mTimeCounter - fort.RecoverPeriod()) < 1e-5f,
                    CountNamed("FX_Change(Clone)"),
                    CampEvents().size()};
    };
    // 32 on 30 troops: the capture takes 30 and a surplus of 2 is left for the new camp.
    fort.ConsumeTroops(32, FortCamp::Red);

    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->mCamp, FortCamp::Red);
    EXPECT_EQ(seen->mTroops, 0) << "the surplus comes after the camp change";
    // The road used both ways leaves the out-list, since the other fort also sends along it, while
    // the in-list stays as it was.
    EXPECT_THAT(seen->mOut, ::testing::ElementsAre(oneWay));
    EXPECT_THAT(seen->mIn, ::testing::ElementsAre(twoWays, inOnly));
    EXPECT_EQ(seen->mModel, "Red(Clone)");
    EXPECT_TRUE(seen->mOldModelGoing);
    EXPECT_TRUE(seen->mTimersRunning);
    EXPECT_TRUE(seen->mFreshCountdowns) << "the timers start over on the speeds of the new camp";
    EXPECT_EQ(seen->mEffects, effectsBefore + 1);
    EXPECT_EQ(seen->mEvents, 1u);
    EXPECT_THAT(CampEvents(), ::testing::ElementsAre(std::pair<std::string, AnalyticsAttributes>{
                                  "lose_base", {{"stage_level", "7"}}}));

    // Then the surplus: 2 troops, level 1, one road; the next countdowns use those speeds.
    EXPECT_EQ(fort.Troops(), 2);
    EXPECT_EQ(fort.Level(), 1);
    // Send factor: 2 / 10 counts as 0 steps, so 1 - 0.3 for the one road is 0.7. Recovery factor:
    // 0.2 for level 1, plus 1, minus 0.5 for the road, is also 0.7.
    EXPECT_NEAR(fort.mSendTimer->mTotalTime, 1.0 / 0.7, 1e-5);
    EXPECT_NEAR(fort.mRecoverTimer->mTotalTime, 1.0 / 0.7, 1e-5);
    // The new model shows the level.
    ASSERT_TRUE(fort.mModel);
    EXPECT_EQ(fort.mModel->mCurrentLevel, 1);
    // The pending destruction is carried out in this frame. From here on the old model is compared
    // by address and no longer read.
    StepFrames(1);
    EXPECT_FALSE(oldModel == &fort.mModel->GetGameObject());
    EXPECT_EQ(fort.mModelTrans->ChildCount(), 1) << "the old model is gone";

    // The kept road now carries the new camp's soldiers.
    oneWay->IsFinished = true;
    fort.SendTroops();
    const std::vector<SoldierBase*> sent = FindObjectsOfType<SoldierBase>(true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->Camp(), FortCamp::Red);
    EXPECT_EQ(sent[0]->TargetFort(), &east);
}

TEST_F(FortCaptureTest, OnlyThePlayersGainsAndLossesAreReported)
{
    struct Case
    {
        FortCamp mFrom;
        FortCamp mTo;
        const char* mEvent; // null: no event
    };
    using enum FortCamp;
    // Blue is the player's camp. Losing a fort gives the same event whoever takes it, while a gain
    // is told apart by the former owner: neutral or enemy. Changes between the other camps stay
    // silent.
    const Case cases[] = {{Blue, Red, "lose_base"}, {Blue, Empty, "lose_base"}, {Empty, Blue, "new_base"},
                          {Red, Blue, "new_area"},  {Empty, Red, nullptr},      {Red, Empty, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << CampName(c.mFrom) << " to " << CampName(c.mTo));
        PlayerData::Instance().SetLevel(12);
        FortBase& fort = NewFort(c.mFrom, 3, {0, 0, 0}, mMap);
        // One more than the fort's 3 troops, so each row is a capture with a surplus of 1.
        fort.ConsumeTroops(4, c.mTo);
        ASSERT_EQ(fort.Camp(), c.mTo);
        if (c.mEvent != nullptr)
        {
            EXPECT_THAT(CampEvents(), ::testing::ElementsAre(std::pair<std::string, AnalyticsAttributes>{
                                          c.mEvent, {{"stage_level", "12"}}}));
        }
        else
        {
            EXPECT_TRUE(CampEvents().empty());
        }
        // The next row expects a list with just its own event, so the engine starts afresh, and
        // the map and forts with it.
        Restart(Options());
        mMap = &NewMap();
    }
}

TEST_F(FortCaptureTest, ACaptureStartsTheTimersOfTheNewCampOnly)
{
    struct Case
    {
        FortCamp mFrom;
        FortCamp mTo;
        bool mRunning;
    };
    using enum FortCamp;
    const Case cases[] = {{Blue, Red, true}, {Empty, Blue, true}, {Blue, Empty, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << CampName(c.mFrom) << " to " << CampName(c.mTo));
        FortBase& fort = NewFort(c.mFrom, 1, {0, 0, 0}, mMap);
        fort.Active(true);
        // An exact hit leaves 0 troops at level 1, so the count below consists of recoveries
        // alone: the first comes after about 0.83 s and a second would need about 1.67 s.
        fort.ConsumeTroops(1, c.mTo);
        EXPECT_EQ(fort.mSendTimer->IsRunning(), c.mRunning);
        EXPECT_EQ(fort.mRecoverTimer->IsRunning(), c.mRunning);
        StepSeconds(1.0);
        EXPECT_EQ(fort.Troops(), c.mRunning ? 1 : 0) << "one recovery in a second at 1/1.2 s";
        Object::DestroyImmediate(&fort.GetGameObject());
    }
}

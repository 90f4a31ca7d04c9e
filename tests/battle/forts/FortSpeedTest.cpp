// A fort's level, its send and recovery speeds and the out-road limit its level sets.

#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/match/MatchServices.h"
#include "battle/roads/Road.h"
#include "battle/timers/TimerUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace engine;
using namespace game;
using battletest::BattleFixture;

namespace
{

constexpr double kStep = 1.0 / 60.0;

class FortSpeedTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        mMap = &NewMap();
    }

    /// A road from pFrom to a fort far away, so soldiers sent along it never arrive during a test.
    std::shared_ptr<Road> FarRoad(FortBase& pFrom, bool pFinished)
    {
        const Vector3 start = pFrom.GetTransform().Position();
        FortBase& far = NewFort(FortCamp::Empty, 5, start + Vector3(0, 60, 0), mMap);
        std::shared_ptr<Road> road =
            mMap->CreateRoad(&pFrom, &far, StraightPath(start, start + Vector3(0, 60, 0)));
        road->IsFinished = pFinished;
        return road;
    }

    /// A Blue fort at pX with pTroops and pRoads out-roads; roads are added at 40 troops so the level allows
    /// them, then the troops are set and the fort updated.
    FortBase& FortWithRoads(int pTroops, int pRoads, bool pFinished, float pX = 0.0f)
    {
        FortBase& fort = NewFort(FortCamp::Blue, 40, {pX, 0, 0}, mMap);
        for (int i = 0; i < pRoads; ++i)
        {
            fort.AddOutRoad(FarRoad(fort, pFinished));
        }
        fort.mTroops = pTroops;
        fort.SupplyTroops(0);
        return fort;
    }

    MapManager* mMap = nullptr;
};

struct SpeedCase
{
    int mTroops;
    int mRoads;
    int mLevel;
    double mSendPeriod;
    double mRecoverPeriod;
};

// Periods in seconds, from the rules: send max(troops/10 * 0.25 + 1 - 0.3 roads, 0.3), recover
// max(level * 0.2 + 1 - 0.5 roads, 0.3), each over a delta of 1 s.
const SpeedCase kSpeedCases[] = {
    {1, 0, 1, 1.0, 1.0 / 1.2},
    {5, 0, 1, 1.0, 1.0 / 1.2},
    {9, 0, 1, 1.0, 1.0 / 1.2},
    {10, 0, 1, 1.0 / 1.25, 1.0 / 1.2},
    {19, 0, 1, 1.0 / 1.25, 1.0 / 1.2},
    {19, 1, 1, 1.0 / 0.95, 1.0 / 0.7},
    {20, 0, 2, 1.0 / 1.5, 1.0 / 1.4},
    {25, 0, 2, 1.0 / 1.5, 1.0 / 1.4},
    {29, 0, 2, 1.0 / 1.5, 1.0 / 1.4},
    {25, 1, 2, 1.0 / 1.2, 1.0 / 0.9},
    {25, 2, 2, 1.0 / 0.9, 1.0 / 0.4},
    {30, 0, 3, 1.0 / 1.75, 1.0 / 1.6},
    {40, 0, 3, 1.0 / 2.0, 1.0 / 1.6},
    {40, 3, 3, 1.0 / 1.1, 1.0 / 0.3},
    {99, 0, 3, 1.0 / 3.25, 1.0 / 1.6},
    // Floors: both factors stop at 0.3 (a fort of level 1 keeps three roads taken at level 3).
    {5, 3, 1, 1.0 / 0.3, 1.0 / 0.3},
};

/// Frames in pPeriod seconds. A countdown expires on the first frame that uses it up and restarts from its
/// full period, so each expiry lands at most one frame after this.
double FramesFor(double pPeriod)
{
    return pPeriod / kStep;
}

} // namespace

TEST_F(FortSpeedTest, LevelAndPeriodsFollowTroopsAndOutRoads)
{
    for (const SpeedCase& c : kSpeedCases)
    {
        SCOPED_TRACE(testing::Message() << c.mTroops << " troops, " << c.mRoads << " roads");
        FortBase& fort = FortWithRoads(c.mTroops, c.mRoads, false);
        EXPECT_EQ(fort.Level(), c.mLevel);
        EXPECT_NEAR(fort.SendPeriod(), c.mSendPeriod, 1e-5);
        EXPECT_NEAR(fort.RecoverPeriod(), c.mRecoverPeriod, 1e-5);
        // The timers are told the period the next countdown uses.
        ASSERT_TRUE(fort.mSendTimer && fort.mRecoverTimer);
        EXPECT_NEAR(fort.mSendTimer->mTotalTime, c.mSendPeriod, 1e-5);
        EXPECT_NEAR(fort.mRecoverTimer->mTotalTime, c.mRecoverPeriod, 1e-5);
    }
}

TEST_F(FortSpeedTest, ActiveTimersSendAndRecoverAtThosePeriods)
{
    // Troop counts whose first recoveries keep the level and the troops / 10 step.
    const SpeedCase cases[] = {
        {5, 0, 1, 1.0, 1.0 / 1.2},         {25, 0, 2, 1.0 / 1.5, 1.0 / 1.4}, {40, 0, 3, 1.0 / 2.0, 1.0 / 1.6},
        {12, 1, 1, 1.0 / 0.95, 1.0 / 0.7}, {25, 2, 2, 1.0 / 0.9, 1.0 / 0.4},
    };
    for (const SpeedCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mTroops << " troops, " << c.mRoads << " roads");
        // The roads are finished, so each send tick shows as c.mRoads new soldiers.
        FortBase& fort = FortWithRoads(c.mTroops, c.mRoads, true);
        fort.Active(true);
        std::vector<long> recoveries;
        std::vector<long> sends;
        int troops = fort.Troops();
        std::size_t units = CountUnits();
        const auto frames = static_cast<long>(FramesFor(std::max(c.mSendPeriod, c.mRecoverPeriod)) * 2) + 4;
        for (long frame = 1; frame <= frames; ++frame)
        {
            StepFrames(1);
            if (fort.Troops() != troops)
            {
                EXPECT_EQ(fort.Troops(), troops + 1);
                recoveries.push_back(frame);
                troops = fort.Troops();
            }
            if (CountUnits() != units)
            {
                EXPECT_EQ(CountUnits(), units + static_cast<std::size_t>(c.mRoads));
                sends.push_back(frame);
                units = CountUnits();
            }
        }
        ASSERT_GE(recoveries.size(), 2u);
        EXPECT_NEAR(recoveries[0], FramesFor(c.mRecoverPeriod), 1.0);
        EXPECT_NEAR(recoveries[1] - recoveries[0], FramesFor(c.mRecoverPeriod), 1.0);
        if (c.mRoads > 0)
        {
            ASSERT_GE(sends.size(), 2u);
            EXPECT_NEAR(sends[0], FramesFor(c.mSendPeriod), 1.0);
            EXPECT_NEAR(sends[1] - sends[0], FramesFor(c.mSendPeriod), 1.0);
        }
        Restart(Options());
        mMap = &NewMap();
    }
}

TEST_F(FortSpeedTest, ARunningCountdownKeepsItsPeriodAndTheNextOneUsesTheNewSpeed)
{
    FortBase& fort = NewFort(FortCamp::Blue, 5, {0, 0, 0}, mMap);
    fort.Active(true);
    StepFrames(10);
    fort.SupplyTroops(20); // 25 troops: recovery now every 1/1.4 s instead of 1/1.2 s
    std::vector<long> recoveries;
    int troops = fort.Troops();
    for (long frame = 11; frame <= 120; ++frame)
    {
        StepFrames(1);
        if (fort.Troops() != troops)
        {
            recoveries.push_back(frame);
            troops = fort.Troops();
        }
    }
    ASSERT_GE(recoveries.size(), 2u);
    EXPECT_NEAR(recoveries[0], FramesFor(1.0 / 1.2), 1.0) << "the countdown under way was not shortened";
    EXPECT_NEAR(recoveries[1] - recoveries[0], FramesFor(1.0 / 1.4), 1.0);
}

TEST_F(FortSpeedTest, TheTemplateDeltasScaleThePeriods)
{
    Files().Add(
        "Resources/Prefabs/Test/SlowFort.json",
        R"({"prefab": "Prefabs/Test/Fort", "overrides": {"": {"FortBase": {"mSendDelta": 2, "mRecoverDelta": 0.5}}}})");
    Files().Add(
        "Resources/Prefabs/Test/BadFort.json",
        R"({"prefab": "Prefabs/Test/Fort", "overrides": {"": {"FortBase": {"mSendDelta": 0, "mRecoverDelta": -1}}}})");
    struct Case
    {
        const char* mPrefab;
        double mSendPeriod;
        double mRecoverPeriod;
        int mWarnings;
    };
    // 25 troops, no road: factors 1.5 and 1.4.
    const Case cases[] = {{"Prefabs/Test/SlowFort", 2.0 / 1.5, 0.5 / 1.4, 0},
                          {"Prefabs/Test/BadFort", 1.0 / 1.5, 1.0 / 1.4, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mPrefab);
        Logs().Clear();
        const Handle<GameObject> prefab = Resources::Load<GameObject>(c.mPrefab);
        ASSERT_TRUE(prefab);
        FortBase& fort = *Instantiate(*prefab)->GetComponent<FortBase>();
        fort.InitFort(MatchServices::Live(), FortCamp::Blue, FortType::Infantry, 25, false);
        EXPECT_NEAR(fort.SendPeriod(), c.mSendPeriod, 1e-5);
        EXPECT_NEAR(fort.RecoverPeriod(), c.mRecoverPeriod, 1e-5);
        EXPECT_EQ(static_cast<int>(Logs().Texts(LogLevel::Warning).size()), c.mWarnings);
    }
}

TEST_F(FortSpeedTest, TheLevelLimitsOutRoadsAndALowerLevelKeepsThoseTaken)
{
    FortBase& fort = NewFort(FortCamp::Blue, 19, {0, 0, 0}, mMap);
    const std::shared_ptr<Road> first = FarRoad(fort, false);
    const std::shared_ptr<Road> second = FarRoad(fort, false);
    EXPECT_FALSE(fort.IsOutRoadMax());
    fort.AddOutRoad(first);
    EXPECT_TRUE(fort.IsOutRoadMax()) << "level 1 allows one out-road";
    fort.AddOutRoad(second);
    EXPECT_EQ(fort.mOutRoads, std::vector<std::shared_ptr<Road>>{first});

    fort.SupplyTroops(1); // 20 troops, level 2
    EXPECT_EQ(fort.Level(), 2);
    EXPECT_FALSE(fort.IsOutRoadMax());
    fort.AddOutRoad(second);
    EXPECT_EQ(fort.mOutRoads, (std::vector<std::shared_ptr<Road>>{first, second}));
    EXPECT_TRUE(fort.IsOutRoadMax());

    fort.ConsumeTroops(1, FortCamp::Red); // back to 19: level 1 with both roads
    EXPECT_EQ(fort.Camp(), FortCamp::Blue);
    EXPECT_EQ(fort.Level(), 1);
    EXPECT_EQ(fort.mOutRoads.size(), 2u);
    EXPECT_TRUE(fort.IsOutRoadMax());
    // Removing one frees nothing at level 1; removing both does.
    fort.RemoveOutRoad(first);
    EXPECT_TRUE(fort.IsOutRoadMax());
    fort.RemoveOutRoad(second);
    EXPECT_FALSE(fort.IsOutRoadMax());
}

TEST_F(FortSpeedTest, AddOutRoadAtTheLimitNeitherAddsNorUpdates)
{
    FortBase& fort = NewFort(FortCamp::Blue, 10, {0, 0, 0}, mMap);
    int reports = 0;
    fort.DelTroopsChanged = [&reports] { ++reports; };
    const std::shared_ptr<Road> first = FarRoad(fort, false);
    fort.AddOutRoad(first);
    EXPECT_EQ(reports, 1) << "an added road updates the fort";
    EXPECT_NEAR(fort.SendPeriod(), 1.0 / 0.95, 1e-5);
    // Troops changed behind the fort's back show only on the next update.
    fort.mTroops = 25;
    fort.AddOutRoad(FarRoad(fort, false));
    EXPECT_EQ(fort.mOutRoads.size(), 1u);
    EXPECT_EQ(fort.Level(), 1);
    EXPECT_NEAR(fort.SendPeriod(), 1.0 / 0.95, 1e-5);
    EXPECT_EQ(reports, 1);
    // Adding a road already listed (under the limit) updates without a second entry.
    fort.RemoveOutRoad(first);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(fort.Level(), 2);
    fort.AddOutRoad(first);
    fort.AddOutRoad(first);
    EXPECT_EQ(fort.mOutRoads.size(), 1u);
    EXPECT_EQ(reports, 4);
}

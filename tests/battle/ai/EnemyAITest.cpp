// The enemy AI: when its turns come, which fort starts, which fort it targets, the path it plans, and
// that a seed replays the same match.

#include "battle/ai/EnemyAI.h"
#include "battle/forts/FortBase.h"
#include "battle/geometry/BezierUtils.h"
#include "battle/map/MapManager.h"
#include "battle/match/MatchServices.h"
#include "battle/roads/Road.h"
#include "battle/timers/TimerManager.h"
#include "battle/timers/TimerUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/battle/BattleFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;
using namespace game;
using battletest::BattleFixture;

namespace
{

// Gives each test a map and an AI in a fresh engine, and helpers to place forts, use up their
// roads and step until the AI digs. Since the AI draws from the engine's seed, tests that need
// several draws call Reseed in a loop.
class EnemyAITest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        Build();
    }

    /// A map and the AI on a controller object, in the current engine.
    void Build()
    {
        // Both pointers belong to the current engine's scene. After a Restart they are stale until
        // Build runs again, as are the fort references a test took before it.
        mMap = &NewMap();
        mAI = NewObject("Controller")->AddComponent<EnemyAI>();
        // The anchors went with the old engine, so their positions can start over.
        mAnchors = 0;
    }
    /// A new engine on seed pSeed, with a map and the AI.
    void Reseed(std::uint64_t pSeed)
    {
        // Starts from the current options, so that nothing but the seed changes.
        testing_support::TestEngineOptions options = Options();
        options.mSeed = pSeed;
        Restart(options);
        Build();
    }

    /// A fort of pCamp with pTroops at board point pAt, on the map.
    FortBase& Fort(FortCamp pCamp, int pTroops, Vector2 pAt)
    {
        return NewFort(pCamp, pTroops, Vector3(pAt, 0.0f), mMap);
    }
    // The road also lands on the map's list, so tests that join forts read the list's size
    // afterwards and compare against that.
    std::shared_ptr<Road> Join(FortBase& pFrom, FortBase& pTo) { return NewRoad(*mMap, pFrom, pTo); }
    /// Uses up pFort's out-roads with roads to forts off the map's list, far away.
    void FillOutRoads(FortBase& pFort)
    {
        // Ends because each Join takes up one out-road. How many are needed depends on the fort's
        // troops: with 10 it is a single one.
        while (!pFort.IsOutRoadMax())
        {
            // No map is passed, so the AI can neither start from an anchor nor aim at it. The
            // counter moves each one 10 further along x: 100, 110, 120.
            FortBase& anchor =
                NewFort(FortCamp::Empty, 10, {100.0f + 10.0f * static_cast<float>(mAnchors++), 100.0f, 0.0f});
            Join(pFort, anchor);
        }
    }

    /// Frames until the next road appears on the map, stepping one at a time; -1 after pMaxFrames without.
    long FramesToNextRoad(long pMaxFrames)
    {
        // Compares the list's length, so a road removed during the wait would hide a new one. A
        // result of 1 means the road came in the very first frame.
        const std::size_t before = mMap->mRoadList.size();
        for (long frame = 1; frame <= pMaxFrames; ++frame)
        {
            StepFrames(1);
            if (mMap->mRoadList.size() > before)
            {
                return frame;
            }
        }
        return -1;
    }
    /// Frames of pSeconds at the fixed step.
    static long FramesOf(double pSeconds) { return std::lround(pSeconds * 60.0); }

    /// The roads the AI made, as (start, end) forts.
    std::vector<std::pair<const FortBase*, const FortBase*>> Orders() const
    {
        std::vector<std::pair<const FortBase*, const FortBase*>> out;
        for (const std::shared_ptr<Road>& road : mMap->mRoadList)
        {
            out.emplace_back(road->mStartFort.Get(), road->mEndFort.Get());
        }
        return out;
    }

    MapManager* mMap = nullptr;
    EnemyAI* mAI = nullptr;
    int mAnchors = 0;
};

// Accepts 10, 11, 12 and 13. A value such as 10.5 fails the floor comparison, and the retry delay
// of 0.5 fails the range.
bool IsWholeTurnDelay(float pSeconds)
{
    return pSeconds >= 10.0f && pSeconds <= 13.0f && std::floor(pSeconds) == pSeconds;
}

} // namespace

// Runs two turns on each of 24 seeds and checks the delay the timer announces against the frames
// that really pass before the road appears.
TEST_F(EnemyAITest, TurnsComeAWholeNumberOf10To13SecondsApart)
{
    std::set<float> delays;
    for (std::uint64_t seed = 1; seed <= 24; ++seed)
    {
        SCOPED_TRACE(seed);
        Reseed(seed);
        Fort(FortCamp::Red, 25, {0, 0}); // level 2: two turns' worth of roads
        Fort(FortCamp::Blue, 10, {0, 6});
        // A second target, because the fort joined in the first turn is skipped in the next.
        Fort(FortCamp::Blue, 10, {0, -9});
        mAI->Init(MatchServices::Live(), FortCamp::Blue);
        mAI->StartAI();
        for (int turn = 0; turn < 2; ++turn)
        {
            ASSERT_TRUE(mAI->mAITimer && mAI->mAITimer->IsRunning());
            // Read before stepping: the turn arms the timer anew, and this value would be replaced
            // by the next delay.
            const float delay = mAI->mAITimer->mTotalTime;
            ASSERT_TRUE(IsWholeTurnDelay(delay)) << delay;
            delays.insert(delay);
            // 14 seconds are 840 frames, past the longest delay of 13 seconds or 780 frames, so
            // the turn must fall inside.
            const long frames = FramesToNextRoad(FramesOf(14.0));
            // One frame of slack covers rounding in the summed frame times. The -1 of a missing
            // road is far outside it and fails too.
            EXPECT_NEAR(frames, FramesOf(delay), 1) << "turn " << turn;
        }
        // The line says "enemy: none there, dig a new one", which the AI logs when it orders a new
        // road.
        EXPECT_THAT(Logs().Texts(LogLevel::Debug), ::testing::Contains("敌人:都没有，挖新的"));
    }
    // Equality checks both directions: no other delay occurs, and the 48 draws between them hit
    // all four.
    EXPECT_EQ(delays, (std::set<float>{10.0f, 11.0f, 12.0f, 13.0f}));
}

TEST_F(EnemyAITest, ATurnWithoutATargetTriesAgainHalfASecondLater)
{
    // Two red forts of equal troops: neither may reinforce the other, and there is nothing else.
    Fort(FortCamp::Red, 10, {0, 0});
    Fort(FortCamp::Red, 10, {0, 6});
    mAI->Init(MatchServices::Live(), FortCamp::Blue);
    mAI->StartAI();
    long frames = 0;
    // The timer's total time changes to the retry delay when the first turn finds nothing. The
    // frame limit keeps a failing test from looping forever; the asserts after it tell the two
    // endings apart.
    while (mAI->mAITimer->mTotalTime != EnemyAI::kRetrySeconds && frames < FramesOf(14.0))
    {
        StepFrames(1);
        ++frames;
    }
    ASSERT_TRUE(mAI->mAITimer->IsRunning());
    ASSERT_EQ(mAI->mAITimer->mTotalTime, 0.5f);
    EXPECT_TRUE(mMap->mRoadList.empty());
    // A target that turns up is taken at the next try.
    FortBase& blue = Fort(FortCamp::Blue, 10, {0, -6});
    // Counting starts right after the frame that armed the retry, so the road is due 30 frames
    // later, give or take one.
    EXPECT_NEAR(FramesToNextRoad(FramesOf(2.0)), FramesOf(0.5), 1);
    ASSERT_EQ(mMap->mRoadList.size(), 1u);
    // Either red fort may be the one that starts; the blue fort is the single target open to both.
    EXPECT_EQ(mMap->mRoadList[0]->mEndFort.Get(), &blue);
    // A successful turn goes back to the long delay.
    EXPECT_TRUE(IsWholeTurnDelay(mAI->mAITimer->mTotalTime));
}

// Having no free out-road differs from having no target: the timer stops instead of being armed
// for a retry. Played once for each camp, since the AI's camp follows from the player's camp given
// to Init.
TEST_F(EnemyAITest, WithEveryAIFortAtItsRoadLimitTheAIStopsForTheMatch)
{
    struct Case
    {
        FortCamp mPlayer;
        FortCamp mAICamp;
    };
    for (const Case c : {Case{FortCamp::Blue, FortCamp::Red}, Case{FortCamp::Red, FortCamp::Blue}})
    {
        SCOPED_TRACE(c.mPlayer == FortCamp::Blue ? "the AI plays red" : "the AI plays blue");
        Reseed(7);
        FortBase& own = Fort(c.mAICamp, 10, {0, 0});
        Fort(c.mPlayer, 10, {0, 6});
        Fort(FortCamp::Empty, 10, {6, 0});
        // One road fills a fort of 10 troops, which is the 1 that the list sizes below expect.
        FillOutRoads(own);
        // A copy of the shared pointer, taken while the fort still lists the road, because it is
        // needed for the removal later.
        const std::shared_ptr<Road> used = own.mOutRoads[0];
        mAI->Init(MatchServices::Live(), c.mPlayer);
        mAI->StartAI();
        // Longer than the longest delay, so the first turn has come and gone.
        StepSeconds(14.0);
        EXPECT_FALSE(mAI->mAITimer->IsRunning());
        EXPECT_EQ(mMap->mRoadList.size(), 1u);
        // A road freed later changes nothing until the AI is started again.
        own.RemoveOutRoad(used);
        StepSeconds(30.0);
        // Freeing the out-road takes the road off the fort but not off the map's list, so the size
        // stays at 1.
        EXPECT_EQ(mMap->mRoadList.size(), 1u);
        mAI->StartAI();
        ASSERT_GT(FramesToNextRoad(FramesOf(14.0)), 0);
        EXPECT_EQ(mMap->mRoadList.back()->mStartFort.Get(), &own);
    }
}

TEST_F(EnemyAITest, TheStartFortIsDrawnAmongTheAIFortsWithAFreeOutRoad)
{
    std::set<int> starts;
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
    {
        SCOPED_TRACE(seed);
        Reseed(seed);
        FortBase& full = Fort(FortCamp::Red, 10, {0, -6});
        FortBase& free1 = Fort(FortCamp::Red, 10, {0, 0});
        FortBase& free2 = Fort(FortCamp::Red, 10, {9, 0});
        Fort(FortCamp::Blue, 10, {4, 6});
        Fort(FortCamp::Empty, 10, {-4, 6});
        // Without a free out-road this fort must not be drawn, though it is as strong as the other
        // two.
        FillOutRoads(full);
        const std::size_t before = mMap->mRoadList.size();
        mAI->Init(MatchServices::Live(), FortCamp::Blue);
        // Plays one turn at once, without waiting for the timer.
        mAI->ExecuteOnce();
        ASSERT_EQ(mMap->mRoadList.size(), before + 1);
        const FortBase* start = mMap->mRoadList.back()->mStartFort.Get();
        ASSERT_TRUE(start == &free1 || start == &free2);
        // Stored as 1 or 2 and not as a pointer, because every seed has its own engine and
        // addresses mean nothing across them.
        starts.insert(start == &free1 ? 1 : 2);
    }
    // Both forts must come up within the 20 seeds; taking the first free one every time would fail
    // here.
    EXPECT_EQ(starts, (std::set<int>{1, 2}));
}

TEST_F(EnemyAITest, TheTargetIsTheNearestFortTheStartFortMayTakeOn)
{
    struct Other
    {
        FortCamp mCamp;
        int mTroops;
        Vector2 mAt;
        bool mJoined = false; // the start fort already sends to it
    };
    struct Case
    {
        const char* mName;
        int mStartTroops;
        std::vector<Other> mOthers;
        int mTarget; // index into mOthers; -1 for none
    };
    using enum FortCamp;
    // The first case has squared distances of 81, 36 and 49, so index 1 wins. The own-fort cases
    // pin down two limits: at most 20 troops (20 is taken, 21 refused, both against 35) and at
    // least 10 fewer than the start fort (15 against 25 is taken, 16 refused). A refused or joined
    // fort stands nearer than the expected target, so that distance alone would pick it.
    const Case cases[] = {
        {"the nearest by squared distance",
         10,
         {{Blue, 10, {0, 9}}, {Empty, 10, {0, -6}}, {Blue, 10, {7, 0}}},
         1},
        {"a tie goes to the earlier fort", 10, {{Blue, 10, {6, 0}}, {Empty, 10, {0, 6}}}, 0},
        {"a tie goes to the earlier fort, either camp", 10, {{Empty, 10, {0, 6}}, {Blue, 10, {6, 0}}}, 0},
        {"a fort it already sends to is skipped", 25, {{Blue, 10, {0, 4}, true}, {Blue, 10, {0, 8}}}, 1},
        {"an own fort of 20 with 15 fewer", 35, {{Red, 20, {0, 4}}, {Blue, 10, {0, 8}}}, 0},
        {"an own fort of 21 is too strong", 35, {{Red, 21, {0, 4}}, {Blue, 10, {0, 8}}}, 1},
        {"an own fort only 9 fewer", 25, {{Red, 16, {0, 4}}, {Blue, 10, {0, 8}}}, 1},
        {"an own fort exactly 10 fewer", 25, {{Red, 15, {0, 4}}, {Blue, 10, {0, 8}}}, 0},
        {"player and neutral forts whatever their troops", 10, {{Blue, 60, {0, 4}}, {Empty, 0, {0, 8}}}, 0},
        {"nothing it may take on", 10, {{Red, 10, {0, 4}}}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Reseed(3);
        FortBase& start = Fort(Red, c.mStartTroops, {0, 0});
        std::vector<FortBase*> others;
        for (const Other& other : c.mOthers)
        {
            others.push_back(&Fort(other.mCamp, other.mTroops, other.mAt));
            if (other.mJoined)
            {
                Join(start, *others.back());
            }
            if (other.mCamp == Red)
            {
                FillOutRoads(*others.back()); // so that only the start fort can start
            }
        }
        // A start fort without a free road would make the case pass or fail for the wrong reason;
        // this matters where a road was joined above.
        ASSERT_FALSE(start.IsOutRoadMax());
        // Taken after the joins and anchor roads, which are on the list too.
        const std::size_t before = mMap->mRoadList.size();
        mAI->Init(MatchServices::Live(), Blue);
        mAI->ExecuteOnce();
        if (c.mTarget < 0)
        {
            EXPECT_EQ(mMap->mRoadList.size(), before);
            // Even a turn played by hand arms the timer for another try when it finds nothing.
            EXPECT_EQ(mAI->mAITimer->mTotalTime, 0.5f);
            continue;
        }
        ASSERT_EQ(mMap->mRoadList.size(), before + 1);
        EXPECT_EQ(mMap->mRoadList.back()->mStartFort.Get(), &start);
        // The forts were added in the order of mOthers, so the case's index fits both lists.
        EXPECT_EQ(mMap->mRoadList.back()->mEndFort.Get(), others[static_cast<std::size_t>(c.mTarget)]);
    }
}

TEST_F(EnemyAITest, AFortInTheWayBendsThePathAroundIt)
{
    struct Case
    {
        const char* mName;
        Vector2 mStart;
        Vector2 mEnd;
        std::vector<Vector2> mInTheWay; // forts that are no target, in list order
        bool mCurved;
        Vector2 mControl; // when curved
    };
    // The control point is the fort in the way, moved 3.5 at right angles to the line, to the side
    // nearer the map centre at (0, 0). For the fort at (0.5, 6) the choice is x = -3 or x = 4,
    // hence (-3, 6). For the slanted line the direction is (0.6, 0.8), the shift (2.8, -2.1), and
    // (2.6, 4.3) becomes (5.4, 2.2). A distance of exactly 1 no longer counts as in the way.
    const Case cases[] = {
        {"beside the line, bent towards the map centre", {0, 0}, {0, 12}, {{0.5f, 6}}, true, {-3, 6}},
        {"just under 1 unit away", {0, 0}, {0, 12}, {{0.99f, 6}}, true, {-2.51f, 6}},
        {"bent the other way on the other side", {-4, -6}, {-4, 6}, {{-3.5f, 0}}, true, {0, 0}},
        {"only the first fort in list order counts", {0, 0}, {0, 12}, {{-0.5f, 8}, {0.5f, 4}}, true, {3, 8}},
        {"a slanted line", {0, 0}, {6, 8}, {{2.6f, 4.3f}}, true, {5.4f, 2.2f}},
        {"nothing near the line", {0, 0}, {0, 12}, {{3, 6}}, false, {}},
        {"exactly 1 unit away", {0, 0}, {0, 12}, {{1, 6}}, false, {}},
        {"on the line beyond its end", {0, 0}, {0, 12}, {{0, 14}}, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Reseed(5);
        Fort(FortCamp::Red, 10, c.mStart);
        Fort(FortCamp::Blue, 10, c.mEnd);
        for (const Vector2 at : c.mInTheWay)
        {
            // With its roads used up the fort cannot start, and with 10 troops it is no target for
            // an equal red fort, so it is purely an obstacle.
            FillOutRoads(Fort(FortCamp::Red, 10, at));
        }
        mAI->Init(MatchServices::Live(), FortCamp::Blue);
        mAI->ExecuteOnce();
        ASSERT_FALSE(mMap->mRoadList.empty());
        const std::vector<Vector3>& path = mMap->mRoadList.back()->mForwardPath;
        const Vector3 s(c.mStart, 0.0f);
        const Vector3 e(c.mEnd, 0.0f);
        const float length = glm::distance(s, e);
        if (c.mCurved)
        {
            // A length of 12 gives 20 segments and so 21 points; the slanted line of length 10
            // gives 16.67, rounded to 17. No case here falls on a half, where lround and the AI's
            // rounding would differ.
            const int segments = static_cast<int>(std::lround(length / 0.6f));
            ASSERT_EQ(path.size(), static_cast<std::size_t>(segments + 1));
            EXPECT_EQ(path.front(), s);
            EXPECT_EQ(path.back(), e);
            // Uses the same curve function as a reference, so what is tested is the control point
            // and the number of segments, not the curve's formula.
            const std::vector<Vector3> expected =
                BezierUtils::GetBezierListN2(s, Vector3(c.mControl, 0.0f), e, segments);
            for (std::size_t i = 0; i < path.size(); ++i)
            {
                EXPECT_NEAR(glm::distance(path[i], expected[i]), 0.0f, 1e-4f) << i;
            }
        }
        else
        {
            // Points 0.6 apart strictly between the forts: neither centre.
            const std::size_t count = static_cast<std::size_t>(std::ceil(length / 0.6f - 1e-4f)) - 1;
            // For a length of 12 this is 20 - 1 = 19 points, from 0.6 to 11.4. The small amount
            // taken off before rounding up keeps a quotient a hair above 20 from adding a point at
            // the end fort's centre.
            ASSERT_EQ(path.size(), count);
            for (std::size_t i = 0; i < path.size(); ++i)
            {
                const Vector3 want = s + (e - s) * (0.6f * static_cast<float>(i + 1) / length);
                EXPECT_NEAR(glm::distance(path[i], want), 0.0f, 1e-4f) << i;
            }
        }
    }
}

TEST_F(EnemyAITest, GetBezierRoundsHalvesToEvenAndPrefersTheSideNearerTheCentre)
{
    struct Case
    {
        const char* mName;
        Vector3 mStart;
        Vector3 mEnd;
        Vector3 mObstacle;
        float mDelta;
        int mSegments;
        Vector3 mControl;
    };
    // Calls the path function directly, which allows lengths that fall on a half: 1.25 / 0.5 = 2.5
    // goes to 2 and 1.75 / 0.5 = 3.5 to 4, the even neighbour both times. In the tie case both
    // candidates, x = -3.5 and x = 3.5, are equally far from the centre. On the level line y = -2
    // beats y = 5.
    const Case cases[] = {
        {"2.5 segments round down to 2", {0, 0, 0}, {0, 1.25f, 0}, {0.5f, 0.6f, 0}, 0.5f, 2, {-3, 0.6f, 0}},
        {"3.5 segments round up to 4", {0, 0, 0}, {0, 1.75f, 0}, {0.5f, 0.6f, 0}, 0.5f, 4, {-3, 0.6f, 0}},
        {"2.6 segments round to 3", {0, 0, 0}, {0, 1.3f, 0}, {0.5f, 0.6f, 0}, 0.5f, 3, {-3, 0.6f, 0}},
        {"equal sides take the minus side", {0, -5, 0}, {0, 5, 0}, {0, 0, 0}, 1.0f, 10, {-3.5f, 0, 0}},
        {"a level line bends up or down", {-5, 1, 0}, {5, 1, 0}, {0, 1.5f, 0}, 1.0f, 10, {0, -2, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const std::vector<Vector3> path = EnemyAI::GetBezier(c.mStart, c.mEnd, c.mObstacle, c.mDelta);
        const std::vector<Vector3> expected =
            BezierUtils::GetBezierListN2(c.mStart, c.mControl, c.mEnd, c.mSegments);
        // Stops the test on a wrong segment count, before the loop could read past the shorter
        // path.
        ASSERT_EQ(path.size(), expected.size());
        for (std::size_t i = 0; i < path.size(); ++i)
        {
            EXPECT_NEAR(glm::distance(path[i], expected[i]), 0.0f, 1e-5f) << i;
        }
    }
}

TEST_F(EnemyAITest, TheSameSeedPlaysTheSameTurns)
{
    using Turn = std::tuple<long, int, int>; // frame, start and end fort
    // Plays 80 seconds on one seed and records each new road. Forts are noted by their index,
    // since each call builds a new engine and pointers from two plays cannot be compared.
    const auto play = [this](std::uint64_t pSeed)
    {
        Reseed(pSeed);
        std::vector<FortBase*> forts{
            &Fort(FortCamp::Red, 25, {-4.5f, 9}),  &Fort(FortCamp::Red, 25, {4.5f, 9}),
            &Fort(FortCamp::Red, 35, {0, 4.5f}),   &Fort(FortCamp::Blue, 10, {-4.5f, -9}),
            &Fort(FortCamp::Blue, 10, {4.5f, -9}), &Fort(FortCamp::Empty, 5, {-4.5f, 0}),
            &Fort(FortCamp::Empty, 5, {4.5f, 0}),  &Fort(FortCamp::Red, 12, {0, -4.5f}),
        };
        const auto index = [&forts](const FortBase* pFort)
        { return static_cast<int>(std::find(forts.begin(), forts.end(), pFort) - forts.begin()); };
        mAI->Init(MatchServices::Live(), FortCamp::Blue);
        mAI->StartAI();
        std::vector<Turn> turns;
        for (long frame = 1; frame <= FramesOf(80.0); ++frame)
        {
            // Read anew each frame, so that the roads from here to the end of the list are those
            // of this frame, even if there are several.
            const std::size_t before = mMap->mRoadList.size();
            StepFrames(1);
            for (std::size_t i = before; i < mMap->mRoadList.size(); ++i)
            {
                const Road& road = *mMap->mRoadList[i];
                turns.emplace_back(frame, index(road.mStartFort.Get()), index(road.mEndFort.Get()));
            }
        }
        return turns;
    };
    const std::vector<Turn> first = play(11);
    // With at most 13 seconds between turns, 80 seconds have room for six; without this check two
    // empty lists would count as equal.
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(play(11), first);
    bool anotherSeedDiffers = false;
    // Two seeds may happen to play alike, so one difference among five is enough, and the search
    // stops there.
    for (std::uint64_t seed = 12; seed <= 16 && !anotherSeedDiffers; ++seed)
    {
        anotherSeedDiffers = play(seed) != first;
    }
    EXPECT_TRUE(anotherSeedDiffers);
}

TEST_F(EnemyAITest, StopAICancelsTheNextTurn)
{
    for (const bool afterATurn : {false, true})
    {
        SCOPED_TRACE(afterATurn ? "after a turn" : "before the first turn");
        Reseed(9);
        // Strong enough for more than one road and with two targets, so a further turn would
        // really dig if the AI were not stopped.
        Fort(FortCamp::Red, 35, {0, 0});
        Fort(FortCamp::Blue, 10, {0, 6});
        Fort(FortCamp::Blue, 10, {0, -6});
        mAI->Init(MatchServices::Live(), FortCamp::Blue);
        mAI->StartAI();
        if (afterATurn)
        {
            ASSERT_GT(FramesToNextRoad(FramesOf(14.0)), 0);
        }
        else
        {
            // Half the shortest delay: the timer is running, but no turn has come yet.
            StepSeconds(5.0);
        }
        const std::size_t roads = mMap->mRoadList.size();
        mAI->StopAI();
        // Time for at least two turns, had the timer gone on.
        StepSeconds(30.0);
        EXPECT_FALSE(mAI->mAITimer->IsRunning());
        EXPECT_EQ(mMap->mRoadList.size(), roads);
    }
}

TEST_F(EnemyAITest, TheAIPlaysOnAfterEveryTimerWasCleared)
{
    Fort(FortCamp::Red, 10, {0, 0});
    Fort(FortCamp::Blue, 10, {0, 6});
    mAI->Init(MatchServices::Live(), FortCamp::Blue);
    // As before every scene load.
    TimerManager::Instance().ClearAll();
    // The clear falls between Init and StartAI, so StartAI must end up with a timer that runs,
    // whatever became of the one from before.
    mAI->StartAI();
    EXPECT_GT(FramesToNextRoad(FramesOf(14.0)), 0);
}

TEST_F(EnemyAITest, AnOrderFromAFortToItselfDoesNothing)
{
    FortBase& red = Fort(FortCamp::Red, 10, {0, 0});
    Logs().Clear();
    // The empty path plays no part: equal ends are turned away before a road is made or a decision
    // logged.
    EXPECT_EQ(mAI->DigStart(&red, &red, {}).mOutcome, DigOutcome::NoTarget);
    EXPECT_TRUE(mMap->mRoadList.empty());
    EXPECT_TRUE(Logs().Texts(LogLevel::Debug).empty());
}

TEST_F(EnemyAITest, TheDecisionLinesNameTheAIByWhomItPlaysFor)
{
    struct Case
    {
        FortCamp mAICamp;
        // The camp the AI takes for the player's: the autoplay AI of the blue camp takes red for it.
        FortCamp mOpponent;
        const char* mLine;
    };
    // The lines differ in their first word, "enemy" for the red AI and "auto" for the blue one
    // playing on the player's side; the rest is the same.
    const Case cases[] = {
        {FortCamp::Red, FortCamp::Blue, "敌人:都没有，挖新的"},
        {FortCamp::Blue, FortCamp::Red, "自动:都没有，挖新的"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mLine);
        FortBase& start = Fort(c.mAICamp, 10, {0, 0});
        FortBase& target = Fort(FortCamp::Empty, 10, {0, 6});
        mAI->Init(MatchServices::Live(), c.mOpponent);
        // Clears what making the forts may have logged, since the check below wants exactly one
        // debug line.
        Logs().Clear();
        // Gives the order directly, so neither the timer nor the choice of forts takes part.
        EXPECT_EQ(mAI->DigStart(&start, &target, StraightPath({0, 0, 0}, {0, 6, 0})).mOutcome,
                  DigOutcome::NewRoad);
        EXPECT_THAT(Logs().Texts(LogLevel::Debug), ::testing::ElementsAre(c.mLine));
        // Clears the board for the next case; the first one uses the engine from SetUp.
        Restart(Options());
        Build();
    }
}

// The diggers: how one travels a road and finishes it, what the pool hands out, and what a dig cuts.

#include "battle/digging/Digger.h"
#include "battle/digging/DiggerManager.h"
#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/match/MatchServices.h"
#include "battle/roads/Road.h"
#include "battle/units/SoldierBase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "publisher/NativeTool.h"
#include "publisher/VibrateType.h"
#include "terrain/RegionGenerator.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace engine;
using namespace game;
using battletest::BattleFixture;

namespace
{

// The distance covered in one frame of a sixtieth of a second, about 0.083. It is less than the
// 0.1 at which a point counts as reached, so a digger cannot step over a point unnoticed.
constexpr float kFrameStep = 5.0f / 60.0f; // 5 units a second

class DiggerTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        mMap = &NewMap();
    }

    /// A road from pFrom to pTo along pPoints, listed on the map.
    std::shared_ptr<Road> NewRoad(FortBase* pFrom, FortBase* pTo, const std::vector<Vector3>& pPoints)
    {
        return mMap->CreateRoad(pFrom, pTo, pPoints);
    }

    /// Starts a dig of pRoad that counts its callbacks in pOver.
    static Digger* Dig(const std::shared_ptr<Road>& pRoad, int& pOver)
    {
        return DiggerManager::Instance().StartDigging(*MatchServices::Live(), pRoad, [&pOver] { ++pOver; });
    }

    /// Steps until pDigger is idle or pMaxFrames have run; answers the frames run.
    long StepUntilIdle(const Digger& pDigger, long pMaxFrames = 600)
    {
        // The limit keeps a dig that never ends from hanging the test; at 5 units a second 600
        // frames cover 50 units. A digger that is already idle gives 0.
        long frames = 0;
        while (pDigger.IsDigging && frames < pMaxFrames)
        {
            StepFrames(1);
            ++frames;
        }
        return frames;
    }

    // Points into the running game, so it has to be set again after a Restart.
    MapManager* mMap = nullptr;
};

// Projects the point on the line and clamps the result to the segment. For (2, 1, 0) and the
// segment from (0, 0, 0) to (1, 0, 0), t is 2, clamped to 1, and the distance is that to the end,
// about 1.41. The two ends must differ, as t is divided by the squared length.
float DistanceToSegment(Vector3 pPoint, Vector3 pA, Vector3 pB)
{
    const Vector3 ab = pB - pA;
    const float t = std::clamp(glm::dot(pPoint - pA, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(pPoint - (pA + ab * t));
}

} // namespace

TEST_F(DiggerTest, PausedFramesBetweenStepsLeaveTheDigAsItWas)
{
    // Points a few steps apart: the digger reaches each and takes the next in a frame of its own.
    const std::vector<Vector3> points = StraightPath({0, 0, 0}, {0, 2, 0}, 0.15f);
    // Where the digger is after each frame with time while it digs, with pPaused frames of time scale 0
    // after every one of them (as an interstitial leaves the match).
    const auto dig = [&](int pPaused)
    {
        const std::shared_ptr<Road> road = NewRoad(nullptr, nullptr, points);
        int over = 0;
        Digger* digger = Dig(road, over);
        std::vector<Vector3> trail;
        while (digger != nullptr && digger->IsDigging && trail.size() < 600)
        {
            StepFrames(1);
            trail.push_back(digger->IsDigging ? digger->GetTransform().Position() : Vector3(-1.0f));
            Time::SetTimeScale(0.0f);
            StepFrames(pPaused);
            Time::SetTimeScale(1.0f);
        }
        EXPECT_EQ(over, 1);
        EXPECT_TRUE(road->IsFinished);
        return trail;
    };
    const std::vector<Vector3> plain = dig(0);
    const std::vector<Vector3> paused = dig(2);
    ASSERT_EQ(paused.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
    {
        EXPECT_EQ(paused[i], plain[i]) << "frame " << i;
    }
}

TEST_F(DiggerTest, ADiggerTravelsPointToPointAndFinishesAtTheLast)
{
    // Legs of 1, 1 and 2 units with two right-angled turns, so that cutting a corner can be told
    // from following the path.
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {3, 1, 0}};
    const std::shared_ptr<Road> road = NewRoad(nullptr, nullptr, points);
    int over = 0;
    Digger* digger = Dig(road, over);
    ASSERT_NE(digger, nullptr);
    EXPECT_TRUE(digger->IsDigging);
    EXPECT_TRUE(digger->GetGameObject().ActiveSelf());
    // The digger is put on the first point by the start itself, before any frame has run.
    EXPECT_EQ(digger->GetTransform().Position(), points.front());
    ASSERT_TRUE(digger->DiggingFx);
    EXPECT_TRUE(digger->DiggingFx->IsPlaying());

    std::vector<Vector3> trail{digger->GetTransform().Position()};
    while (digger->IsDigging && trail.size() < 600)
    {
        EXPECT_FALSE(road->IsFinished);
        EXPECT_EQ(over, 0);
        StepFrames(1);
        // The position after the last step is left out: by then the digger is back at the pool's
        // origin, which would look like a jump off the path.
        if (digger->IsDigging)
        {
            trail.push_back(digger->GetTransform().Position());
        }
    }
    ASSERT_FALSE(digger->IsDigging);
    EXPECT_TRUE(road->IsFinished);
    EXPECT_EQ(over, 1);

    // Never faster than 5 units a second, and at that speed on most frames; always on the drawn path.
    int fullSteps = 0;
    for (std::size_t i = 1; i < trail.size(); ++i)
    {
        const float step = glm::length(trail[i] - trail[i - 1]);
        EXPECT_LE(step, kFrameStep + 1e-4f) << i;
        // Frames that turn at a corner or end the dig may cover less than a full step, so full
        // steps are counted rather than demanded of every frame.
        fullSteps += std::abs(step - kFrameStep) < 1e-4f ? 1 : 0;
        float off = 1e9f;
        for (std::size_t k = 1; k < points.size(); ++k)
        {
            off = std::min(off, DistanceToSegment(trail[i], points[k - 1], points[k]));
        }
        EXPECT_LT(off, 0.1f) << i;
    }
    // 4 units of path at a twelfth of a unit a frame: about 48 frames of motion.
    EXPECT_GE(fullSteps, 40);
    // 4 units divided by a twelfth are 48 frames; the other 12 allow for frames lost at the start
    // and at the points.
    EXPECT_LE(static_cast<long>(trail.size()), 48 + 12);
    // Each inner corner is taken once the digger is within 0.1 of it, not at the corner itself.
    for (const Vector3 corner : {points[1], points[2]})
    {
        float closest = 1e9f;
        for (const Vector3 at : trail)
        {
            closest = std::min(closest, glm::length(at - corner));
        }
        // On the first leg the digger stands at about 0.917 after 11 steps, 0.083 from the corner.
        // That is within 0.1, so it turns there and never stands on the corner.
        EXPECT_GT(closest, 0.0f);
        EXPECT_LE(closest, 0.1f + 1e-4f);
    }
    EXPECT_LE(glm::length(trail.back() - points.back()), 0.1f + 1e-4f) << "finished at the last point";

    // Back in the pool: hidden, at its origin, quiet, and nothing more is called.
    EXPECT_FALSE(digger->GetGameObject().ActiveSelf());
    EXPECT_EQ(digger->GetTransform().LocalPosition(), Vector3(0.0f));
    EXPECT_FALSE(digger->DiggingFx->IsPlaying());
    EXPECT_FALSE(digger->mCurRoad);
    // Another second of frames, to show that the finished dig does not call back again.
    StepSeconds(1.0);
    EXPECT_EQ(over, 1);
}

// The vibration depends on the camp of the road's start fort: in all three cases the end fort is
// the same.
TEST_F(DiggerTest, APlayersDigVibratesOncePerPointBeforeTheLast)
{
    struct Case
    {
        FortCamp mCamp;
        std::size_t mVibrations;
    };
    // Seven points: a vibration at each of points 0 to 5 for the player, none for the others.
    const Case cases[] = {{FortCamp::Blue, 6}, {FortCamp::Red, 0}, {FortCamp::Empty, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CampName(c.mCamp));
        FortBase& start = NewFort(c.mCamp, 10, {0, 0, 0}, mMap);
        FortBase& end = NewFort(FortCamp::Red, 10, {0, 3, 0}, mMap);
        // 3 units at a spacing of 0.5 make six legs and so seven points, on which the expected six
        // vibrations rest.
        const std::shared_ptr<Road> road = NewRoad(&start, &end, StraightPath({0, 0, 0}, {0, 3, 0}, 0.5f));
        ASSERT_EQ(road->mForwardPath.size(), 7u);
        int over = 0;
        Digger* digger = Dig(road, over);
        ASSERT_NE(digger, nullptr);
        std::vector<long> vibrationFrames;
        for (long frame = 1; digger->IsDigging && frame < 600; ++frame)
        {
            // The device keeps every vibration since the start, so the difference over one step
            // tells whether this frame added one.
            const std::size_t before = Device().Vibrations().size();
            StepFrames(1);
            const std::size_t now = Device().Vibrations().size();
            EXPECT_LE(now - before, 1u);
            if (now != before)
            {
                vibrationFrames.push_back(frame);
            }
        }
        EXPECT_EQ(vibrationFrames.size(), c.mVibrations);
        // The length is asked of the same conversion the game uses, so the test checks the kind of
        // vibration and not a number of milliseconds.
        const int medium =
            static_cast<int>(NativeTool::DurationMilliseconds(static_cast<int>(VibrateType::Medium), 1.0f));
        for (const int milliseconds : Device().Vibrations())
        {
            EXPECT_EQ(milliseconds, medium) << "a medium vibration";
        }
        EXPECT_EQ(over, 1);
        if (!vibrationFrames.empty())
        {
            // Point 0 is where the digger starts; each further one is half a unit, six frames, on.
            EXPECT_EQ(vibrationFrames.front(), 1);
            for (std::size_t i = 1; i < vibrationFrames.size(); ++i)
            {
                EXPECT_GE(vibrationFrames[i] - vibrationFrames[i - 1], 6) << i;
            }
        }
        // The next camp starts with a new game and no earlier vibrations. The map went with the
        // old game, so it is made again too.
        Restart(Options());
        mMap = &NewMap();
    }
}

// Two digs at once need two diggers, while a third dig after the first has ended needs no new one.
TEST_F(DiggerTest, ThePoolGrowsToTheDigsUnderWayAndReusesIdleDiggers)
{
    int overShort = 0;
    int overLong = 0;
    int overThird = 0;
    const std::shared_ptr<Road> shortRoad = NewRoad(nullptr, nullptr, StraightPath({0, 0, 0}, {1, 0, 0}));
    // Six times as long as the first road, so its digger is still busy when the first one falls
    // idle and cannot be the one reused.
    const std::shared_ptr<Road> longRoad = NewRoad(nullptr, nullptr, StraightPath({0, 5, 0}, {6, 5, 0}));
    Digger* first = Dig(shortRoad, overShort);
    Digger* second = Dig(longRoad, overLong);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(DiggerManager::Instance().mDiggerList.size(), 2u);
    EXPECT_TRUE(first->GetTransform().IsChildOf(DiggerManager::Instance().GetTransform()));

    StepUntilIdle(*first);
    EXPECT_EQ(overShort, 1);
    EXPECT_TRUE(second->IsDigging);
    const std::shared_ptr<Road> third = NewRoad(nullptr, nullptr, StraightPath({0, -5, 0}, {1, -5, 0}));
    EXPECT_EQ(Dig(third, overThird), first) << "the finished digger is reused";
    EXPECT_EQ(DiggerManager::Instance().mDiggerList.size(), 2u);
    StepUntilIdle(*second);
    StepUntilIdle(*first);
    EXPECT_EQ(overLong, 1);
    EXPECT_EQ(overThird, 1);
    EXPECT_TRUE(third->IsFinished);
    // The first counter is still 1 after its digger has finished another road: a new dig replaces
    // the old callback.
    EXPECT_EQ(overShort, 1);
}

TEST_F(DiggerTest, ACallbackMayStartTheNextDigOnTheSameDigger)
{
    const std::shared_ptr<Road> firstRoad = NewRoad(nullptr, nullptr, StraightPath({0, 0, 0}, {1, 0, 0}));
    const std::shared_ptr<Road> nextRoad = NewRoad(nullptr, nullptr, StraightPath({0, 2, 0}, {1, 2, 0}));
    int nextOver = 0;
    Digger* next = nullptr;
    Digger* digger = DiggerManager::Instance().StartDigging(*MatchServices::Live(), firstRoad,
                                                            [&] { next = Dig(nextRoad, nextOver); });
    for (int frame = 0; next == nullptr && frame < 600; ++frame)
    {
        StepFrames(1);
    }
    EXPECT_TRUE(firstRoad->IsFinished);
    EXPECT_EQ(next, digger);
    EXPECT_TRUE(digger->IsDigging);
    EXPECT_TRUE(digger->GetGameObject().ActiveSelf()) << "not put away under the new dig";
    StepUntilIdle(*digger);
    EXPECT_TRUE(nextRoad->IsFinished);
    EXPECT_EQ(nextOver, 1);
}

TEST_F(DiggerTest, TheStartFortSendsNothingUntilTheRoadIsDug)
{
    FortBase& start = NewFort(FortCamp::Blue, 10, {0, 0, 0}, mMap);
    FortBase& end = NewFort(FortCamp::Red, 10, {0, 15, 0}, mMap);
    const std::shared_ptr<Road> road = NewRoad(&start, &end, StraightPath({0, 0, 0}, {0, 15, 0}));
    // The road is on the map already; this makes it one of the fort's own out-roads, without which
    // the fort would have nowhere to send.
    start.AddOutRoad(road);
    start.Active(true);
    int over = 0;
    Digger* digger = Dig(road, over);
    long frames = 0;
    while (digger->IsDigging && frames < 600)
    {
        StepFrames(1);
        ++frames;
        // Checked after each frame, including the one in which the road is finished, so a unit
        // sent too early is caught with its frame number.
        ASSERT_EQ(CountUnits(), 0u) << "frame " << frames;
    }
    ASSERT_TRUE(road->IsFinished);
    EXPECT_GT(frames, 150) << "three seconds of digging, so several send ticks went by";
    StepSeconds(1.1);
    // Exactly one: the send ticks that passed during the dig are not made up for once the road is
    // open.
    EXPECT_EQ(CountUnits(), 1u);
}

// With no points there is nowhere to start, so the digger stays idle. It is still returned and
// shown, and the caller can tell by IsDigging but not by a null pointer.
TEST_F(DiggerTest, AnEmptyPathStartsNoDig)
{
    const std::shared_ptr<Road> road = NewRoad(nullptr, nullptr, {});
    int over = 0;
    Digger* digger = Dig(road, over);
    ASSERT_NE(digger, nullptr);
    EXPECT_FALSE(digger->IsDigging);
    EXPECT_TRUE(digger->GetGameObject().ActiveSelf());
    StepSeconds(1.0);
    EXPECT_EQ(over, 0);
    EXPECT_FALSE(road->IsFinished);
    // Idle, so the next dig takes it.
    int nextOver = 0;
    // The callback of the empty dig must not run when this one ends, which the last line checks.
    EXPECT_EQ(Dig(NewRoad(nullptr, nullptr, StraightPath({0, 0, 0}, {1, 0, 0})), nextOver), digger);
    StepUntilIdle(*digger);
    EXPECT_EQ(nextOver, 1);
    EXPECT_EQ(over, 0);
}

// A cleared dig is dropped, not completed: the road stays unfinished and the callback is never
// made.
TEST_F(DiggerTest, ClearAllStopsEveryDigWithoutFinishingIt)
{
    const std::shared_ptr<Road> a = NewRoad(nullptr, nullptr, StraightPath({0, 0, 0}, {3, 0, 0}));
    const std::shared_ptr<Road> b = NewRoad(nullptr, nullptr, StraightPath({0, 3, 0}, {3, 3, 0}));
    int overA = 0;
    int overB = 0;
    Digger* diggerA = Dig(a, overA);
    Digger* diggerB = Dig(b, overB);
    // A fifth of a second is about 1 unit of the 3, so both diggers are under way when they are
    // stopped.
    StepSeconds(0.2);
    DiggerManager::Instance().ClearAll();
    for (Digger* digger : {diggerA, diggerB})
    {
        EXPECT_FALSE(digger->IsDigging);
        EXPECT_FALSE(digger->GetGameObject().ActiveSelf());
        EXPECT_FALSE(digger->mCurRoad);
        EXPECT_FALSE(digger->DiggingFx->IsPlaying());
    }
    // The rest of either road would take about 0.4 seconds, so a dig that had secretly gone on
    // would have finished by now.
    StepSeconds(2.0);
    EXPECT_FALSE(a->IsFinished);
    EXPECT_FALSE(b->IsFinished);
    EXPECT_EQ(overA + overB, 0);
    EXPECT_EQ(diggerA->GetTransform().LocalPosition(), Vector3(0.0f));
}

// The pool is shared by all scenes, so its list must not be left with diggers that a scene load
// has destroyed.
TEST_F(DiggerTest, ThePoolSurvivesASceneLoad)
{
    Files().Add("Scenes/Tiny.json", R"({"name": "Tiny", "objects": [{"name": "Thing"}]})");
    GetEngine().RegisterScene(5, "Scenes/Tiny");
    int over = 0;
    const std::shared_ptr<Road> road = NewRoad(nullptr, nullptr, StraightPath({0, 0, 0}, {3, 0, 0}));
    // A handle turns empty when its object is destroyed, so it can be tested after the load, where
    // a plain pointer would dangle.
    const Handle<Digger> digger(Dig(road, over));
    StepSeconds(0.2);
    // What the game does before every load.
    DiggerManager::Instance().ClearAll();
    ASSERT_TRUE(GetEngine().LoadScene(5));
    StepFrames(2);
    ASSERT_EQ(GetEngine().ActiveSceneIndex(), 5);
    ASSERT_TRUE(digger) << "the digger was removed with the scene";
    EXPECT_EQ(DiggerManager::Instance().mDiggerList.size(), 1u);
    // A dig in the new scene takes the same digger and finishes.
    int overAfter = 0;
    // Made directly and not through the map, which belonged to the scene that was just replaced.
    const std::shared_ptr<Road> after =
        std::make_shared<Road>(nullptr, nullptr, StraightPath({0, 0, 0}, {1, 0, 0}), nullptr);
    EXPECT_EQ(Dig(after, overAfter), digger.Get());
    StepUntilIdle(*digger);
    EXPECT_TRUE(after->IsFinished);
    EXPECT_EQ(overAfter, 1);
    // The first dig was cleared before the load, and reusing its digger does not bring its
    // callback back.
    EXPECT_EQ(over, 0);
}

TEST_F(DiggerTest, ADigCutsTheRegionsAlongItsPath)
{
    // One region of 10 x 10 nodes half a unit apart, centred on the origin: nodes at -2.25 .. 2.25.
    const Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Region/RegionPlate");
    ASSERT_TRUE(prefab);
    RegionGenerator& region = *Instantiate(*prefab)->GetComponent<RegionGenerator>();
    mMap->regions.emplace_back(&region);
    StepFrames(1); // the region fills its field at its first frame
    ASSERT_EQ(region.map.Width(), 10);
    // A copy of the field as it was before the dig, to compare with afterwards.
    const TerrainMap before = region.map;
    // Turns an index into a coordinate: 0 gives -2.25, 4 gives -0.25, 5 gives 0.25 and 9 gives
    // 2.25. It serves for both axes, as the region is square and centred.
    const auto node = [](int pIndex) { return static_cast<float>(pIndex) * 0.5f - 2.25f; };

    int over = 0;
    Digger* digger = Dig(NewRoad(nullptr, nullptr, StraightPath({-2, 0, 0}, {2, 0, 0})), over);
    StepUntilIdle(*digger);
    ASSERT_EQ(over, 1);
    // The outermost nodes are left out: only those inside are expected to start at 1.
    for (int x = 1; x < 9; ++x)
    {
        for (int y = 1; y < 9; ++y)
        {
            SCOPED_TRACE(testing::Message() << "node " << node(x) << ", " << node(y));
            ASSERT_FLOAT_EQ(before(x, y), 1.0f);
            // The path runs along y = 0, so a node's distance from it is the size of its y.
            const float fromPath = std::abs(node(y));
            if (fromPath < 1.0f && std::abs(node(x)) < 2.0f)
            {
                // Cut to its distance from the digger (a unit of radius), which passed within a step of it.
                EXPECT_LE(region.map(x, y), fromPath + 0.01f);
            }
            else if (fromPath > 1.0f)
            {
                // Rows at 1.25 and 1.75 are out of reach and must keep their value. No row lies at
                // exactly 1, so every node falls clearly on one side.
                EXPECT_FLOAT_EQ(region.map(x, y), 1.0f);
            }
        }
    }
}

TEST_F(DiggerTest, TwoDigsAtOnceEachCarveTheirOwnRoad)
{
    // A board of the small regions (10 x 10 nodes half a unit apart) at the map's cell spacing, three
    // columns by four rows; the two roads run through the middle of rows 0 and 2, nine units apart.
    const Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Region/RegionPlate");
    ASSERT_TRUE(prefab);
    std::vector<RegionGenerator*> board;
    for (int y = -1; y <= 2; ++y)
    {
        for (int x = -1; x <= 1; ++x)
        {
            RegionGenerator& region = *Instantiate(*prefab)->GetComponent<RegionGenerator>();
            region.GetTransform().SetPosition(mMap->CellCenter({x, y}));
            mMap->regions.emplace_back(&region);
            board.push_back(&region);
        }
    }
    StepFrames(1); // the regions fill their fields at their first frame
    // The field at pAt, interpolated between the four nodes around it in the region under it.
    const auto fieldAt = [&board](Vector3 pAt)
    {
        for (const RegionGenerator* region : board)
        {
            const Vector3 local = pAt - region->GetTransform().Position() + region->offset;
            const float gx = local.x / region->scale;
            const float gy = local.y / region->scale;
            const int x = static_cast<int>(std::floor(gx));
            const int y = static_cast<int>(std::floor(gy));
            if (x < 0 || y < 0 || x + 1 >= region->map.Width() || y + 1 >= region->map.Height())
            {
                continue;
            }
            const float fx = gx - static_cast<float>(x);
            const float fy = gy - static_cast<float>(y);
            const TerrainMap& field = region->map;
            return (field(x, y) * (1 - fx) + field(x + 1, y) * fx) * (1 - fy) +
                   (field(x, y + 1) * (1 - fx) + field(x + 1, y + 1) * fx) * fy;
        }
        return -1.0f;
    };
    const std::shared_ptr<Road> lower = NewRoad(nullptr, nullptr, StraightPath({-1.5f, 0, 0}, {1.5f, 0, 0}));
    const std::shared_ptr<Road> upper = NewRoad(nullptr, nullptr, StraightPath({1.5f, 9, 0}, {-1.5f, 9, 0}));
    for (const std::shared_ptr<Road>& road : {lower, upper})
    {
        for (const Vector3 point : road->mForwardPath)
        {
            ASSERT_FLOAT_EQ(fieldAt(point), 1.0f) << "solid ground before the digs";
        }
    }
    int overLower = 0;
    int overUpper = 0;
    Digger* first = Dig(lower, overLower);
    Digger* second = Dig(upper, overUpper);
    ASSERT_NE(first, second);
    StepUntilIdle(*first);
    StepUntilIdle(*second);
    ASSERT_EQ(overLower, 1);
    ASSERT_EQ(overUpper, 1);
    // Open where the field is below the iso level 0.7.
    for (const std::shared_ptr<Road>& road : {lower, upper})
    {
        SCOPED_TRACE(road == lower ? "lower road" : "upper road");
        for (const Vector3 point : road->mForwardPath)
        {
            const float field = fieldAt(point);
            EXPECT_GE(field, 0.0f) << point.x << ", " << point.y;
            EXPECT_LT(field, 0.7f) << point.x << ", " << point.y;
        }
    }
}

// A road's two paths, its forts and its markers: shown along either direction, hidden, blinking.

#include "battle/roads/Road.h"
#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/timers/TimerManager.h"
#include "battle/timers/TimerUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using battletest::BattleFixture;

namespace
{

// Builds a map with a blue start fort, a red end fort and a red fort off the road, then checks
// roads that the map creates between the first two. The tests read the road's two point lists, its
// marker objects and its blink timer directly, and compare marker visibility as a string of 0 and
// 1. Showing, hiding and blinking act on the same markers, so the order of those calls decides
// what a test sees. Time moves only when a test steps frames, which lets the blink be measured in
// frames, 60 to the second.
class RoadTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // The map has to exist before the forts, because its pointer is handed to them as they are
        // made.
        mMap = &NewMap();
        mStart = &NewFort(FortCamp::Blue, 10, {0, 0, 0}, mMap);
        mEnd = &NewFort(FortCamp::Red, 10, {4, 3, 0}, mMap);
        mOther = &NewFort(FortCamp::Red, 10, {-4, 0, 0}, mMap);
    }

    /// A bent road from the start fort to the end fort: five points, not evenly spaced.
    std::shared_ptr<Road> BentRoad()
    {
        // The four segments differ in direction as well as length: (1, 0), (1, 1), (0, 1.5) and
        // (2, 0.5). A marker turned along the wrong neighbour or placed on the wrong point
        // therefore gives a different result.
        return mMap->CreateRoad(mStart, mEnd, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 2.5f, 0}, {4, 3, 0}});
    }

    /// Which markers are shown, as a string of 0 and 1 in marker order.
    static std::string Shown(const Road& pRoad)
    {
        std::string out;
        for (const Handle<GameObject>& marker : pRoad.mRoadPoints)
        {
            // An empty handle counts as hidden too, so a 0 does not prove that the marker exists;
            // the tests check the size of mRoadPoints for that.
            out += marker && marker->ActiveSelf() ? '1' : '0';
        }
        return out;
    }

    MapManager* mMap = nullptr;
    FortBase* mStart = nullptr;
    FortBase* mEnd = nullptr;
    FortBase* mOther = nullptr;
};

void ExpectNear(Vector3 pActual, Vector3 pExpected)
{
    EXPECT_NEAR(pActual.x, pExpected.x, 1e-5f);
    EXPECT_NEAR(pActual.y, pExpected.y, 1e-5f);
    EXPECT_NEAR(pActual.z, pExpected.z, 1e-5f);
}

} // namespace

TEST_F(RoadTest, EachFortGetsItsOwnDirectionAndAThirdFortNone)
{
    const std::shared_ptr<Road> road = BentRoad();
    const std::vector<Vector3> forward{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 2.5f, 0}, {4, 3, 0}};
    const std::vector<Vector3> reverse(forward.rbegin(), forward.rend());
    EXPECT_EQ(road->mForwardPath, forward);
    EXPECT_EQ(road->mReversePath, reverse);

    struct Case
    {
        const char* mName;
        const FortBase* mFort;
        const std::vector<Vector3>* mOut;
        const std::vector<Vector3>* mIn;
        const FortBase* mOpposite;
        bool mContained;
    };
    const Case cases[] = {
        {"start", mStart, &road->mForwardPath, &road->mReversePath, mEnd, true},
        {"end", mEnd, &road->mReversePath, &road->mForwardPath, mStart, true},
        {"third fort", mOther, nullptr, nullptr, nullptr, false},
        {"no fort", nullptr, nullptr, nullptr, nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // These are pointer comparisons: the road must hand out its own lists, not equal copies,
        // and null for a fort that is not one of its ends, a null fort included.
        EXPECT_EQ(road->GetOutPath(c.mFort), c.mOut);
        EXPECT_EQ(road->GetInPath(c.mFort), c.mIn);
        EXPECT_EQ(road->GetOppositeFort(c.mFort), c.mOpposite);
        EXPECT_EQ(road->ContainFort(c.mFort), c.mContained);
    }
    // The road follows its start fort's camp.
    EXPECT_TRUE(road->IsFromPlayer());
    // Eleven troops against ten turn the start fort red, and the existing road must report the
    // change without being made again.
    mStart->ConsumeTroops(11, FortCamp::Red);
    EXPECT_FALSE(road->IsFromPlayer());
}

TEST_F(RoadTest, MarkersAreHiddenAtFirstAndOnlyTheInnerOnesAreEverShown)
{
    const std::shared_ptr<Road> road = BentRoad();
    ASSERT_EQ(road->mRoadPoints.size(), 5u);
    EXPECT_EQ(Shown(*road), "00000");
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(road->mRoadPoints[i]->GetTransform().Position(), road->mForwardPath[i]);
        EXPECT_TRUE(road->mRoadPoints[i]->GetTransform().IsChildOf(mMap->GetTransform()));
    }
    // The first and last of the five markers stand on the forts' own positions, (0, 0, 0) and (4,
    // 3, 0), and stay hidden, which gives 01110.
    road->ShowPath(mStart, true);
    EXPECT_EQ(Shown(*road), "01110");
    road->HidePath();
    EXPECT_EQ(Shown(*road), "00000");
}

TEST_F(RoadTest, ShownMarkersStandOnTheChosenPathAndPointAlongIt)
{
    const std::shared_ptr<Road> road = BentRoad();
    struct Case
    {
        const char* mName;
        const FortBase* mFort;
        bool mIsOut;
        const std::vector<Vector3>* mPath;
    };
    const Case cases[] = {
        {"out of the start", mStart, true, &road->mForwardPath},
        {"into the start", mStart, false, &road->mReversePath},
        {"out of the end", mEnd, true, &road->mReversePath},
        {"into the end", mEnd, false, &road->mForwardPath},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        road->ShowPath(c.mFort, c.mIsOut);
        EXPECT_EQ(Shown(*road), "01110");
        const std::vector<Vector3>& path = *c.mPath;
        // The bounds skip the two hidden end markers and keep path[i + 1] inside the list. For i =
        // 1 the forward path gives (2, 1) - (1, 0), so the marker points along (0.707, 0.707); the
        // reverse path gives (2, 1) - (2, 2.5), straight down.
        for (std::size_t i = 1; i + 1 < path.size(); ++i)
        {
            SCOPED_TRACE(i);
            const Transform& marker = road->mRoadPoints[i]->GetTransform();
            ExpectNear(marker.Position(), path[i]);
            ExpectNear(marker.Up(), glm::normalize(path[i + 1] - path[i]));
        }
        // Hiding between cases makes sure the 01110 of the next case comes from its own ShowPath
        // call.
        road->HidePath();
    }
    // A fort off the road moves nothing and shows nothing new.
    road->ShowPath(mOther, true);
    // The last case ended hidden, so this call did turn the inner markers on; they keep the
    // forward path positions that case gave them.
    EXPECT_EQ(Shown(*road), "01110");
    ExpectNear(road->mRoadPoints[1]->GetTransform().Position(), road->mForwardPath[1]);
}

TEST_F(RoadTest, ATwoPointRoadHasNoVisibleMarkers)
{
    const std::shared_ptr<Road> road = mMap->CreateRoad(mStart, mEnd, {{0, 0, 0}, {4, 3, 0}});
    ASSERT_EQ(road->mRoadPoints.size(), 2u);
    road->ShowPath(mStart, true);
    EXPECT_EQ(Shown(*road), "00");
    road->BlinkPath(TimerManager::Instance(), mEnd, true);
    // 150 frames are 2.5 s, longer than the whole blink of ten flips about 12 frames apart, so a
    // flash at any flip would be caught.
    for (int frame = 0; frame < 150; ++frame)
    {
        StepFrames(1);
        ASSERT_EQ(Shown(*road), "00");
    }
}

TEST_F(RoadTest, ABlinkFlipsTenTimesAFifthOfASecondApartAndEndsHidden)
{
    const std::shared_ptr<Road> road = BentRoad();
    road->BlinkPath(TimerManager::Instance(), mStart, true);
    std::vector<long> flips;
    std::string state = Shown(*road);
    // The tenth flip falls near frame 120 to 130; running on to 180 leaves time for an eleventh to
    // show up.
    for (long frame = 1; frame <= 180; ++frame)
    {
        StepFrames(1);
        const std::string now = Shown(*road);
        // The inner markers must change together, so no mixed state is allowed on any frame.
        ASSERT_TRUE(now == "00000" || now == "01110") << now;
        if (now != state)
        {
            flips.push_back(frame);
            state = now;
        }
    }
    ASSERT_EQ(flips.size(), 10u);
    // 0.2 s is 12 frames; a countdown expires on the frame that uses it up, at most one frame late.
    for (std::size_t i = 0; i < flips.size(); ++i)
    {
        // The first gap is counted from the BlinkPath call, at frame 0. Starting hidden, odd flips
        // show and even flips hide, so the tenth leaves the road hidden.
        EXPECT_NEAR(flips[i] - (i == 0 ? 0 : flips[i - 1]), 12.0, 1.0) << i;
    }
    EXPECT_EQ(state, "00000");
    EXPECT_FALSE(road->mBlinkTimer->IsRunning());
}

TEST_F(RoadTest, HidingDuringABlinkDoesNothingAndShowingStopsIt)
{
    const std::shared_ptr<Road> road = BentRoad();
    road->BlinkPath(TimerManager::Instance(), mStart, true);
    // 0.3 s is 18 frames, between the first flip near 12 and the second near 24. The further 0.2 s
    // below reaches frame 30, after the second flip and before the third.
    StepSeconds(0.3); // after the first flip: shown
    ASSERT_EQ(Shown(*road), "01110");
    road->HidePath();
    EXPECT_EQ(Shown(*road), "01110") << "the blink is left to end by itself";
    StepSeconds(0.2);
    EXPECT_EQ(Shown(*road), "00000") << "and goes on flipping";

    road->ShowPath(mStart, true);
    EXPECT_EQ(Shown(*road), "01110");
    EXPECT_FALSE(road->mBlinkTimer->IsRunning());
    for (int frame = 0; frame < 150; ++frame)
    {
        StepFrames(1);
        ASSERT_EQ(Shown(*road), "01110") << "no flip after the blink was stopped";
    }
    // Once stopped, hiding works again; a new blink starts over from a hidden phase.
    road->HidePath();
    EXPECT_EQ(Shown(*road), "00000");
    road->BlinkPath(TimerManager::Instance(), mEnd, true);
    // 15 frames into the new blink only its first flip has happened. Had the old phase carried
    // over, the markers could be hidden here.
    StepSeconds(0.25);
    EXPECT_EQ(Shown(*road), "01110");
    // The blink runs out of the end fort, so the markers have moved to the reverse path.
    ExpectNear(road->mRoadPoints[1]->GetTransform().Position(), road->mReversePath[1]);
    StepSeconds(2.0);
    EXPECT_EQ(Shown(*road), "00000");
}

TEST_F(RoadTest, ARoadGoneDuringItsBlinkStopsFlipping)
{
    std::shared_ptr<Road> road = BentRoad();
    road->BlinkPath(TimerManager::Instance(), mStart, true);
    StepSeconds(0.3);
    const Handle<GameObject> marker = road->mRoadPoints[1];
    const std::weak_ptr<Road> weak = road;
    // The map's list and the local pointer are the two owners here; both must let go before the
    // road is destroyed, which the weak pointer confirms.
    mMap->mRoadList.clear();
    road.reset();
    ASSERT_TRUE(weak.expired());
    // The markers are children of the map and outlive the road, so one can still be watched.
    ASSERT_TRUE(marker);
    const bool shown = marker->ActiveSelf();
    StepSeconds(1.0);
    // Comparing only at the end is enough: one flip has happened at 0.3 s and six would have by
    // 1.3 s, so a blink still running would leave the marker hidden instead of shown.
    EXPECT_EQ(marker->ActiveSelf(), shown);
}

// The player's finger: which presses start a drawing, how the drag is recorded and highlighted, what a
// release orders, and what the end of a dig does to the drawing.

#include "battle/control/Finger.h"
#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/match/MatchServices.h"
#include "battle/roads/Road.h"
#include "battle/units/SoldierBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/EventSystem.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/UiLayers.h"
#include "storage/PlayerData.h"
#include "tests/battle/control/FingerFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using controltest::FingerFixture;
using ::testing::ElementsAre;

namespace
{

// Plays scripted pointer input frame by frame on a small board and checks the finger, the forts
// and the map at chosen frames. A test writes its presses, moves and release first, then calls
// Build, and only then places its forts and steps the engine. StepTo uses the same frame numbers
// as the script, so a check can sit on the last frame of a drag or on the release itself. The last
// two tests look past the gesture: one calls DigStart directly, the other removes the finger while
// its dig runs.
constexpr Vector2 kA{0.0f, 0.0f}; // the player's fort
constexpr Vector2 kB{0.0f, 6.0f}; // an enemy fort
constexpr Vector2 kN{6.0f, 0.0f}; // a neutral fort

// Adds two helpers to the finger fixture: one reads back from the log which branch a dig order
// took, the other puts a user interface over the board.
class FingerTest : public FingerFixture
{
protected:
    /// The debug lines of the dig decisions since the test began.
    std::vector<std::string> Decisions()
    {
        std::vector<std::string> out;
        for (const std::string& line : Logs().Texts(LogLevel::Debug))
        {
            // Whole lines are compared, so other debug output is dropped and the decisions keep
            // the order in which they were logged. The texts say, in turn: an outgoing path
            // exists, attack out along an existing incoming path, neither so dig a new one, and
            // the outgoing paths are full.
            for (const char* decision :
                 {"已有输出路径", "从已有输入路径杀出去", "都没有，挖新的", "输出路径已经满了！"})
            {
                if (line == decision)
                {
                    out.push_back(line);
                }
            }
        }
        return out;
    }

    /// A full-screen image on the UI layer under an event system: every press is over the UI.
    void CoverWithUi()
    {
        GameObject* root = NewObject("UIRoot");
        root->SetLayer(UiLayer);
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        GameObject* image = GameObject::Create("Backdrop", root->GetTransform());
        image->SetLayer(UiLayer);
        auto* rect = image->AddComponent<RectTransform>();
        // Anchors at opposite corners with no extra size stretch the image over its whole parent,
        // so no press position can miss it.
        rect->mAnchorMin = {0, 0};
        rect->mAnchorMax = {1, 1};
        rect->mSizeDelta = {0, 0};
        image->AddComponent<Image>();
        NewObject("EventSystem")->AddComponent<EventSystem>();
    }

    // Pointer positions pass through the screen and a ray cast before they become board points, so
    // they are compared within a tolerance, not exactly.
    static bool Near(Vector3 pA, Vector3 pB, float pEps = 1e-3f) { return glm::distance(pA, pB) <= pEps; }
};

} // namespace

TEST_F(FingerTest, APressOnAnOwnFortDraggedToAnEnemyFortDigsTheDrawnRoadAndTheFortSends)
{
    // Off the fort's centre by about 0.36, so the path's first point can be told apart from the
    // centre.
    const Vector2 press{0.3f, 0.2f};
    PressAt(1, press);
    MoveAlong(2, 39, press, kB);
    ReleaseAt(40, kB);
    Build();
    // The level comes back as the "stage_level" of the analytics event checked at the end.
    PlayerData::Instance().SetLevel(4);
    FortBase& a = Fort(FortCamp::Blue, 10, kA);
    FortBase& b = Fort(FortCamp::Red, 10, kB);

    // Frame 39 is the last move, with the pointer on the enemy fort: both forts are highlighted,
    // but no road may exist before the release in frame 40.
    StepTo(39);
    EXPECT_TRUE(mFinger->IsDrawing);
    EXPECT_TRUE(a.mIsTouched);
    EXPECT_TRUE(b.mIsTouched);
    EXPECT_EQ(mFinger->mEndFort.Get(), &b);
    EXPECT_TRUE(mMap->mRoadList.empty());

    StepTo(40);
    EXPECT_FALSE(mFinger->IsDrawing);
    EXPECT_TRUE(mFinger->IsDigging);
    EXPECT_FALSE(a.mIsTouched);
    EXPECT_FALSE(b.mIsTouched);
    EXPECT_THAT(Decisions(), ElementsAre("都没有，挖新的"));
    ASSERT_EQ(mMap->mRoadList.size(), 1u);
    const std::shared_ptr<Road> road = mMap->mRoadList[0];
    EXPECT_THAT(a.mOutRoads, ElementsAre(road));
    EXPECT_THAT(b.mInRoads, ElementsAre(road));
    // The path: the press point, points 0.6 apart, then the end fort's centre, all on the board.
    const std::vector<Vector3>& path = road->mForwardPath;
    // The straight drag is about 5.8 units long, room for nine gaps of 0.6; the lower bound leaves
    // slack for points not recorded near the forts.
    ASSERT_GE(path.size(), 8u);
    EXPECT_TRUE(Near(path.front(), Vector3(press, 0.0f))) << path.front().x << ", " << path.front().y;
    // Compared exactly, unlike the front: the last point is the fort's own centre, not a landing
    // of the pointer.
    EXPECT_EQ(path.back(), Vector3(kB, 0.0f));
    // The last gap is left out because it joins the last recorded point to the fort's centre and
    // can have another length. With 8 points, i runs from 0 to 5 and the seventh gap is not
    // checked.
    for (std::size_t i = 0; i + 2 < path.size(); ++i)
    {
        EXPECT_NEAR(glm::distance(path[i], path[i + 1]), 0.6f, 1e-3f) << i;
    }
    EXPECT_TRUE(std::all_of(path.begin(), path.end(), [](Vector3 p) { return p.z == 0.0f; }));
    // The drawing is kept while its dig runs; "draw line" waits for the end of the dig.
    EXPECT_EQ(mFinger->mDrawingPoints, path);
    EXPECT_TRUE(DrawLineEvents().empty());

    a.Active(true);
    // About 5.8 units at 5 units a second take some 1.2 seconds, so the dig is over within this
    // wait; the next wait gives the fort time to send over the finished road.
    StepSeconds(1.5);
    EXPECT_TRUE(road->IsFinished);
    EXPECT_FALSE(mFinger->IsDigging);
    EXPECT_TRUE(mFinger->mDrawingPoints.empty());
    EXPECT_FALSE(mFinger->mStartFort);
    EXPECT_FALSE(mFinger->mEndFort);
    EXPECT_THAT(DrawLineEvents(), ElementsAre(AnalyticsAttributes{{"stage_level", "4"}}));
    StepSeconds(1.5);
    ASSERT_GE(CountUnits(), 1u);
    EXPECT_EQ(Engine::Get().FindObjectOfType<SoldierBase>()->mMasterFort.Get(), &a);
}

TEST_F(FingerTest, OnlyAPressOnAFortOfThePlayersCampStartsADrawing)
{
    // The first row is the plain case that works. The others change the fort pressed, the cover,
    // the active flag or the player's camp, and the two red rows show that the camp given to Build
    // decides, not the colour blue.
    struct Case
    {
        const char* mName;
        FortCamp mPlayerCamp;
        Vector2 mPress;
        Vector2 mRelease;
        bool mOverUi;
        bool mActive;
        bool mStarts;
    };
    const Case cases[] = {
        {"an own fort", FortCamp::Blue, kA, kB, false, true, true},
        {"the open board", FortCamp::Blue, {3, 3}, kB, false, true, false},
        {"a neutral fort", FortCamp::Blue, kN, kB, false, true, false},
        {"an enemy fort", FortCamp::Blue, kB, kA, false, true, false},
        {"an own fort under the user interface", FortCamp::Blue, kA, kB, true, true, false},
        {"an own fort while inactive", FortCamp::Blue, kA, kB, false, false, false},
        {"a red fort when the player plays red", FortCamp::Red, kB, kA, false, true, true},
        {"a blue fort when the player plays red", FortCamp::Red, kA, kB, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The script is replaced, not extended, so no case replays the presses of the one before
        // it.
        mScript = ScriptedInput();
        PressAt(1, c.mPress);
        MoveAlong(2, 29, c.mPress, c.mRelease);
        ReleaseAt(30, c.mRelease);
        Build(c.mPlayerCamp, c.mActive);
        if (c.mOverUi)
        {
            CoverWithUi();
        }
        FortBase& a = Fort(FortCamp::Blue, 10, kA);
        FortBase& b = Fort(FortCamp::Red, 10, kB);
        FortBase& n = Fort(FortCamp::Empty, 10, kN);

        // Halfway through the drag the pointer is over open board, around three units from either
        // fort, so a started drawing highlights its start fort alone and the count is 1, not 2.
        StepTo(15);
        EXPECT_EQ(mFinger->IsDrawing, c.mStarts);
        const int touched = (a.mIsTouched ? 1 : 0) + (b.mIsTouched ? 1 : 0) + (n.mIsTouched ? 1 : 0);
        EXPECT_EQ(touched, c.mStarts ? 1 : 0);
        StepTo(31);
        EXPECT_EQ(mMap->mRoadList.size(), c.mStarts ? 1u : 0u);
        EXPECT_FALSE(a.mIsTouched || b.mIsTouched || n.mIsTouched);
    }
}

TEST_F(FingerTest, PressingAndReleasingOnTheStartFortAloneStartsNothing)
{
    // Across the fort and back: far enough to record points, were frames over the start fort recorded.
    PressAt(1, {-0.9f, 0.0f});
    // The two legs are 1.8 and about 1.2 units long, both well over the 0.6 spacing, yet they stay
    // within 0.9 of the fort's centre.
    MoveAlong(2, 20, {-0.9f, 0.0f}, {0.9f, 0.0f});
    MoveAlong(21, 39, {0.9f, 0.0f}, {0.0f, -0.8f});
    ReleaseAt(40, {0.0f, -0.8f});
    Build();
    FortBase& a = Fort(FortCamp::Blue, 10, kA);
    Fort(FortCamp::Red, 10, kB);

    StepTo(39);
    EXPECT_TRUE(mFinger->IsDrawing);
    EXPECT_TRUE(a.mIsTouched);
    EXPECT_FALSE(mFinger->mEndFort);
    // The one point is the press itself, which gets no dot.
    EXPECT_EQ(mFinger->mDrawingPoints.size(), 1u);
    EXPECT_TRUE(Dots().empty());
    StepTo(41);
    EXPECT_TRUE(mMap->mRoadList.empty());
    EXPECT_TRUE(Decisions().empty());
    EXPECT_FALSE(a.mIsTouched);
    EXPECT_TRUE(mFinger->mDrawingPoints.empty());
    EXPECT_FALSE(mFinger->mStartFort);
}

TEST_F(FingerTest, AFortPassedOverStaysHighlightedButAReleaseOnOpenBoardStartsNothing)
{
    const Vector2 board{3.0f, 9.0f};
    PressAt(1, kA);
    MoveAlong(2, 30, kA, kB);
    MoveAlong(31, 50, kB, board);
    ReleaseAt(60, board);
    Build();
    FortBase& a = Fort(FortCamp::Blue, 10, kA);
    FortBase& b = Fort(FortCamp::Red, 10, kB);

    StepTo(30);
    EXPECT_EQ(mFinger->mEndFort.Get(), &b);
    // The pointer has rested on open board since frame 50. The highlight and mLastTouchedFort keep
    // the fort last passed over, while mEndFort follows what is under the pointer now and is
    // empty; the release goes by mEndFort.
    StepTo(59);
    EXPECT_TRUE(b.mIsTouched);
    EXPECT_EQ(mFinger->mLastTouchedFort.Get(), &b);
    EXPECT_FALSE(mFinger->mEndFort);
    StepTo(61);
    EXPECT_TRUE(mMap->mRoadList.empty());
    EXPECT_TRUE(Decisions().empty());
    EXPECT_FALSE(a.mIsTouched);
    EXPECT_FALSE(b.mIsTouched);
    EXPECT_FALSE(mFinger->mLastTouchedFort);
}

TEST_F(FingerTest, TouchingAnotherFortMovesTheHighlightAndTheTarget)
{
    const Vector2 c{6.0f, 6.0f};
    PressAt(1, kA);
    MoveAlong(2, 30, kA, kB);
    MoveAlong(31, 60, kB, c);
    ReleaseAt(61, c);
    Build();
    FortBase& a = Fort(FortCamp::Blue, 10, kA);
    FortBase& b = Fort(FortCamp::Red, 10, kB);
    FortBase& d = Fort(FortCamp::Empty, 10, c);

    StepTo(30);
    EXPECT_TRUE(b.mIsTouched);
    EXPECT_FALSE(d.mIsTouched);
    StepTo(60);
    EXPECT_FALSE(b.mIsTouched);
    EXPECT_TRUE(d.mIsTouched);
    EXPECT_EQ(mFinger->mLastTouchedFort.Get(), &d);
    StepTo(61);
    // The drag crossed the first enemy fort on its way, but only the fort under the pointer at the
    // release gets a road.
    ASSERT_EQ(mMap->mRoadList.size(), 1u);
    EXPECT_EQ(mMap->mRoadList[0]->mEndFort.Get(), &d);
    EXPECT_THAT(a.mOutRoads, ElementsAre(mMap->mRoadList[0]));
    EXPECT_FALSE(d.mIsTouched);
}

TEST_F(FingerTest, AFortObjectWithoutAParentIsNeverATarget)
{
    PressAt(1, kA);
    MoveAlong(2, 30, kA, kB);
    ReleaseAt(31, kB);
    Build();
    Fort(FortCamp::Blue, 10, kA);
    FortBase& loose = Fort(FortCamp::Red, 10, kB);
    // The drag still ends at the fort's place, so the missing parent is what keeps it from
    // becoming a target.
    loose.GetTransform().SetParent(nullptr, true);

    StepTo(30);
    EXPECT_FALSE(loose.mIsTouched);
    EXPECT_FALSE(mFinger->mEndFort);
    StepTo(31);
    EXPECT_TRUE(mMap->mRoadList.empty());
}

TEST_F(FingerTest, AUnitStandingOnAFortDoesNotHideItFromTheDefaultMask)
{
    PressAt(1, kA);
    MoveAlong(2, 30, kA, kB);
    ReleaseAt(31, kB);
    Build();
    Fort(FortCamp::Blue, 10, kA);
    FortBase& b = Fort(FortCamp::Red, 10, kB);
    // A unit's collider right on the fort's centre: the nearest centre under the pointer.
    GameObject* unit = GameObject::Create("Unit", *b.GetTransform().Parent());
    unit->SetLayer(9);
    unit->AddComponent<Collider>()->mRadius = 0.25f;

    // A mask holds one bit per layer: 1 << 8 is 256, while the unit's layer 9 would be 512, so the
    // ray cast passes over the unit although its centre is as near as the fort's.
    EXPECT_EQ(mFinger->DrawMask, 1 << 8);
    StepTo(31);
    ASSERT_EQ(mMap->mRoadList.size(), 1u);
    EXPECT_EQ(mMap->mRoadList[0]->mEndFort.Get(), &b);
}

TEST_F(FingerTest, RecordingAddsPointsPointDeltaApartUpToThePointerButNotThePointerItself)
{
    struct Case
    {
        const char* mName;
        std::vector<float> mMoves;    // x of the pointer, one frame each, after a press at x = 0.5
        std::vector<float> mRecorded; // x of every recorded point
        int mTicks;                   // frames that recorded points, one light vibration each
        // A screen pixel never lands exactly on a board point: for the exact case the spacing is the
        // distance the ray casts really give between the press and the move, 0.6 up to rounding.
        bool mSpacingFromLandings = false;
    };
    // Points are laid while the pointer is more than the spacing from the last point. From 0.5 to
    // 1.5 is 1.0: a point at 1.1, then 0.4 is left and nothing follows. From 0.5 to 1.8 gives 1.1
    // and 1.7. In the fourth case the second move is only 0.3 from the old pointer but 0.7 from
    // the point at 1.1, so 1.7 is added. In the last, 1.6 is only 0.5 from 1.1.
    const Case cases[] = {
        {"1.0 beyond the last point: one point", {1.5f}, {0.5f, 1.1f}, 1},
        {"exactly 0.6 beyond: none", {1.1f}, {0.5f}, 0, true},
        {"1.3 beyond: two points", {1.8f}, {0.5f, 1.1f, 1.7f}, 1},
        {"the next drag counts from the last point, not the pointer", {1.5f, 1.8f}, {0.5f, 1.1f, 1.7f}, 2},
        {"less than 0.6 from the last point: none", {1.5f, 1.6f}, {0.5f, 1.1f}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mScript = ScriptedInput();
        PressAt(1, {0.5f, 0.0f});
        long frame = 2;
        for (const float x : c.mMoves)
        {
            MoveTo(frame++, {x, 0.0f});
        }
        // After the loop, frame is one past the last move: a single move plays in frame 2, the
        // check runs at frame 3 and the release comes at 8. The points are thus read while the
        // pointer is still held, and the extra frame at rest must add none.
        ReleaseAt(frame + 5, {3.0f, 3.0f});
        const float spacing = c.mSpacingFromLandings
                                  ? glm::distance(LandingOf({0.5f, 0.0f}), LandingOf({c.mMoves[0], 0.0f}))
                                  : 0.6f;
        ASSERT_NEAR(spacing, 0.6f, 1e-5f);
        Build();
        // The exact case needs a spacing equal to the measured gap, since a literal 0.6 could fall
        // just above or below it and would not show that an equal distance records nothing.
        mFinger->PointDelta = spacing;
        Fort(FortCamp::Blue, 10, kA);

        StepTo(frame);
        ASSERT_EQ(mFinger->mDrawingPoints.size(), c.mRecorded.size());
        for (std::size_t i = 0; i < c.mRecorded.size(); ++i)
        {
            EXPECT_TRUE(Near(mFinger->mDrawingPoints[i], {c.mRecorded[i], 0.0f, 0.0f}, 1e-4f)) << i;
        }
        // The last point is the last one recorded, not the pointer: 1.1 in the first case, though
        // the pointer is at 1.5.
        EXPECT_TRUE(Near(mFinger->mLastPoint, {c.mRecorded.back(), 0.0f, 0.0f}, 1e-4f));
        // A dot for every point but the press point; a light tick (10 ms) per frame that recorded any.
        EXPECT_EQ(Dots().size(), c.mRecorded.size() - 1);
        const std::vector<int>& vibrations = Device().Vibrations();
        // Only vibrations of 10 ms are counted. Two points laid in one frame, as in the third
        // case, still give one tick.
        EXPECT_EQ(std::count(vibrations.begin(), vibrations.end(), 10), c.mTicks);
    }
}

TEST_F(FingerTest, PathDotsStayWhileHeldAndGoATenthOfASecondAfterTheRelease)
{
    PressAt(1, kA);
    MoveAlong(2, 20, kA, {0.0f, 4.0f});
    ReleaseAt(80, {0.0f, 4.0f});
    Build();
    Fort(FortCamp::Blue, 10, kA);

    StepTo(79);
    const std::vector<PointDelect*> dots = Dots();
    ASSERT_EQ(dots.size(), mFinger->mDrawingPoints.size() - 1);
    ASSERT_GE(dots.size(), 4u);
    // The shipped dot: a disc drawn on the board, loaded without an error (the in-memory tree has no
    // configuration asset, which the forts report).
    EXPECT_NE(dots[0]->GetComponent<MeshRenderer>(), nullptr);
    for (const std::string& error : Logs().Texts(LogLevel::Error))
    {
        EXPECT_THAT(error, ::testing::StartsWith("GameConfig:"));
    }
    // The press point has no dot, so dot i lies on recorded point i + 1.
    for (std::size_t i = 0; i < dots.size(); ++i)
    {
        EXPECT_TRUE(Near(dots[i]->GetTransform().Position(), mFinger->mDrawingPoints[i + 1], 1e-4f)) << i;
        EXPECT_FALSE(dots[i]->isUp);
    }
    // The release frame counts: its frame time and five more make 0.1 s.
    StepTo(80 + 4);
    // Five frames of a sixtieth are about 0.083 s, so every dot is still there; the sixth takes
    // them away. The pointers in dots may dangle after that, so the later checks fetch the dots
    // anew.
    EXPECT_EQ(Dots().size(), dots.size());
    EXPECT_TRUE(Dots()[0]->isUp);
    StepTo(80 + 5);
    EXPECT_TRUE(Dots().empty());
}

TEST_F(FingerTest, ADigEndingDuringANewDrawingLeavesThatDrawingIntact)
{
    const Vector2 c{6.0f, 0.0f};
    const Vector2 d{6.0f, 6.0f};
    PressAt(1, kA);
    MoveAlong(2, 19, kA, kB);
    ReleaseAt(20, kB);
    // The dig of about 6 units at 5 a second ends near frame 90, while the second drawing goes on.
    PressAt(40, c);
    MoveAlong(41, 149, c, d);
    ReleaseAt(150, d);
    Build();
    Fort(FortCamp::Blue, 10, kA);
    Fort(FortCamp::Red, 10, kB);
    FortBase& own = Fort(FortCamp::Blue, 10, c);
    FortBase& target = Fort(FortCamp::Red, 10, d);

    StepTo(20);
    ASSERT_EQ(mMap->mRoadList.size(), 1u);
    const std::shared_ptr<Road> first = mMap->mRoadList[0];
    // With no drawing under way, the end of a dig clears the forts and the points, as the first
    // test shows. Here it falls inside the second drawing, whose start fort, highlight and points
    // must survive it.
    StepTo(120);
    ASSERT_TRUE(first->IsFinished);
    EXPECT_EQ(DrawLineEvents().size(), 1u);
    EXPECT_FALSE(mFinger->IsDigging);
    EXPECT_TRUE(mFinger->IsDrawing);
    EXPECT_EQ(mFinger->mStartFort.Get(), &own);
    EXPECT_TRUE(own.mIsTouched);
    ASSERT_GE(mFinger->mDrawingPoints.size(), 3u);
    // Starting at the second press, not the first, shows that the points belong to the new
    // drawing.
    EXPECT_TRUE(Near(mFinger->mDrawingPoints[0], Vector3(c, 0.0f)));
    StepTo(150);
    ASSERT_EQ(mMap->mRoadList.size(), 2u);
    const std::shared_ptr<Road> second = mMap->mRoadList[1];
    EXPECT_EQ(second->mStartFort.Get(), &own);
    EXPECT_EQ(second->mEndFort.Get(), &target);
    EXPECT_TRUE(Near(second->mForwardPath.front(), Vector3(c, 0.0f)));
    EXPECT_TRUE(mFinger->IsDigging);
    EXPECT_FALSE(own.mIsTouched);
    EXPECT_FALSE(target.mIsTouched);
}

TEST_F(FingerTest, OnlyANewRoadMarksTheFingerAsDigging)
{
    struct Case
    {
        const char* mName;
        bool mRoadToTarget;  // the start fort already sends to the target
        bool mRoadElsewhere; // the start fort's one out-road goes elsewhere
        bool mNoTarget;
        DigOutcome mOutcome;
    };
    // In the second row the road to the target also takes the start fort's one slot, so the same
    // row shows that an existing road is reported ahead of full slots.
    const Case cases[] = {
        {"no road yet", false, false, false, DigOutcome::NewRoad},
        {"an out-road to the target", true, false, false, DigOutcome::OutRoadExists},
        {"the out-roads full", false, true, false, DigOutcome::OutRoadsFull},
        {"no target", false, false, true, DigOutcome::NoTarget},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mScript = ScriptedInput();
        Build();
        FortBase& a = Fort(FortCamp::Blue, 10, kA);
        FortBase& b = Fort(FortCamp::Red, 10, kB);
        FortBase& n = Fort(FortCamp::Empty, 10, kN);
        const auto path = [](const FortBase& pFrom, const FortBase& pTo)
        { return StraightPath(pFrom.GetTransform().Position(), pTo.GetTransform().Position()); };
        if (c.mRoadToTarget || c.mRoadElsewhere)
        {
            FortBase& other = c.mRoadToTarget ? b : n;
            // The earlier road is ordered without the finger, so IsDigging can only be set by the
            // DigStart call under test.
            DigOrder{DigIssuer::Player, FortCamp::Blue, a, other, path(a, other)}.Execute(
                *MatchServices::Live(), nullptr);
        }
        // A missing target is passed as null with an otherwise usable path, so the outcome rests
        // on the target alone.
        const DigResult result = mFinger->DigStart(&a, c.mNoTarget ? nullptr : &b, path(a, b));
        EXPECT_EQ(result.mOutcome, c.mOutcome);
        EXPECT_EQ(mFinger->IsDigging, c.mOutcome == DigOutcome::NewRoad);
    }
}

TEST_F(FingerTest, AFingerGoneBeforeItsDigEndsIsNotCalledBack)
{
    PressAt(1, kA);
    MoveAlong(2, 19, kA, kB);
    ReleaseAt(20, kB);
    Build();
    Fort(FortCamp::Blue, 10, kA);
    Fort(FortCamp::Red, 10, kB);

    StepTo(20);
    ASSERT_EQ(mMap->mRoadList.size(), 1u);
    // The finger goes while its dig has only just begun. The six units take about 1.2 seconds, so
    // the two seconds that follow cover the end of the dig: the road must still be finished, but
    // without the "draw line" event that the finger would send.
    Object::Destroy(&mFinger->GetGameObject());
    StepSeconds(2.0);
    EXPECT_TRUE(mMap->mRoadList[0]->IsFinished);
    EXPECT_TRUE(DrawLineEvents().empty());
}

// Ordinary soldiers: their camp, how they walk a path, and what touching a fort or an enemy does.

#include "battle/forts/FortBase.h"
#include "battle/units/SoldierBase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using battletest::BattleFixture;

namespace
{

// At 3 units a second and 60 frames a second, one frame covers 0.05 units. The walking test uses
// it both as the most a frame may move and as the length of a full step.
constexpr float kFrameStep = 3.0f / 60.0f; // MoveSpeed 3

// The Send overloads return a plain reference, which dangles once the soldier is destroyed. A test
// that steps frames until the unit may be gone keeps a Handle instead and asks Gone before it
// dereferences.
class SoldierTest : public BattleFixture
{
protected:
    /// A soldier at the first point of pPath, activated from pMaster towards pTarget.
    SoldierBase& Send(FortBase* pMaster, const std::vector<Vector3>& pPath, FortBase* pTarget)
    {
        // An empty path has no front(), and calling it would be undefined, so such a unit starts
        // at the origin.
        SoldierBase& soldier = NewSoldier(pPath.empty() ? Vector3(0.0f) : pPath.front());
        soldier.ActiveSoldier(pMaster, pPath, pTarget);
        return soldier;
    }
    /// A soldier sent from pFrom to pTo along the straight line between them.
    SoldierBase& Send(FortBase& pFrom, FortBase& pTo)
    {
        // The path runs from position to position, so the soldier starts right on its own fort and
        // has to leave it unharmed.
        return Send(&pFrom, StraightPath(pFrom.GetTransform().Position(), pTo.GetTransform().Position()),
                    &pTo);
    }
    static bool Gone(const Handle<SoldierBase>& pSoldier)
    {
        // A destroyed object may still be waiting for its removal, so a handle that still resolves
        // is not enough to call the unit alive. The null test comes first because the second half
        // dereferences.
        return !pSoldier || pSoldier->GetGameObject().IsDestroyPending();
    }

    /// Live root objects of the active scene named pName.
    static int CountNamed(const std::string& pName)
    {
        int count = 0;
        for (const GameObject* object : Engine::Get().ActiveScene().RootObjects())
        {
            // The conditional binds looser than &&, so the name and the pending test together
            // choose between 1 and 0.
            count += object->Name() == pName && !object->IsDestroyPending() ? 1 : 0;
        }
        return count;
    }
};

TEST(SoldierTurnTest, TheTurnPointsUpAlongTheDirectionInEveryQuadrant)
{
    // The list holds both axes, all four quadrants, lengths other than one, and straight down with
    // a hair to either side of it. Down is the hard case: it is half a turn from up, where the
    // sign of a tiny x flips the sense of the turn.
    const std::vector<Vector3> directions = {
        {0.0f, 1.0f, 0.0f},    {0.0f, -1.0f, 0.0f},  {-0.0f, -2.0f, 0.0f},  {1.0f, 0.0f, 0.0f},
        {-3.0f, 0.0f, 0.0f},   {0.6f, 0.8f, 0.0f},   {-0.6f, 0.8f, 0.0f},   {0.6f, -0.8f, 0.0f},
        {-0.6f, -0.8f, 0.0f},  {1e-7f, -5.0f, 0.0f}, {-1e-7f, -5.0f, 0.0f}, {4.0f, 4.0f, 0.0f},
        {-0.01f, 0.02f, 0.0f}, {2.0f, -1.0f, 0.5f},  {-7.0f, -7.0f, 0.0f}};
    for (const Vector3& direction : directions)
    {
        const Quaternion turn = SoldierBase::TurnAboutZ(direction);
        // The angle is measured from +y, counter-clockwise. For (1, 0) it is atan2(-1, 0), minus
        // 90 degrees, which carries up onto +x.
        const Quaternion byAngle = glm::angleAxis(std::atan2(-direction.x, direction.y), Vector3(0, 0, 1));
        // z is dropped before normalizing, so (2, -1, 0.5) is judged by (2, -1) alone.
        const Vector3 way = glm::normalize(Vector3(direction.x, direction.y, 0.0f));
        EXPECT_NEAR(glm::length(turn), 1.0f, 1e-6f) << direction.x << "," << direction.y;
        EXPECT_NEAR(glm::dot(turn * Vector3(0, 1, 0), way), 1.0f, 1e-6f) << direction.x << "," << direction.y;
        // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1.
        // Straight down can come out as plus or minus half a turn.
        EXPECT_NEAR(std::abs(glm::dot(turn, byAngle)), 1.0f, 1e-6f) << direction.x << "," << direction.y;
        EXPECT_EQ(turn.x, 0.0f);
        EXPECT_EQ(turn.y, 0.0f);
    }
    // No direction in the plane: no turn.
    EXPECT_EQ(SoldierBase::TurnAboutZ(Vector3(0.0f, 0.0f, 1.0f)), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace

TEST_F(SoldierTest, TheCampIsTheMasterFortsAtEveryMoment)
{
    FortBase& master = NewFort(FortCamp::Blue, 5, {0, 0, 0});
    FortBase& target = NewFort(FortCamp::Red, 5, {0, 30, 0});
    SoldierBase& soldier = Send(master, target);
    EXPECT_EQ(soldier.Camp(), FortCamp::Blue);
    // Six against five troops takes the fort while the soldier is already out. A camp copied at
    // activation would still read Blue here.
    master.ConsumeTroops(6, FortCamp::Red);
    EXPECT_EQ(soldier.Camp(), FortCamp::Red);
    master.ConsumeTroops(2, FortCamp::Empty);
    EXPECT_EQ(soldier.Camp(), FortCamp::Empty);
    // Without a master the unit is neutral, and once its master is gone too.
    SoldierBase& orphan = Send(nullptr, {{5, 0, 0}, {5, 3, 0}, {5, 6, 0}}, &target);
    EXPECT_EQ(orphan.Camp(), FortCamp::Empty);
    // The soldier outlives its master, so asking for its camp must cope with a master that no
    // longer exists.
    Object::DestroyImmediate(&master.GetGameObject());
    EXPECT_EQ(soldier.Camp(), FortCamp::Empty);
}

TEST_F(SoldierTest, ANeutralUnitStandsStill)
{
    FortBase& neutral = NewFort(FortCamp::Empty, 5, {0, 0, 0});
    const std::vector<Vector3> path = StraightPath({10, 0, 0}, {10, 5, 0});
    struct Case
    {
        const char* mName;
        FortBase* mMaster;
        std::vector<Vector3> mPath;
    };
    // The one-point path has no goal left, which makes a unit with a camp disappear. The neutral
    // unit must stay even so, which means neutrality has to be decided before the end of the path
    // is.
    const Case cases[] = {
        {"no master", nullptr, path},
        {"a neutral master", &neutral, path},
        {"a neutral master on its last point", &neutral, {{10, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const Handle<SoldierBase> soldier(&Send(c.mMaster, c.mPath, nullptr));
        StepSeconds(1.0);
        // This has to be an ASSERT, since the next line dereferences the handle.
        ASSERT_FALSE(Gone(soldier));
        EXPECT_EQ(soldier->GetTransform().Position(), c.mPath.front());
        // All three cases start at (10, 0, 0), so a unit left standing would share the spot with
        // the next one.
        Object::DestroyImmediate(&soldier->GetGameObject());
    }
}

TEST_F(SoldierTest, ASoldierWalksFromGoalToGoalFacingItsWayAndDisappearsAtTheEnd)
{
    // The master stands 20 units off to the side, so the walk touches no fort and the path alone
    // decides how it ends.
    FortBase& master = NewFort(FortCamp::Blue, 5, {-20, 0, 0});
    // After activation the first point is dropped: (0, 1) counts as passed and (1, 1) is the first goal.
    const std::vector<Vector3> path{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 3, 0}};
    const Handle<SoldierBase> soldier(&Send(&master, path, nullptr));
    EXPECT_EQ(soldier->MovePath(), std::vector<Vector3>(path.begin() + 1, path.end()));
    // Taken before the walk, so the check at the end sees just the one effect this soldier adds.
    const int deathsBefore = CountNamed("Death(Clone)");

    std::size_t left = soldier->MovePath().size();
    int fullSteps = 0;
    std::vector<Vector3> reachedAt;
    Vector3 last = soldier->GetTransform().Position();
    // The walk needs roughly 70 frames. The limit of 300 makes a soldier that never ends fail the
    // test rather than hang it.
    for (int frame = 0; frame < 300 && !Gone(soldier); ++frame)
    {
        // The front of the path is the point already passed and the one behind it is the goal. It
        // is read before the frame runs, because that frame may drop the front. With one point
        // left there is no goal, and the current position stands in.
        const Vector3 goal = soldier->MovePath().size() >= 2 ? soldier->MovePath()[1] : last;
        StepFrames(1);
        if (Gone(soldier))
        {
            break;
        }
        const Transform& transform = soldier->GetTransform();
        const Vector3 now = transform.Position();
        const float step = glm::length(now - last);
        EXPECT_LE(step, kFrameStep + 1e-4f) << frame;
        // Frames that pass a point do not move, and normalizing a zero step would give NaN.
        if (step > 1e-6f)
        {
            // A shorter step is allowed but not counted, so the total tells how much of the walk
            // went at full speed.
            fullSteps += std::abs(step - kFrameStep) < 1e-4f ? 1 : 0;
            // Heading for the goal, up along the way, turned about z only.
            const Vector3 way = glm::normalize(goal - last);
            EXPECT_NEAR(glm::dot(glm::normalize(now - last), way), 1.0f, 1e-4f) << frame;
            EXPECT_NEAR(glm::dot(transform.Up(), way), 1.0f, 1e-4f) << frame;
            EXPECT_NEAR(transform.Rotation().x, 0.0f, 1e-6f);
            EXPECT_NEAR(transform.Rotation().y, 0.0f, 1e-6f);
        }
        if (soldier->MovePath().size() != left)
        {
            EXPECT_EQ(soldier->MovePath().size(), left - 1) << "one point passed at a time";
            EXPECT_LT(step, 1e-6f) << "the frame that passes a point does not move";
            left = soldier->MovePath().size();
            reachedAt.push_back(now);
        }
        last = now;
    }
    ASSERT_TRUE(Gone(soldier));
    // Activation leaves three points. Reaching (1, 1) leaves two and reaching (1, 3) leaves one,
    // and a unit with one point left disappears in a later frame: two passes in all.
    ASSERT_EQ(reachedAt.size(), 2u);
    EXPECT_LE(glm::length(reachedAt[0] - Vector3(1, 1, 0)), 0.1f + 1e-4f);
    // 3.41 units at 0.05 make about 68 steps. A goal counts as reached from 0.1 away, which saves
    // a few, so 60 is a bound with some slack.
    EXPECT_LE(glm::length(reachedAt[1] - Vector3(1, 3, 0)), 0.1f + 1e-4f);
    // sqrt(2) + 2 units at a twentieth of a unit a frame.
    EXPECT_GE(fullSteps, 60);
    StepFrames(1);
    EXPECT_EQ(CountNamed("Death(Clone)"), deathsBefore + 1) << "its death effect stays where it ended";
}

TEST_F(SoldierTest, PausedFramesBetweenStepsLeaveTheWalkAsItWas)
{
    FortBase& master = NewFort(FortCamp::Blue, 5, {-20, 0, 0});
    // Points a few steps apart: the unit lands near each and passes it in a frame of its own.
    const std::vector<Vector3> path = StraightPath({0, 0, 0}, {0, 3, 0}, 0.15f);
    // Where the unit is after each frame with time, and whether it is gone, with pPaused frames of time
    // scale 0 after every one of them (as an interstitial leaves the match).
    const auto walk = [&](int pPaused)
    {
        // Each walk sends a fresh soldier along the same path, and the previous one is gone by
        // then, so the two trails can be compared frame by frame.
        const Handle<SoldierBase> soldier(&Send(&master, path, nullptr));
        std::vector<Vector3> trail;
        for (int frame = 0; frame < 600 && !Gone(soldier); ++frame)
        {
            StepFrames(1);
            // A unit that is gone has no position to read. The path keeps x at 0, so -1 cannot be
            // mistaken for a place on it.
            trail.push_back(Gone(soldier) ? Vector3(-1.0f) : soldier->GetTransform().Position());
            // Time has to run again before the next counted frame. With pPaused at 0 the scale
            // changes but no frame runs under it, which gives the plain walk.
            Time::SetTimeScale(0.0f);
            StepFrames(pPaused);
            Time::SetTimeScale(1.0f);
        }
        EXPECT_TRUE(Gone(soldier));
        return trail;
    };
    const std::vector<Vector3> plain = walk(0);
    const std::vector<Vector3> paused = walk(2);
    // If a frame without time could pass a point, the paused trail would come out shorter. The
    // ASSERT also guards the indexing below.
    ASSERT_EQ(paused.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
    {
        // Exact equality is meant: equal time steps from equal positions give the same floats.
        EXPECT_EQ(paused[i], plain[i]) << "frame " << i;
    }
}

TEST_F(SoldierTest, AUnitOnATwoPointPathDisappearsOnItsFirstFrame)
{
    FortBase& master = NewFort(FortCamp::Blue, 5, {-20, 0, 0});
    const Handle<SoldierBase> soldier(&Send(&master, {{0, 0, 0}, {0, 5, 0}}, nullptr));
    // Activation drops (0, 0, 0) and the remaining point counts as passed, so there is no goal.
    // The unit ends where it stands and never walks the 5 units.
    ASSERT_EQ(soldier->MovePath().size(), 1u);
    StepFrames(1);
    EXPECT_TRUE(Gone(soldier));
    EXPECT_EQ(CountUnits(), 0u);
}

TEST_F(SoldierTest, TwoEnemySoldiersMeetingBothDisappear)
{
    FortBase& blue = NewFort(FortCamp::Blue, 10, {0, 0, 0});
    FortBase& red = NewFort(FortCamp::Red, 10, {0, 10, 0});
    const Handle<SoldierBase> fromBlue(&Send(blue, red));
    const Handle<SoldierBase> fromRed(&Send(red, blue));
    // They meet in the middle after about 5 units each, roughly 1.7 seconds. In 2.5 seconds
    // neither could walk more than 7.5 of the 10 units, so the unchanged troops below show that no
    // fort was reached.
    StepSeconds(2.5);
    EXPECT_TRUE(Gone(fromBlue));
    EXPECT_TRUE(Gone(fromRed));
    EXPECT_EQ(blue.Troops(), 10);
    EXPECT_EQ(red.Troops(), 10);
    EXPECT_EQ(blue.Camp(), FortCamp::Blue);
    EXPECT_EQ(red.Camp(), FortCamp::Red);
}

TEST_F(SoldierTest, SoldiersOfOneCampPassEachOther)
{
    FortBase& north = NewFort(FortCamp::Blue, 10, {0, 10, 0});
    FortBase& south = NewFort(FortCamp::Blue, 10, {0, 0, 0});
    const Handle<SoldierBase> down(&Send(north, south));
    const Handle<SoldierBase> up(&Send(south, north));
    // Two seconds are at most 6 units each: enough to meet around the middle, yet short of the far
    // fort, where a unit would disappear by arriving.
    StepSeconds(2.0);
    EXPECT_FALSE(Gone(down));
    EXPECT_FALSE(Gone(up));
}

TEST_F(SoldierTest, ReachingAFortChangesItsTroopsByTheRules)
{
    struct Case
    {
        const char* mName;
        FortCamp mTargetCamp;
        int mTroops;
        int mDamage;
        FortCamp mCampAfter;
        int mTroopsAfter;
    };
    using enum FortCamp;
    // Troops that reach exactly zero already hand the fort over: 1 - 1 gives Blue with 0. A fort
    // at 0 cannot lose more, so the damage of 1 becomes the new owner's single troop. For an own
    // fort the damage is ignored: 5 becomes 6, not 9.
    const Case cases[] = {
        {"an enemy fort loses the damage", Red, 5, 1, Red, 4},
        {"a heavier soldier", Red, 5, 3, Red, 2},
        {"the last troop: captured empty", Red, 1, 1, Blue, 0},
        {"an empty enemy fort: captured with one", Red, 0, 1, Blue, 1},
        {"a neutral fort", Empty, 2, 1, Empty, 1},
        {"an own fort gains one whatever the damage", Blue, 5, 4, Blue, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        FortBase& from = NewFort(Blue, 10, {0, 0, 0});
        FortBase& target = NewFort(c.mTargetCamp, c.mTroops, {0, 6, 0});
        SoldierBase& soldier = Send(from, target);
        // Set after activation and before the first frame, so it is the value at contact that
        // counts.
        soldier.Damage = c.mDamage;
        const Handle<SoldierBase> handle(&soldier);
        // Six units take 2 seconds. The rest covers the frames that pass a point without moving.
        StepSeconds(2.5);
        EXPECT_TRUE(Gone(handle));
        EXPECT_EQ(target.Camp(), c.mCampAfter);
        EXPECT_EQ(target.Troops(), c.mTroopsAfter);
        // Activating a soldier directly takes no troops from the fort it leaves.
        EXPECT_EQ(from.Troops(), 10);
        // The next case puts its forts on the same spots, so this one's must not remain.
        Restart(Options());
    }
}

TEST_F(SoldierTest, AFortOnTheWayIsHitIfEnemyAndCrossedIfFriendly)
{
    struct Case
    {
        const char* mName;
        FortCamp mMiddleCamp;
        int mMiddleAfter;
        int mTargetAfter;
    };
    // Exactly one of the two forts pays: a crossed Blue fort keeps its 5 and the target drops to
    // 4, while a Red one in the middle drops to 4 and shields the target.
    const Case cases[] = {
        {"an own-camp fort is crossed", FortCamp::Blue, 5, 4},
        {"an enemy fort stops it", FortCamp::Red, 4, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        FortBase& from = NewFort(FortCamp::Blue, 10, {0, 0, 0});
        FortBase& middle = NewFort(c.mMiddleCamp, 5, {0, 5, 0});
        FortBase& target = NewFort(FortCamp::Red, 5, {0, 10, 0});
        const Handle<SoldierBase> soldier(&Send(from, target));
        StepSeconds(4.0);
        EXPECT_TRUE(Gone(soldier));
        EXPECT_EQ(middle.Troops(), c.mMiddleAfter);
        EXPECT_EQ(target.Troops(), c.mTargetAfter);
        EXPECT_EQ(from.Troops(), 10) << "leaving its own fort does nothing";
        Restart(Options());
    }
}

TEST_F(SoldierTest, ASoldierWhoseFortFallsArrivesForTheNewCamp)
{
    // One troop, so that a single hit is enough to turn the fort below.
    FortBase& from = NewFort(FortCamp::Blue, 1, {0, 0, 0});
    FortBase& target = NewFort(FortCamp::Red, 5, {0, 8, 0});
    const Handle<SoldierBase> soldier(&Send(from, target));
    // Half a second is at most 1.5 of the 8 units, so the camp changes while the soldier is still
    // on its way.
    StepSeconds(0.5);
    from.ConsumeTroops(1, FortCamp::Red);
    ASSERT_EQ(soldier->Camp(), FortCamp::Red);
    StepSeconds(3.0);
    EXPECT_TRUE(Gone(soldier));
    EXPECT_EQ(target.Camp(), FortCamp::Red);
    // The arrival adds one, 5 to 6. Had the soldier kept the Blue it was sent with, the fort would
    // be down to 4.
    EXPECT_EQ(target.Troops(), 6) << "its target is now its own camp's";
}

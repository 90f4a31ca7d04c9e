// Multiplier plates: how many units leave one, where the copies stand, what they carry on with, and
// that no unit is multiplied twice by the same plate.

#include "battle/forts/FortBase.h"
#include "battle/plates/SetBuffer.h"
#include "battle/units/SoldierBase.h"
#include "battle/units/SoldierMonster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;
using namespace game;
using battletest::BattleFixture;

namespace
{

class PlateTest : public BattleFixture
{
protected:
    /// Live units of type T, oldest first.
    template <class T> static std::vector<T*> Live()
    {
        // Units already marked for destruction can still be found, so they are left out or the
        // counts would be too high. Sorting by instance id puts the original ahead of the copies
        // made from it, and the tests rely on that when they take units[0] as the original.
        std::vector<T*> out;
        for (T* unit : FindObjectsOfType<T>(true))
        {
            if (!unit->GetGameObject().IsDestroyPending())
            {
                out.push_back(unit);
            }
        }
        std::sort(out.begin(), out.end(), [](T* pA, T* pB) { return pA->InstanceId() < pB->InstanceId(); });
        return out;
    }

    /// What a unit was at the start of the frame in which a plate handled it.
    struct Entry
    {
        Vector3 mPosition;
        Vector3 mUp;
        std::vector<Vector3> mPath;
    };
    /// Steps until pPlate has handled pUnit (at most pMaxFrames); answers the unit as it entered.
    Entry StepUntilHandled(const SetBuffer& pPlate, const SoldierBase& pUnit, int pMaxFrames = 300)
    {
        // The snapshot is overwritten before each step, so when the loop ends it holds the unit as
        // it was just before the frame that handled it. A unit handled before the call gives a
        // zeroed entry. Running out of frames fails the expectation but still returns the last
        // snapshot, so the calling test carries on.
        Entry entry{};
        for (int frame = 0; frame < pMaxFrames && !pPlate.HasHandled(&pUnit); ++frame)
        {
            entry = {pUnit.GetTransform().Position(), pUnit.GetTransform().Up(), pUnit.MovePath()};
            StepFrames(1);
        }
        EXPECT_TRUE(pPlate.HasHandled(&pUnit));
        return entry;
    }

    static void ExpectNear(Vector3 pActual, Vector3 pExpected)
    {
        EXPECT_NEAR(pActual.x, pExpected.x, 1e-4f);
        EXPECT_NEAR(pActual.y, pExpected.y, 1e-4f);
        EXPECT_NEAR(pActual.z, pExpected.z, 1e-4f);
    }
};

} // namespace

TEST_F(PlateTest, AUnitLeavesAsManyUnitsSpreadAheadAndBehind)
{
    // Offsets along the way, in the order the copies are made.
    const float offsets[] = {0.3f, -0.6f, 0.9f, -1.2f};
    const Vector3 way = glm::normalize(Vector3(8, 30, 0)); // slanted, so "ahead" is not an axis
    for (const int number : {2, 3, 4, 5})
    {
        SCOPED_TRACE(number);
        FortBase& home = NewFort(FortCamp::Blue, 10, {0, 0, 0});
        FortBase& target = NewFort(FortCamp::Red, 10, {8, 30, 0});
        // The plate lies a quarter of the way along the road: (8, 30) / 4 = (2, 7.5).
        SetBuffer& plate = NewPlate(number, {2, 7.5f, 0});
        // A unit standing on the plate, turned along its road: the copies stand exactly where they are made.
        const std::vector<Vector3> path = StraightPath({0, 0, 0}, {8, 30, 0});
        // The point must lie within the plate's reach, or the HasHandled assertion after the first
        // frame fails. It depends on how StraightPath spaces its points, so a change of spacing
        // means choosing another index.
        const Vector3 at = path[12];
        SoldierBase& unit = NewSoldier(at);
        unit.MoveSpeed = 0.0f;
        // A turn by angle t about z takes the up axis (0, 1) to (-sin t, cos t), so atan2(-way.x,
        // way.y) makes up equal to way. Here that is about -14.9 degrees. The copies are placed
        // along the unit's up axis, so without this turn they would not line up with the road.
        unit.GetTransform().SetRotation(glm::angleAxis(std::atan2(-way.x, way.y), Vector3(0, 0, 1)));
        // Starts one point behind the unit: left[0] is path[11] and left[1] is path[12], where it
        // stands. The copies are expected to begin at left[2], which is path[13], the first point
        // ahead.
        const std::vector<Vector3> left(path.begin() + 11, path.end());
        unit.ActiveSoldier(&home, left, &target);
        StepFrames(1);
        ASSERT_TRUE(plate.HasHandled(&unit));
        const std::vector<SoldierBase*> units = Live<SoldierBase>();
        ASSERT_EQ(units.size(), static_cast<std::size_t>(number));
        ASSERT_EQ(units[0], &unit);
        // The original is recorded along with its copies, so a plate of 3 lists three units and
        // not two.
        EXPECT_EQ(plate.GetBufferSoldier.size(), static_cast<std::size_t>(number))
            << "the copies are recorded";
        for (std::size_t i = 1; i < units.size(); ++i)
        {
            SCOPED_TRACE(i);
            const SoldierBase& copy = *units[i];
            // units[0] is the original, so copy i uses offsets[i - 1]. With way at about (0.258,
            // 0.966), the first copy stands about (0.077, 0.290) ahead of the unit and the second
            // twice as far behind it.
            ExpectNear(copy.GetTransform().Position(), at + way * offsets[i - 1]);
            EXPECT_TRUE(copy.mActive);
            EXPECT_EQ(copy.MasterFort(), &home);
            EXPECT_EQ(copy.TargetFort(), &target);
            // The unit's remaining road without its first point, as any unit activated on it.
            EXPECT_EQ(copy.MovePath(), std::vector<Vector3>(left.begin() + 2, left.end()));
            // A copy can stand on the plate that made it, so it has to count as handled from the
            // start; otherwise the plate would multiply it in turn.
            EXPECT_TRUE(plate.HasHandled(&copy));
        }
        // Copies made on the plate are not multiplied again on the next frames.
        for (int frame = 0; frame < 30; ++frame)
        {
            StepFrames(1);
            ASSERT_EQ(Live<SoldierBase>().size(), static_cast<std::size_t>(number)) << "frame " << frame;
        }
        Restart(Options());
    }
}

TEST_F(PlateTest, AWalkingUnitIsCopiedAlongItsWay)
{
    FortBase& home = NewFort(FortCamp::Blue, 10, {0, 0, 0});
    FortBase& target = NewFort(FortCamp::Red, 10, {-8, 30, 0});
    SetBuffer& plate = NewPlate(3, {-2, 7.5f, 0});
    SoldierBase& unit = NewSoldier({0, 0, 0});
    unit.ActiveSoldier(&home, StraightPath({0, 0, 0}, {-8, 30, 0}), &target);
    // This unit turns itself while walking, so the expected places are worked out from its
    // position and up axis before the handling frame, not from the plate's centre.
    const Entry entry = StepUntilHandled(plate, unit);
    ExpectNear(entry.mUp, glm::normalize(Vector3(-8, 30, 0)));
    const std::vector<SoldierBase*> units = Live<SoldierBase>();
    ASSERT_EQ(units.size(), 3u);
    // Each copy starts walking in the frame it is made: within one step of its place.
    const float offsets[] = {0.3f, -0.6f};
    for (std::size_t i = 1; i < units.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Vector3 placed = entry.mPosition + entry.mUp * offsets[i - 1];
        // 0.05 allows for the step a copy may already have walked, and 1e-4 for rounding.
        EXPECT_LE(glm::length(units[i]->GetTransform().Position() - placed), 0.05f + 1e-4f);
        EXPECT_EQ(units[i]->MovePath().back(), Vector3(-8, 30, 0));
    }
}

// One, zero and a negative number all behave alike: no copy is made, but the unit still enters the
// plate's record. The target may be null because the unit is followed only as far as the plate.
TEST_F(PlateTest, APlateOfOneOrLessOnlyRecordsTheUnit)
{
    for (const int number : {1, 0, -3})
    {
        SCOPED_TRACE(number);
        FortBase& home = NewFort(FortCamp::Blue, 10, {0, 0, 0});
        SetBuffer& plate = NewPlate(number, {0, 5, 0});
        SoldierBase& unit = NewSoldier({0, 0, 0});
        unit.ActiveSoldier(&home, StraightPath({0, 0, 0}, {0, 20, 0}), nullptr);
        StepUntilHandled(plate, unit);
        EXPECT_EQ(Live<SoldierBase>().size(), 1u);
        EXPECT_EQ(plate.GetBufferSoldier.size(), 1u);
        Restart(Options());
    }
}

TEST_F(PlateTest, AUnitComingBackIsNotMultipliedAgain)
{
    FortBase& home = NewFort(FortCamp::Blue, 10, {0, -10, 0});
    SetBuffer& plate = NewPlate(2, {0, 5, 0});
    // Through the plate, well out of it, and back through it.
    std::vector<Vector3> path = StraightPath({0, 2, 0}, {0, 9, 0}, 0.5f);
    const std::vector<Vector3> back = StraightPath({0, 9, 0}, {0, 1, 0}, 0.5f);
    // The way back begins at (0, 9, 0), the point where the way out ends, so its first point is
    // skipped to avoid having it twice in the path.
    path.insert(path.end(), back.begin() + 1, back.end());
    SoldierBase& unit = NewSoldier(path.front());
    // The unit may be gone once its path ends, and the plain reference would then dangle. The
    // handle turns false instead, so the loop checks it again after each step before reading the
    // position.
    const Handle<SoldierBase> handle(&unit);
    unit.ActiveSoldier(&home, path, nullptr);
    bool wentOut = false;
    bool cameBack = false;
    for (int frame = 0; frame < 600 && handle; ++frame)
    {
        StepFrames(1);
        if (!handle)
        {
            break;
        }
        const float y = handle->GetTransform().Position().y;
        wentOut = wentOut || y > 7.0f;
        // Counts only after the unit has been beyond y = 7, because it also starts below 4.5, at y
        // = 2. Together the two flags prove that it crossed the plate at y = 5 in both directions.
        cameBack = cameBack || (wentOut && y < 4.5f);
        ASSERT_LE(Live<SoldierBase>().size(), 2u) << "frame " << frame;
    }
    EXPECT_TRUE(wentOut);
    EXPECT_TRUE(cameBack);
    // The second crossing adds no further entry either: the record still holds the unit and its
    // one copy.
    EXPECT_EQ(plate.GetBufferSoldier.size(), 2u);
}

TEST_F(PlateTest, MonsterCopiesHaveFullHitPointsAndTheirOwnLooks)
{
    FortBase& home = NewFort(FortCamp::Red, 10, {0, 0, 0});
    FortBase& target = NewFort(FortCamp::Blue, 10, {0, 30, 0});
    SetBuffer& plate = NewPlate(3, {0, 5, 0});
    SoldierMonster& monster = NewMonster({0, 0, 0});
    monster.ActiveSoldier(&home, StraightPath({0, 0, 0}, {0, 30, 0}), &target);
    // A low value set on purpose, so that copies taking over the original's hit points could not
    // pass for copies with full ones.
    monster.SetHP(5);
    StepUntilHandled(plate, monster);
    StepFrames(1);
    const std::vector<SoldierMonster*> monsters = Live<SoldierMonster>();
    ASSERT_EQ(monsters.size(), 3u);
    ASSERT_EQ(monsters[0], &monster);
    EXPECT_EQ(monster.SoldierHP, 5) << "the original keeps what it had";
    ASSERT_TRUE(monster.mModel);
    EXPECT_TRUE(monster.mModel->GetTransform().IsChildOf(monster.GetTransform()));
    for (std::size_t i = 1; i < monsters.size(); ++i)
    {
        SCOPED_TRACE(i);
        const SoldierMonster& copy = *monsters[i];
        EXPECT_EQ(copy.SoldierHP, copy.MonsterHP);
        EXPECT_EQ(copy.Damage, copy.MonsterHP);
        EXPECT_EQ(copy.Camp(), FortCamp::Red);
        EXPECT_EQ(copy.GetTransform().Parent(), monster.GetTransform().Parent());
        ASSERT_TRUE(copy.mModel);
        // A copy that merely kept the original's model pointer would fail here, since that model
        // hangs under the original monster.
        EXPECT_TRUE(copy.mModel->GetTransform().IsChildOf(copy.GetTransform())) << "a look of its own";
        EXPECT_EQ(copy.mModelTrans->ChildCount(), 1) << "the copied look was replaced";
    }
    EXPECT_EQ(monster.mModelTrans->ChildCount(), 1);
}

// The first plate turns one unit into two and the second turns each of those into three, giving 2
// * 3 = 6. All six then reach the target: an own fort grows from 5 to 11, an enemy fort falls from
// 10 to 4.
TEST_F(PlateTest, PlatesInARowMultiplyAndTheCopiesFollowTheirFort)
{
    struct Case
    {
        const char* mName;
        FortCamp mTargetCamp;
        int mTroopsAfter;
    };
    const Case cases[] = {{"into an own fort", FortCamp::Blue, 5 + 6},
                          {"into an enemy fort", FortCamp::Red, 10 - 6}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        FortBase& home = NewFort(FortCamp::Blue, 10, {0, 0, 0});
        // The enemy fort starts with more troops than the six arriving, so it keeps its camp and
        // the same camp check serves both cases.
        FortBase& target = NewFort(c.mTargetCamp, c.mTargetCamp == FortCamp::Blue ? 5 : 10, {0, 18, 0});
        NewPlate(2, {0, 5, 0});
        NewPlate(3, {0, 11, 0});
        SoldierBase& unit = NewSoldier({0, 0, 0});
        unit.ActiveSoldier(&home, StraightPath({0, 0, 0}, {0, 18, 0}), &target);
        std::size_t most = 0;
        for (int frame = 0; frame < 600; ++frame)
        {
            StepFrames(1);
            // Units disappear as they arrive, so the peak is kept. Reaching 6 means all of them
            // were alive together in some frame, and never passing it means neither plate
            // multiplied a unit twice.
            most = std::max(most, Live<SoldierBase>().size());
            ASSERT_LE(most, 6u) << "frame " << frame;
        }
        EXPECT_EQ(most, 6u);
        EXPECT_TRUE(Live<SoldierBase>().empty());
        EXPECT_EQ(target.Camp(), c.mTargetCamp);
        EXPECT_EQ(target.Troops(), c.mTroopsAfter);
        Restart(Options());
    }
}

TEST_F(PlateTest, CopiesChangeSidesWithTheirFort)
{
    // With a single troop, the fort is taken by the ConsumeTroops call for one troop below.
    FortBase& home = NewFort(FortCamp::Blue, 1, {0, 0, 0});
    FortBase& target = NewFort(FortCamp::Red, 10, {0, 30, 0});
    SetBuffer& plate = NewPlate(4, {0, 5, 0});
    SoldierBase& unit = NewSoldier({0, 0, 0});
    unit.ActiveSoldier(&home, StraightPath({0, 0, 0}, {0, 30, 0}), &target);
    StepUntilHandled(plate, unit);
    ASSERT_EQ(Live<SoldierBase>().size(), 4u);
    home.ConsumeTroops(1, FortCamp::Red);
    // Covers the original and its three copies. They were made while the fort was Blue, so Red
    // here shows that a unit's camp follows its master fort and is not fixed when it is made.
    for (const SoldierBase* each : Live<SoldierBase>())
    {
        EXPECT_EQ(each->Camp(), FortCamp::Red);
    }
}

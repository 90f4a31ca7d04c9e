// What the bot's planner orders on small boards: the profiles' targets, the way through a plate or
// around a fort, reinforcement of a fort under attack, concentration and the enemy turn's guard; and
// the hand's samples along a way.

#include "battle/bot/BotPlanner.h"
#include "battle/bot/BotHand.h"
#include "battle/bot/BotProfile.h"
#include "battle/forts/FortBase.h"
#include "battle/geometry/Utility.h"
#include "battle/map/MapManager.h"
#include "battle/roads/Road.h"
#include "engine/core/Transform.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;
using namespace game;
using battletest::BattleFixture;

namespace
{

// Each test places forts on a fresh map, takes a board from it and asks the planner for a single
// order. Nothing carries the order out, so a test that needs its effect adds the road itself.
class BotPlannerTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because NewMap builds on it.
        BattleFixture::SetUp();
        mMap = &NewMap();
    }

    FortBase& Fort(FortCamp pCamp, int pTroops, Vector2 pAt)
    {
        return NewFort(pCamp, pTroops, Vector3(pAt, 0.0f), mMap);
    }
    // The direction matters: a road from a red fort to a blue one is what the planner reads as an
    // attack on the blue one.
    std::shared_ptr<Road> Join(FortBase& pFrom, FortBase& pTo) { return NewRoad(*mMap, pFrom, pTo); }
    // Fills in forts and roads only. Plates, focus and the enemy's turn keep their defaults until
    // a test sets them, and a board taken anew loses them again.
    BotBoard Board() const
    {
        BotBoard board;
        board.mForts = mMap->FortList();
        board.mRoads = mMap->mRoadList;
        return board;
    }
    // The result of Find is dereferenced unchecked, so only names of existing profiles may be
    // passed.
    static const BotProfile& Profile(const char* pName) { return *BotProfile::Find(pName); }

    MapManager* mMap = nullptr;
};

TEST_F(BotPlannerTest, NewAttacksTheNearestWeakerFortAndWaitsForItsRoadToBeDug)
{
    FortBase& blue = Fort(FortCamp::Blue, 10, {0.0f, 0.0f});
    Fort(FortCamp::Red, 12, {3.0f, 0.0f}); // nearer, but stronger
    // With 10 blue troops, the fort of 12 is ruled out although it is only 3 away, and this one
    // with 5 is chosen at a distance of 6.
    FortBase& weak = Fort(FortCamp::Red, 5, {0.0f, 6.0f});
    const std::optional<BotOrder> order = BotPlanner::Plan(Profile("new"), Board());
    ASSERT_TRUE(order);
    EXPECT_EQ(order->mStart, &blue);
    EXPECT_EQ(order->mTarget, &weak);

    // One road at a time: while a blue road is being dug, nothing more.
    FortBase& second = Fort(FortCamp::Blue, 30, {-6.0f, 0.0f});
    Join(blue, weak);
    EXPECT_FALSE(BotPlanner::Plan(Profile("new"), Board()));
    // The same board gives regular an order: it does not wait for the road being dug, and it
    // starts from the fort that has none yet.
    const std::optional<BotOrder> regular = BotPlanner::Plan(Profile("regular"), Board());
    ASSERT_TRUE(regular);
    EXPECT_EQ(regular->mStart, &second);
}

TEST_F(BotPlannerTest, RegularTakesANeutralFortBeforeANearerEnemy)
{
    // Both targets hold 5 troops, so only distance and camp tell them apart: new takes the red
    // fort 3 away, regular the neutral one 9 away.
    Fort(FortCamp::Blue, 10, {0.0f, 0.0f});
    FortBase& red = Fort(FortCamp::Red, 5, {3.0f, 0.0f});
    FortBase& neutral = Fort(FortCamp::Empty, 5, {0.0f, 9.0f});
    EXPECT_EQ(BotPlanner::Plan(Profile("new"), Board())->mTarget, &red);
    EXPECT_EQ(BotPlanner::Plan(Profile("regular"), Board())->mTarget, &neutral);
}

TEST_F(BotPlannerTest, RegularRoutesThroughAPlateNearItsWayAndNewDoesNot)
{
    const FortBase& blue = Fort(FortCamp::Blue, 10, {0.0f, 0.0f});
    const FortBase& red = Fort(FortCamp::Red, 5, {10.0f, 0.0f});
    BotBoard board = Board();
    // The straight way runs along y = 0, so the plates lie 2 and 6 off it. Regular's reach must
    // cover the first and not the second.
    board.mPlates = {Vector3(5.0f, 2.0f, 0.0f), Vector3(5.0f, 6.0f, 0.0f)};
    const std::vector<Vector3> through = BotPlanner::Way(blue, red, board, Profile("regular").mPlateReach);
    // Three points are start, plate and target, while two mean the straight way.
    ASSERT_EQ(through.size(), 3U);
    EXPECT_EQ(through[1], Vector3(5.0f, 2.0f, 0.0f)) << "the near plate, not the far one";
    EXPECT_EQ(BotPlanner::Way(blue, red, board, Profile("new").mPlateReach).size(), 2U);
    board.mPlates = {Vector3(5.0f, 6.0f, 0.0f)};
    EXPECT_EQ(BotPlanner::Way(blue, red, board, Profile("regular").mPlateReach).size(), 2U) << "too far off";
}

TEST_F(BotPlannerTest, AWayBendsAroundAFortThatStandsOnIt)
{
    const FortBase& blue = Fort(FortCamp::Blue, 10, {0.0f, 0.0f});
    const FortBase& red = Fort(FortCamp::Red, 5, {10.0f, 0.0f});
    const FortBase& between = Fort(FortCamp::Empty, 5, {5.0f, 0.5f});
    // A reach of 0 and a board without plates leave the fort as the only reason for a third point.
    // It stands 0.5 off the straight line, well inside the 1.1 that both legs must keep.
    const std::vector<Vector3> way = BotPlanner::Way(blue, red, Board(), 0.0f);
    ASSERT_EQ(way.size(), 3U);
    const Vector3 centre = between.GetTransform().Position();
    // Both legs keep clear of the fort's collider.
    EXPECT_GT(Utility::DistanceOfPToV(centre, way[0], way[1]), 1.1f);
    EXPECT_GT(Utility::DistanceOfPToV(centre, way[1], way[2]), 1.1f);
}

TEST_F(BotPlannerTest, RegularReinforcesAWeakFortUnderAttack)
{
    FortBase& weak = Fort(FortCamp::Blue, 6, {0.0f, 0.0f});
    FortBase& strong = Fort(FortCamp::Blue, 25, {0.0f, 4.0f});
    FortBase& red = Fort(FortCamp::Red, 30, {6.0f, 0.0f});
    EXPECT_NE(BotPlanner::Plan(Profile("regular"), Board())->mTarget, &weak) << "not attacked yet";
    // This road is the only thing that changes between the two plans, so it alone turns the weak
    // fort into a target for help.
    Join(red, weak);
    const std::optional<BotOrder> order = BotPlanner::Plan(Profile("regular"), Board());
    ASSERT_TRUE(order);
    EXPECT_EQ(order->mStart, &strong);
    EXPECT_EQ(order->mTarget, &weak);
    // new does not defend.
    const std::optional<BotOrder> novice = BotPlanner::Plan(Profile("new"), Board());
    // Either outcome is accepted, no order at all or one aimed elsewhere, since only defending is
    // ruled out.
    EXPECT_TRUE(!novice || novice->mTarget != &weak);
}

TEST_F(BotPlannerTest, ExpertSendsEveryFreeRoadAtItsFocusAndWaitsOutTheEnemyTurn)
{
    Fort(FortCamp::Blue, 25, {0.0f, 0.0f});
    Fort(FortCamp::Blue, 25, {0.0f, 6.0f});
    FortBase& near = Fort(FortCamp::Red, 8, {4.0f, 0.0f});
    // It is 4 away from the blue fort at (0, 6), while the focus is about 7.2 away, so choosing by
    // distance would pick this one.
    Fort(FortCamp::Red, 8, {-4.0f, 6.0f}); // nearer the second blue fort
    BotBoard board = Board();
    board.mFocus = &near;
    const std::optional<BotOrder> first = BotPlanner::Plan(Profile("expert"), board);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->mTarget, &near);
    Join(*first->mStart, near);
    // The board is taken again so that it includes the new road, and the focus has to be set again
    // with it.
    board = Board();
    board.mFocus = &near;
    const std::optional<BotOrder> second = BotPlanner::Plan(Profile("expert"), board);
    ASSERT_TRUE(second);
    EXPECT_NE(second->mStart, first->mStart);
    EXPECT_EQ(second->mTarget, &near) << "the focus, not the fort nearer the second start";
    // A second before the enemy's turn: no attack; well before it: the attack goes.
    board.mEnemyTurnIn = 1.0f;
    // The guard's limit lies somewhere between the two values tried: 1 second holds the attack
    // back and 6 seconds lets it go.
    EXPECT_FALSE(BotPlanner::Plan(Profile("expert"), board));
    board.mEnemyTurnIn = 6.0f;
    EXPECT_TRUE(BotPlanner::Plan(Profile("expert"), board));
}

TEST_F(BotPlannerTest, ExpertAnswersAnEnemyRoadAlongItAndRegularDigsToTheNearestFort)
{
    FortBase& blue = Fort(FortCamp::Blue, 25, {0.0f, 0.0f});
    Fort(FortCamp::Red, 8, {4.0f, 0.0f});
    FortBase& attacker = Fort(FortCamp::Red, 8, {0.0f, 9.0f});
    // The attacker is 9 away and the other red fort 4, with equal troops, so only this road can
    // make the farther one the better target.
    Join(attacker, blue);
    const std::optional<BotOrder> expert = BotPlanner::Plan(Profile("expert"), Board());
    ASSERT_TRUE(expert);
    EXPECT_EQ(expert->mTarget, &attacker) << "the road is there already: soldiers go at once";
    EXPECT_NE(BotPlanner::Plan(Profile("regular"), Board())->mTarget, &attacker);
}

TEST_F(BotPlannerTest, TheHandSamplesAWayAtTheSpacingWithinItsShake)
{
    const std::vector<Vector3> way{{0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {3.0f, 2.5f, 0.0f}};
    // A fixed seed makes the shaken stroke the same on each run.
    RandomSource random(7);
    const std::vector<Vector3> still = BotHand::Stroke(way, 0.6f, 0.0f, random);
    // 5.5 units of way: samples at 0, 0.6, ... 5.4 and the end.
    ASSERT_EQ(still.size(), 11U);
    EXPECT_EQ(still.front(), way.front());
    EXPECT_EQ(still.back(), way.back());
    // Sample 6 lies 3.6 along the way: 3 units to the corner and the remaining 0.6 up the second
    // leg.
    EXPECT_NEAR(still[6].x, 3.0f, 1e-4f);
    EXPECT_NEAR(still[6].y, 0.6f, 1e-4f) << "the corner is walked round at the spacing";
    const std::vector<Vector3> shaken = BotHand::Stroke(way, 0.6f, 0.1f, random);
    // The shake must not change the number of samples, because the loop compares the two strokes
    // index by index.
    ASSERT_EQ(shaken.size(), still.size());
    bool moved = false;
    for (std::size_t i = 0; i < still.size(); ++i)
    {
        // The limit applies to the length of the shift, not to each axis, with a little added for
        // rounding.
        EXPECT_LE(glm::length(shaken[i] - still[i]), 0.1f + 1e-5f);
        moved = moved || shaken[i] != still[i];
    }
    // Without this check a hand that ignored its shake would pass, as a shift of zero is within
    // the limit.
    EXPECT_TRUE(moved);
}

} // namespace

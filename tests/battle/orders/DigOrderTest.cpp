/*
 * Sends dig orders through DigOrder::DigStart between forts on a new map and checks the outcome,
 * the road lists of the map and the forts, and the decisions logged at debug level. Tests that
 * tell the two issuers apart loop over kIssuers and call Restart after each round, so that counts
 * such as one road or one log line hold again for the next. The log is cleared just before the
 * order under test, because earlier orders write decisions of their own. Which outcome comes back
 * depends on the roads already joining the two forts and on the out-road limit of the starting
 * fort.
 */
#include "battle/orders/DigOrder.h"
#include "battle/digging/Digger.h"
#include "battle/digging/DiggerManager.h"
#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/roads/Road.h"
#include "battle/timers/TimerUnit.h"
#include "tests/battle/BattleFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace game;
using battletest::BattleFixture;
using ::testing::ElementsAre;

namespace
{

class DigOrderTest : public BattleFixture
{
protected:
    // Digs in a straight line between the two forts' current positions. The callback captures this
    // fixture and adds one to mDigsOver, so a test can tell a dig that ended once from one that
    // reported twice.
    DigResult Order(DigIssuer pIssuer, FortBase& pStart, FortBase& pEnd)
    {
        return DigOrder::DigStart(
            pIssuer, &pStart, &pEnd,
            StraightPath(pStart.GetTransform().Position(), pEnd.GetTransform().Position()),
            [this] { ++mDigsOver; });
    }
    static bool Has(const std::vector<std::shared_ptr<Road>>& pRoads, const std::shared_ptr<Road>& pRoad)
    {
        return std::find(pRoads.begin(), pRoads.end(), pRoad) != pRoads.end();
    }
    /// The debug lines logged since the last Clear.
    std::vector<std::string> Decisions() { return Logs().Texts(LogLevel::Debug); }

    int mDigsOver = 0;
};

// One round of a test: who gives the order, and the text expected in front of every decision
// logged for that issuer.
struct IssuerCase
{
    DigIssuer mIssuer;
    const char* mPrefix;
};
const IssuerCase kIssuers[] = {{DigIssuer::Player, ""}, {DigIssuer::Enemy, "敌人:"}};

} // namespace

TEST_F(DigOrderTest, ANewRoadIsMadeAndDugWhenNoRoadJoinsTheForts)
{
    for (const IssuerCase& c : kIssuers)
    {
        SCOPED_TRACE(c.mPrefix);
        MapManager& map = NewMap();
        FortBase& a = NewFort(FortCamp::Blue, 10, {0, 0, 0}, &map);
        FortBase& b = NewFort(FortCamp::Red, 10, {0, 6, 0}, &map);
        Logs().Clear();
        const DigResult result = Order(c.mIssuer, a, b);
        EXPECT_EQ(result.mOutcome, DigOutcome::NewRoad);
        ASSERT_TRUE(result.mRoad);
        EXPECT_THAT(Decisions(), ElementsAre(std::string(c.mPrefix) + "都没有，挖新的"));
        EXPECT_THAT(map.mRoadList, ElementsAre(result.mRoad));
        EXPECT_THAT(a.mOutRoads, ElementsAre(result.mRoad));
        EXPECT_THAT(b.mInRoads, ElementsAre(result.mRoad));
        // The order returns while the digging is still under way: the road is already listed by
        // the map and both forts, but IsFinished stays false until the digger has done its work.
        EXPECT_FALSE(result.mRoad->IsFinished);
        EXPECT_EQ(DiggerManager::Instance().mDiggerList.size(), 1u);
        EXPECT_TRUE(DiggerManager::Instance().mDiggerList[0]->IsDigging);
        // 6 units at 5 a second: finished within a second and a half, and called back once.
        StepSeconds(1.5);
        EXPECT_TRUE(result.mRoad->IsFinished);
        EXPECT_EQ(mDigsOver, 1);
        // The counter belongs to this fixture object, which lives through both rounds, so it is
        // put back by hand.
        mDigsOver = 0;
        Restart(Options());
    }
}

TEST_F(DigOrderTest, AnExistingOutRoadIsShownNotDugAgainEvenAtTheLimit)
{
    for (const IssuerCase& c : kIssuers)
    {
        SCOPED_TRACE(c.mPrefix);
        MapManager& map = NewMap();
        FortBase& a = NewFort(FortCamp::Blue, 10, {0, 0, 0}, &map);
        FortBase& b = NewFort(FortCamp::Red, 10, {0, 6, 0}, &map);
        // This first order uses up the only out-road a may have. The repeat could therefore be
        // turned down as full, and OutRoadExists shows that a road already leading to the target
        // is looked for before the limit counts.
        const std::shared_ptr<Road> road = Order(c.mIssuer, a, b).mRoad;
        ASSERT_TRUE(a.IsOutRoadMax()) << "level 1 allows one out-road";
        Logs().Clear();
        const DigResult again = Order(c.mIssuer, a, b);
        EXPECT_EQ(again.mOutcome, DigOutcome::OutRoadExists);
        EXPECT_EQ(again.mRoad, road);
        EXPECT_THAT(Decisions(), ElementsAre(std::string(c.mPrefix) + "已有输出路径"));
        EXPECT_EQ(map.mRoadList.size(), 1u);
        // Only the player sees the road blink.
        const bool blinking = road->mBlinkTimer && road->mBlinkTimer->IsRunning();
        EXPECT_EQ(blinking, c.mIssuer == DigIssuer::Player);
        Restart(Options());
    }
}

TEST_F(DigOrderTest, BreakingOutAlongAnInRoadDependsOnTheCamps)
{
    for (const IssuerCase& c : kIssuers)
    {
        for (const bool sameCamp : {false, true})
        {
            SCOPED_TRACE(std::string(c.mPrefix) + (sameCamp ? " same camp" : " two camps"));
            MapManager& map = NewMap();
            FortBase& a = NewFort(FortCamp::Blue, 10, {0, 0, 0}, &map);
            FortBase& b = NewFort(sameCamp ? FortCamp::Blue : FortCamp::Red, 10, {0, 6, 0}, &map);
            // Since b gives this order, the road is an out-road of b and an in-road of a, and a
            // still has its own out-road free.
            const std::shared_ptr<Road> road = Order(c.mIssuer, b, a).mRoad; // b digs towards a
            Logs().Clear();
            const DigResult result = Order(c.mIssuer, a, b);
            EXPECT_EQ(result.mRoad, road);
            EXPECT_EQ(map.mRoadList.size(), 1u);
            EXPECT_TRUE(Has(a.mOutRoads, road));
            EXPECT_TRUE(Has(b.mInRoads, road));
            if (sameCamp)
            {
                // A switch logs two lines, and ElementsAre fixes their order: first the decision
                // to use the in-road, then the note that it must be switched.
                EXPECT_EQ(result.mOutcome, DigOutcome::Switched);
                EXPECT_THAT(Decisions(), ElementsAre(std::string(c.mPrefix) + "从已有输入路径杀出去",
                                                     std::string(c.mPrefix) + "同阵营输入路径需要切换"));
                // The road now runs from a to b only.
                EXPECT_FALSE(Has(a.mInRoads, road));
                EXPECT_FALSE(Has(b.mOutRoads, road));
            }
            else
            {
                EXPECT_EQ(result.mOutcome, DigOutcome::BrokeOut);
                EXPECT_THAT(Decisions(), ElementsAre(std::string(c.mPrefix) + "从已有输入路径杀出去"));
                // Soldiers now walk it both ways.
                EXPECT_TRUE(Has(a.mInRoads, road));
                EXPECT_TRUE(Has(b.mOutRoads, road));
            }
            Restart(Options());
        }
    }
}

TEST_F(DigOrderTest, AFortWithFullOutRoadsIsRefused)
{
    for (const IssuerCase& c : kIssuers)
    {
        SCOPED_TRACE(c.mPrefix);
        MapManager& map = NewMap();
        FortBase& a = NewFort(FortCamp::Blue, 10, {0, 0, 0}, &map);
        FortBase& b = NewFort(FortCamp::Red, 10, {0, 6, 0}, &map);
        // No road joins a and d in either direction, so neither the existing out-road nor an
        // in-road can answer the order and the limit alone decides.
        FortBase& d = NewFort(FortCamp::Empty, 10, {6, 0, 0}, &map);
        Order(c.mIssuer, a, b);
        // Only the difference from this count is checked, so vibrations from the setup do not
        // matter.
        const std::size_t vibrations = Device().Vibrations().size();
        Logs().Clear();
        const DigResult result = Order(c.mIssuer, a, d);
        EXPECT_EQ(result.mOutcome, DigOutcome::OutRoadsFull);
        EXPECT_FALSE(result.mRoad);
        EXPECT_THAT(Decisions(), ElementsAre(std::string(c.mPrefix) + "输出路径已经满了！"));
        EXPECT_EQ(map.mRoadList.size(), 1u);
        // The player's device shakes; the AI's refusal is silent.
        EXPECT_EQ(Device().Vibrations().size() - vibrations, c.mIssuer == DigIssuer::Player ? 1u : 0u);
        Restart(Options());
    }
}

TEST_F(DigOrderTest, AnOrderWithoutTwoFortsDoesNothing)
{
    MapManager& map = NewMap();
    FortBase& a = NewFort(FortCamp::Blue, 10, {0, 0, 0}, &map);
    Logs().Clear();
    // A fort ordered to dig to itself counts as having no target, just like a null end fort. Both
    // calls pass an empty path and no callback, and neither may add a road or log a decision.
    EXPECT_EQ(DigOrder::DigStart(DigIssuer::Player, &a, &a, {}, nullptr).mOutcome, DigOutcome::NoTarget);
    EXPECT_EQ(DigOrder::DigStart(DigIssuer::Enemy, &a, nullptr, {}, nullptr).mOutcome, DigOutcome::NoTarget);
    EXPECT_TRUE(map.mRoadList.empty());
    EXPECT_TRUE(Decisions().empty());
}

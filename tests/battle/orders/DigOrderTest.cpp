// Dig orders as values: what the check says of each situation (and that it changes nothing), what
// carrying an order out does, and that the player's side alone shows and feels its result.

#include "battle/orders/DigOrder.h"
#include "battle/ai/EnemyAI.h"
#include "battle/control/Finger.h"
#include "battle/digging/Digger.h"
#include "battle/digging/DiggerManager.h"
#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/match/BattleEvents.h"
#include "battle/match/MatchFeedback.h"
#include "battle/match/MatchServices.h"
#include "battle/roads/Road.h"
#include "battle/timers/TimerUnit.h"
#include "engine/core/GameObject.h"
#include "tests/battle/BattleFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

using namespace engine;
using namespace game;
using battletest::BattleFixture;
using ::testing::ElementsAre;

namespace
{

/// Feedback that only counts what it was told.
class CountingFeedback final : public MatchFeedback
{
public:
    // Vibrations and shakes are counted apart, since a refused order is expected to shake without
    // vibrating.
    void Vibrate(VibrateType /*pType*/, float /*pIntensity*/) override { ++mVibrations; }
    void Shake() override { ++mShakes; }
    void PlaySound(SoundType /*pType*/) override {}
    // Returning null means that forts in these tests get no label from the feedback.
    HUDFort* ShowFortLabel(engine::Transform& /*pFort*/) override { return nullptr; }
    void LogLevelEvent(std::string_view /*pEvent*/) override {}

    int mVibrations = 0;
    int mShakes = 0;
};

/// The situations an order can meet, one per row of the decisions.
enum class Situation
{
    // Each value names the roads between the two forts before the order is given; Lay builds the
    // matching board.
    SameFort,
    NoEnd,
    OutRoadExists,
    BrokeOut,
    Switched,
    NewRoad,
    OutRoadsFull,
};

// Ties a situation to the verdict that both the check and the execution must give.
struct Row
{
    Situation mSituation;
    DigOutcome mOutcome;
    /// Whether the check names the road already there.
    bool mNamesRoad;
};

const Row kRows[] = {
    {Situation::SameFort, DigOutcome::NoTarget, false},
    {Situation::NoEnd, DigOutcome::NoTarget, false},
    {Situation::OutRoadExists, DigOutcome::OutRoadExists, true},
    {Situation::BrokeOut, DigOutcome::BrokeOut, true},
    {Situation::Switched, DigOutcome::Switched, true},
    {Situation::NewRoad, DigOutcome::NewRoad, false},
    {Situation::OutRoadsFull, DigOutcome::OutRoadsFull, false},
};

/// Everything an order could change, for comparing before and after.
struct BoardState
{
    // Two entries per fort, its out-roads and then its in-roads. Roads are compared by pointer, so
    // this notices roads added, removed or replaced, but not a change inside a road.
    std::vector<std::vector<std::shared_ptr<Road>>> mFortRoads;
    std::vector<int> mLevels;
    std::vector<std::shared_ptr<Road>> mMapRoads;
    // Blinking is a change inside a road that pointer comparison would miss, so it is recorded
    // separately, in the order of the map's road list.
    std::vector<bool> mBlinking;
    std::size_t mDiggers = 0;
    std::size_t mLogLines = 0;
    std::size_t mEventLines = 0;

    // The default compares member by member, so a field added to the struct joins the comparison
    // by itself.
    bool operator==(const BoardState&) const = default;
};

class DigOrderTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // The pointer belongs to the current engine. After each Restart a test has to make a new
        // map and store it here before laying another board.
        mMap = &NewMap();
    }

    /// The services of the current engine with the counting feedback.
    std::shared_ptr<const MatchServices> Services() { return MatchServices::Live(mFeedback); }

    // Carries out an order along a straight path between the forts. The callback runs later, when
    // the digging ends, so the count rises only once enough time has been stepped.
    DigResult Order(DigIssuer pIssuer, FortCamp pCamp, FortBase& pStart, FortBase& pEnd)
    {
        const DigOrder order{pIssuer, pCamp, pStart, pEnd,
                             StraightPath(pStart.GetTransform().Position(), pEnd.GetTransform().Position())};
        return order.Execute(*Services(), [this] { ++mDigsOver; });
    }
    static bool Has(const std::vector<std::shared_ptr<Road>>& pRoads, const std::shared_ptr<Road>& pRoad)
    {
        return std::find(pRoads.begin(), pRoads.end(), pRoad) != pRoads.end();
    }
    /// The debug lines logged since the last Clear.
    std::vector<std::string> Decisions() { return Logs().Texts(LogLevel::Debug); }

    /// A fresh board for pSituation: the start and end forts of the order that meets it.
    std::pair<FortBase*, FortBase*> Lay(Situation pSituation)
    {
        FortBase& a = NewFort(FortCamp::Blue, 10, {0, 0, 0}, mMap);
        // Only the switching case needs two forts of one camp: an in-road from an enemy is broken
        // out along, while one from an ally is turned round.
        FortBase& b =
            NewFort(pSituation == Situation::Switched ? FortCamp::Blue : FortCamp::Red, 10, {0, 6, 0}, mMap);
        switch (pSituation)
        {
        case Situation::SameFort:
            return {&a, &a};
        case Situation::NoEnd:
            return {&a, nullptr};
        case Situation::OutRoadExists:
            // The road already runs the way the order wants, from a to b.
            NewRoad(*mMap, a, b);
            break;
        case Situation::BrokeOut:
        case Situation::Switched:
            // The road runs against the order, from b to a. The two cases share this layout and
            // differ only in b's camp.
            NewRoad(*mMap, b, a);
            break;
        case Situation::NewRoad:
            break;
        case Situation::OutRoadsFull:
            // A level 1 fort may have one out-road, so a road to a third fort uses up the limit
            // while a and b stay unconnected.
            NewRoad(*mMap, a, NewFort(FortCamp::Empty, 10, {6, 0, 0}, mMap));
            break;
        }
        return {&a, &b};
    }

    // Takes the snapshot that tests compare before and after a call. Log and event lines count as
    // state, so an order that merely logs its decision already makes a difference.
    BoardState State()
    {
        BoardState state;
        for (const Handle<FortBase>& fort : mMap->FortList())
        {
            state.mFortRoads.push_back(fort->mOutRoads);
            state.mFortRoads.push_back(fort->mInRoads);
            state.mLevels.push_back(fort->Level());
        }
        state.mMapRoads = mMap->mRoadList;
        for (const std::shared_ptr<Road>& road : mMap->mRoadList)
        {
            // A road without a blink timer counts as not blinking.
            state.mBlinking.push_back(road->mBlinkTimer && road->mBlinkTimer->IsRunning());
        }
        state.mDiggers = DiggerManager::Instance().mDiggerList.size();
        state.mLogLines = Logs().Texts(LogLevel::Debug).size();
        state.mEventLines = BattleEvents::Current().Lines().size();
        return state;
    }

    MapManager* mMap = nullptr;
    std::shared_ptr<CountingFeedback> mFeedback = std::make_shared<CountingFeedback>();
    int mDigsOver = 0;
};

// The prefix is what the decision lines in the log begin with for this issuer and camp; the
// player's lines have none.
struct IssuerCase
{
    DigIssuer mIssuer;
    FortCamp mCamp;
    const char* mPrefix;
};
// The player plays blue; an AI playing red is the enemy, one playing blue (autoplay) is not.
const IssuerCase kIssuers[] = {
    {DigIssuer::Player, FortCamp::Blue, ""},
    {DigIssuer::AI, FortCamp::Red, "敌人:"},
    {DigIssuer::AI, FortCamp::Blue, "自动:"},
};

} // namespace

TEST_F(DigOrderTest, TheCheckSaysWhatEachRowWouldDoAndChangesNothing)
{
    // Without recording, an event written by the check could go unnoticed in the line count.
    BattleEvents::Current().SetRecording(true);
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(std::string(DigOutcomeName(row.mOutcome)) + " " +
                     std::to_string(static_cast<int>(row.mSituation)));
        const auto [start, end] = Lay(row.mSituation);
        // The path is empty because the verdict depends on the forts and their roads, not on the
        // route.
        const DigOrder order{DigIssuer::Player, FortCamp::Blue, start, end, {}};
        // The snapshot is taken after the board is laid, so roads made by Lay do not count as
        // changes.
        const BoardState before = State();
        const DigResult checked = order.Check();
        EXPECT_TRUE(State() == before) << "checking changed the board";
        EXPECT_EQ(checked.mOutcome, row.mOutcome);
        // Only these three outcomes alter roads. Finding an existing out-road, being refused and
        // having no target leave them as they were.
        EXPECT_EQ(checked.Changed(), row.mOutcome == DigOutcome::BrokeOut ||
                                         row.mOutcome == DigOutcome::Switched ||
                                         row.mOutcome == DigOutcome::NewRoad);
        if (row.mNamesRoad)
        {
            // The board holds exactly one road, so the road the check names can only be that one.
            ASSERT_EQ(mMap->mRoadList.size(), 1u);
            EXPECT_EQ(checked.mRoad, mMap->mRoadList.front());
        }
        else
        {
            EXPECT_FALSE(checked.mRoad);
        }
        // Carrying it out does what the check said.
        const DigResult done = order.Execute(*Services(), nullptr);
        EXPECT_EQ(done.mOutcome, checked.mOutcome);
        if (row.mNamesRoad)
        {
            EXPECT_EQ(done.mRoad, checked.mRoad);
        }
        // Any order with two forts logs its decision; only one without them leaves no trace.
        EXPECT_EQ(State() == before, row.mOutcome == DigOutcome::NoTarget);
        // The order has now altered the board, so the next row needs a fresh engine, a new map and
        // recording switched on again.
        Restart(Options());
        mMap = &NewMap();
        BattleEvents::Current().SetRecording(true);
    }
}

TEST_F(DigOrderTest, ThePlayerAndTheAIGetTheSameVerdictForTheSameOrder)
{
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.mSituation)));
        std::vector<DigResult> verdicts;
        // Each issuer gets its own freshly laid board, because carrying out the first order would
        // change the situation for the second.
        for (const DigIssuer issuer : {DigIssuer::Player, DigIssuer::AI})
        {
            const auto [start, end] = Lay(row.mSituation);
            const DigOrder order{issuer, FortCamp::Blue, start, end, {}};
            const DigResult checked = order.Check();
            EXPECT_EQ(checked.mOutcome, row.mOutcome);
            // Through the pieces that give orders: the finger for the player, the AI for itself.
            GameObject* controller = NewObject("Controller");
            DigResult done;
            if (issuer == DigIssuer::Player)
            {
                Finger* finger = controller->AddComponent<Finger>();
                finger->Init(Services(), FortCamp::Blue);
                done = finger->DigStart(start, end, {});
            }
            else
            {
                EnemyAI* ai = controller->AddComponent<EnemyAI>();
                // The AI is set up for red although the start fort is blue. The outcome must still
                // match, so the verdict comes from the forts and roads and not from who gives the
                // order.
                ai->Init(Services(), FortCamp::Red);
                done = ai->DigStart(start, end, {});
            }
            EXPECT_EQ(done.mOutcome, checked.mOutcome);
            verdicts.push_back(done);
            Restart(Options());
            mMap = &NewMap();
        }
        EXPECT_EQ(verdicts[0].mOutcome, verdicts[1].mOutcome);
    }
}

TEST_F(DigOrderTest, OnlyThePlayersSideShowsAndFeelsTheResult)
{
    // One refusal and two outcomes that name a road: these are the results the player is shown, by
    // a shake or by a blinking road.
    for (const Situation situation : {Situation::OutRoadExists, Situation::BrokeOut, Situation::OutRoadsFull})
    {
        for (const DigIssuer issuer : {DigIssuer::Player, DigIssuer::AI})
        {
            SCOPED_TRACE(std::to_string(static_cast<int>(situation)) +
                         (issuer == DigIssuer::Player ? " player" : " ai"));
            // A new counter starts at zero, and it must be in place before Services() hands it to
            // the controller.
            mFeedback = std::make_shared<CountingFeedback>();
            const auto [start, end] = Lay(situation);
            GameObject* controller = NewObject("Controller");
            DigResult result;
            if (issuer == DigIssuer::Player)
            {
                Finger* finger = controller->AddComponent<Finger>();
                finger->Init(Services(), FortCamp::Blue);
                result = finger->DigStart(start, end, {});
            }
            else
            {
                EnemyAI* ai = controller->AddComponent<EnemyAI>();
                ai->Init(Services(), FortCamp::Red);
                result = ai->DigStart(start, end, {});
            }
            const bool player = issuer == DigIssuer::Player;
            if (situation == Situation::OutRoadsFull)
            {
                EXPECT_EQ(result.mOutcome, DigOutcome::OutRoadsFull);
                // A refusal shakes once for the player and not at all for the AI; the vibration
                // count stays at zero for both.
                EXPECT_EQ(mFeedback->mShakes, player ? 1 : 0);
                EXPECT_EQ(mFeedback->mVibrations, 0);
            }
            else
            {
                ASSERT_TRUE(result.mRoad);
                // The outcome is the same for both issuers, but the road blinks only if the player
                // gave the order.
                EXPECT_EQ(result.mRoad->mBlinkTimer && result.mRoad->mBlinkTimer->IsRunning(), player);
                EXPECT_EQ(mFeedback->mShakes, 0);
            }
            Restart(Options());
            mMap = &NewMap();
        }
    }
}

TEST_F(DigOrderTest, ANewRoadIsMadeAndDugWhenNoRoadJoinsTheForts)
{
    for (const IssuerCase& c : kIssuers)
    {
        SCOPED_TRACE(c.mPrefix);
        FortBase& a = NewFort(FortCamp::Blue, 10, {0, 0, 0}, mMap);
        FortBase& b = NewFort(FortCamp::Red, 10, {0, 6, 0}, mMap);
        // Lines logged while the forts were made are dropped, so the list below holds only this
        // order's decision.
        Logs().Clear();
        const DigResult result = Order(c.mIssuer, c.mCamp, a, b);
        EXPECT_EQ(result.mOutcome, DigOutcome::NewRoad);
        ASSERT_TRUE(result.mRoad);
        EXPECT_THAT(Decisions(), ElementsAre(std::string(c.mPrefix) + "都没有，挖新的"));
        // The same road has to be entered in three places: the map's list, the start fort's
        // out-roads and the end fort's in-roads.
        EXPECT_THAT(mMap->mRoadList, ElementsAre(result.mRoad));
        EXPECT_THAT(a.mOutRoads, ElementsAre(result.mRoad));
        EXPECT_THAT(b.mInRoads, ElementsAre(result.mRoad));
        // Execute only starts the dig. The road exists and is registered at once, but it is
        // finished only after enough time has been stepped.
        EXPECT_FALSE(result.mRoad->IsFinished);
        EXPECT_EQ(DiggerManager::Instance().mDiggerList.size(), 1u);
        EXPECT_TRUE(DiggerManager::Instance().mDiggerList[0]->IsDigging);
        // 6 units at 5 a second: finished within a second and a half, and called back once.
        StepSeconds(1.5);
        EXPECT_TRUE(result.mRoad->IsFinished);
        EXPECT_EQ(mDigsOver, 1);
        // The counter belongs to the fixture and survives a Restart, so it is set back by hand for
        // the next issuer.
        mDigsOver = 0;
        Restart(Options());
        mMap = &NewMap();
    }
}

TEST_F(DigOrderTest, AnExistingOutRoadIsNamedNotDugAgainEvenAtTheLimit)
{
    for (const IssuerCase& c : kIssuers)
    {
        SCOPED_TRACE(c.mPrefix);
        FortBase& a = NewFort(FortCamp::Blue, 10, {0, 0, 0}, mMap);
        FortBase& b = NewFort(FortCamp::Red, 10, {0, 6, 0}, mMap);
        // The first order uses up the fort's only out-road, so the second one meets both
        // conditions, an existing road and a full fort.
        const std::shared_ptr<Road> road = Order(c.mIssuer, c.mCamp, a, b).mRoad;
        ASSERT_TRUE(a.IsOutRoadMax()) << "level 1 allows one out-road";
        Logs().Clear();
        const DigResult again = Order(c.mIssuer, c.mCamp, a, b);
        // The existing road has to be looked for before the limit is tested; in the other order
        // this would come back as OutRoadsFull.
        EXPECT_EQ(again.mOutcome, DigOutcome::OutRoadExists);
        EXPECT_EQ(again.mRoad, road);
        EXPECT_THAT(Decisions(), ElementsAre(std::string(c.mPrefix) + "已有输出路径"));
        // The repeated order adds no second road beside the first.
        EXPECT_EQ(mMap->mRoadList.size(), 1u);
        // Blinking is for the player's side to do.
        EXPECT_FALSE(road->mBlinkTimer && road->mBlinkTimer->IsRunning());
        Restart(Options());
        mMap = &NewMap();
    }
}

TEST_F(DigOrderTest, BreakingOutAlongAnInRoadDependsOnTheCamps)
{
    for (const IssuerCase& c : kIssuers)
    {
        for (const bool sameCamp : {false, true})
        {
            SCOPED_TRACE(std::string(c.mPrefix) + (sameCamp ? " same camp" : " two camps"));
            FortBase& a = NewFort(FortCamp::Blue, 10, {0, 0, 0}, mMap);
            FortBase& b = NewFort(sameCamp ? FortCamp::Blue : FortCamp::Red, 10, {0, 6, 0}, mMap);
            const std::shared_ptr<Road> road = Order(c.mIssuer, c.mCamp, b, a).mRoad; // b digs towards a
            // Drops the decision line of b's order, so that only the answer to a's order is
            // compared.
            Logs().Clear();
            const DigResult result = Order(c.mIssuer, c.mCamp, a, b);
            // The existing road is reused, not replaced: the result is the same object, and the
            // map still has one road.
            EXPECT_EQ(result.mRoad, road);
            EXPECT_EQ(mMap->mRoadList.size(), 1u);
            // In both cases the road must afterwards lead out of a and into b. What differs is
            // whether the old direction from b to a remains.
            EXPECT_TRUE(Has(a.mOutRoads, road));
            EXPECT_TRUE(Has(b.mInRoads, road));
            if (sameCamp)
            {
                EXPECT_EQ(result.mOutcome, DigOutcome::Switched);
                // Switching logs two lines in this order, first that the order follows an in-road
                // and then that allies need it turned round. Between two camps only the first
                // appears.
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
            mMap = &NewMap();
        }
    }
}

TEST_F(DigOrderTest, AFortWithFullOutRoadsIsRefused)
{
    for (const IssuerCase& c : kIssuers)
    {
        SCOPED_TRACE(c.mPrefix);
        FortBase& a = NewFort(FortCamp::Blue, 10, {0, 0, 0}, mMap);
        FortBase& b = NewFort(FortCamp::Red, 10, {0, 6, 0}, mMap);
        FortBase& d = NewFort(FortCamp::Empty, 10, {6, 0, 0}, mMap);
        // Takes a's one permitted out-road, so the order towards d has no room left.
        Order(c.mIssuer, c.mCamp, a, b);
        // Noted before the refused order, so that vibrations from the earlier work do not count
        // against it.
        const std::size_t vibrations = Device().Vibrations().size();
        Logs().Clear();
        const DigResult result = Order(c.mIssuer, c.mCamp, a, d);
        EXPECT_EQ(result.mOutcome, DigOutcome::OutRoadsFull);
        // A refusal names no road, although the fort does have one to b.
        EXPECT_FALSE(result.mRoad);
        EXPECT_THAT(Decisions(), ElementsAre(std::string(c.mPrefix) + "输出路径已经满了！"));
        // The one road is the earlier one to b; the refused order left nothing behind.
        EXPECT_EQ(mMap->mRoadList.size(), 1u);
        // Shaking is for the player's side to do.
        EXPECT_EQ(Device().Vibrations().size(), vibrations);
        EXPECT_EQ(mFeedback->mShakes, 0);
        Restart(Options());
        mMap = &NewMap();
    }
}

TEST_F(DigOrderTest, AnOrderWithoutTwoFortsDoesNothing)
{
    FortBase& a = NewFort(FortCamp::Blue, 10, {0, 0, 0}, mMap);
    Logs().Clear();
    // The two ways of lacking a target are a start fort that is also the end, and an end that is
    // null, one from each issuer.
    const DigOrder itself{DigIssuer::Player, FortCamp::Blue, a, a, {}};
    const DigOrder nowhere{DigIssuer::AI, FortCamp::Red, a, nullptr, {}};
    EXPECT_EQ(itself.Execute(*Services(), nullptr).mOutcome, DigOutcome::NoTarget);
    EXPECT_EQ(nowhere.Execute(*Services(), nullptr).mOutcome, DigOutcome::NoTarget);
    EXPECT_TRUE(mMap->mRoadList.empty());
    // Other refusals log a decision; an order without two forts returns before it writes one.
    EXPECT_TRUE(Decisions().empty());
}

// What a fort sends along its roads, what it does while neutral or full, and its touch feedback.

#include "battle/forts/FortBase.h"
#include "battle/hud/HUDFort.h"
#include "battle/map/MapManager.h"
#include "battle/match/MatchServices.h"
#include "battle/roads/Road.h"
#include "battle/timers/TimerUnit.h"
#include "battle/units/SoldierBase.h"
#include "battle/units/SoldierMonster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "storage/GameConfig.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace engine;
using namespace game;
using battletest::BattleFixture;

namespace
{

// Drives one fort at a time, either by calling its troop, send and touch methods directly or by
// activating it and stepping time, then checks the soldiers, troop count, label or vibrations that
// result. Forts and roads share the map made in SetUp. A test creates its forts first, joins them
// with RoadBetween and registers each road with AddOutRoad, because creating a road does not put
// it on a fort's list. Live and Soldiers then read back the units the fort has sent.
class FortSendTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        mMap = &NewMap();
    }

    // Setting IsFinished by hand stands in for digging, so a test can pick at once whether the
    // fort may send along the road. The caller still has to pass the result to AddOutRoad.
    std::shared_ptr<Road> RoadBetween(FortBase& pFrom, FortBase& pTo, bool pFinished)
    {
        std::shared_ptr<Road> road = mMap->CreateRoad(
            &pFrom, &pTo, StraightPath(pFrom.GetTransform().Position(), pTo.GetTransform().Position()));
        road->IsFinished = pFinished;
        return road;
    }

    /// Live units of type T (monsters included for SoldierBase), oldest first.
    template <class T> static std::vector<T*> Live()
    {
        std::vector<T*> out;
        for (T* unit : FindObjectsOfType<T>(true))
        {
            // An object already marked for destruction can still turn up in the search, and
            // counting it would spoil the exact unit counts.
            if (!unit->GetGameObject().IsDestroyPending())
            {
                out.push_back(unit);
            }
        }
        // The search order is not relied on. Sorting by id lets a test match the i-th soldier with
        // the i-th road it expects.
        std::sort(out.begin(), out.end(), [](T* pA, T* pB) { return pA->InstanceId() < pB->InstanceId(); });
        return out;
    }
    static std::vector<SoldierBase*> Soldiers()
    {
        std::vector<SoldierBase*> out;
        for (SoldierBase* unit : Live<SoldierBase>())
        {
            // Live<SoldierBase> also returns monsters, so filtering on the unit type keeps them
            // out of the soldier counts.
            if (unit->SodierType == SoldierType::Infantry)
            {
                out.push_back(unit);
            }
        }
        return out;
    }

    /// A label with only its troop text, put on pFort by hand (the panel that makes labels is not needed).
    Text& LabelOn(FortBase& pFort)
    {
        GameObject* label = NewObject("HUDFort");
        label->AddComponent<RectTransform>();
        HUDFort* hud = label->AddComponent<HUDFort>();
        Text* text = GameObject::Create("TxtTroops", label->GetTransform())->AddComponent<Text>();
        hud->mTxtTroops = Handle<Text>(text);
        // The fort reaches its label through this handle, so later troop changes show up in the
        // returned text.
        pFort.mHUD = Handle<HUDFort>(hud);
        return *text;
    }

    MapManager* mMap = nullptr;
};

} // namespace

TEST_F(FortSendTest, OneSoldierGoesAlongEachFinishedOutRoadAtNoCost)
{
    // The 30 troops matter: they make the fort level 3, which allows three out-roads. With 19 it
    // would be level 1 and AddOutRoad would refuse the second and third.
    FortBase& fort = NewFort(FortCamp::Blue, 30, {0, 0, 0}, mMap);
    FortBase& east = NewFort(FortCamp::Red, 5, {6, 0, 0}, mMap);
    FortBase& north = NewFort(FortCamp::Empty, 5, {0, 6, 0}, mMap);
    FortBase& west = NewFort(FortCamp::Blue, 5, {-6, 0, 0}, mMap);
    const std::shared_ptr<Road> toEast = RoadBetween(fort, east, true);
    const std::shared_ptr<Road> toNorth = RoadBetween(fort, north, false);
    // Dug by the west fort and broken out along: this fort walks it backwards.
    const std::shared_ptr<Road> fromWest = RoadBetween(west, fort, true);
    fort.AddOutRoad(toEast);
    fort.AddOutRoad(toNorth);
    fort.AddOutRoad(fromWest);
    ASSERT_EQ(fort.mOutRoads.size(), 3u);

    fort.SendTroops();
    const std::vector<SoldierBase*> sent = Soldiers();
    ASSERT_EQ(sent.size(), 2u) << "the unfinished road is skipped";
    EXPECT_EQ(fort.Troops(), 30) << "sending costs no troops";
    struct Expected
    {
        const std::shared_ptr<Road>* mRoad;
        const std::vector<Vector3>* mPath;
        FortBase* mTarget;
    };
    // Rows follow the order in which the finished roads were added. The road from the west was
    // created with this fort as its end, so its soldier takes the reverse path and heads for the
    // fort that road starts from.
    const Expected expected[] = {{&toEast, &toEast->mForwardPath, &east},
                                 {&fromWest, &fromWest->mReversePath, &west}};
    for (std::size_t i = 0; i < sent.size(); ++i)
    {
        SCOPED_TRACE(i);
        const SoldierBase& soldier = *sent[i];
        const std::vector<Vector3>& path = *expected[i].mPath;
        EXPECT_EQ(soldier.GetGameObject().Name(), "Blue(Clone)") << "the camp's soldier";
        EXPECT_EQ(soldier.GetTransform().Position(), path.front());
        EXPECT_EQ(soldier.MasterFort(), &fort);
        EXPECT_EQ(soldier.TargetFort(), expected[i].mTarget);
        EXPECT_EQ(soldier.Camp(), FortCamp::Blue);
        EXPECT_TRUE(soldier.mActive);
        // The soldier already stands on the first path point, so only the points after it remain
        // to be walked.
        EXPECT_EQ(soldier.MovePath(), std::vector<Vector3>(path.begin() + 1, path.end()));
    }
    // Every tick sends again.
    fort.SendTroops();
    EXPECT_EQ(Soldiers().size(), 4u);
    toNorth->IsFinished = true;
    fort.SendTroops();
    // Two sends over two finished roads gave 4 soldiers; with the third road finished, one more
    // send adds 3, making 7. No frame runs in between, so none can arrive and drop out of the
    // count.
    EXPECT_EQ(Soldiers().size(), 7u);
}

TEST_F(FortSendTest, AFortsMonsterLeavesOnceWithTheFirstSoldierOnTheFirstFinishedRoad)
{
    FortBase& fort = NewFort(FortCamp::Red, 30, {0, 0, 0}, mMap);
    // Initialises the fort a second time, now with the last argument true, which gives it the
    // monster.
    fort.InitFort(MatchServices::Live(), FortCamp::Red, FortType::Infantry, 30, true);
    FortBase& east = NewFort(FortCamp::Blue, 5, {6, 0, 0}, mMap);
    FortBase& north = NewFort(FortCamp::Blue, 5, {0, 6, 0}, mMap);
    FortBase& west = NewFort(FortCamp::Blue, 5, {-6, 0, 0}, mMap);
    // The unfinished road is added first on purpose: the monster has to pass over it and take the
    // north road, not simply the first entry in the list.
    fort.AddOutRoad(RoadBetween(fort, east, false));
    const std::shared_ptr<Road> toNorth = RoadBetween(fort, north, true);
    fort.AddOutRoad(toNorth);
    fort.AddOutRoad(RoadBetween(fort, west, true));
    ASSERT_TRUE(fort.mHasMonster);

    fort.SendTroops();
    std::vector<SoldierMonster*> monsters = Live<SoldierMonster>();
    ASSERT_EQ(monsters.size(), 1u);
    EXPECT_FALSE(fort.mHasMonster);
    const SoldierMonster& monster = *monsters[0];
    EXPECT_EQ(monster.GetTransform().Position(), toNorth->mForwardPath.front());
    EXPECT_EQ(monster.MasterFort(), &fort);
    EXPECT_EQ(monster.TargetFort(), &north);
    EXPECT_EQ(monster.Camp(), FortCamp::Red);
    EXPECT_EQ(monster.SoldierHP, monster.MonsterHP);
    EXPECT_EQ(Soldiers().size(), 2u);

    fort.SendTroops();
    EXPECT_EQ(Live<SoldierMonster>().size(), 1u) << "the monster leaves once";
    EXPECT_EQ(Soldiers().size(), 4u);
}

TEST_F(FortSendTest, ANeutralFortNeitherSendsNorRecoversEvenWhenActivated)
{
    FortBase& fort = NewFort(FortCamp::Empty, 10, {0, 0, 0}, mMap);
    FortBase& far = NewFort(FortCamp::Red, 5, {0, 40, 0}, mMap);
    fort.AddOutRoad(RoadBetween(fort, far, true));
    fort.Active(true);
    // Long enough for a camp-held fort to act: with 10 troops and one road it would send about
    // every 1.05 s and recover about every 1.43 s.
    StepSeconds(3.0);
    EXPECT_EQ(fort.Troops(), 10);
    EXPECT_TRUE(Soldiers().empty());
    EXPECT_FALSE(fort.mSendTimer->IsRunning());
    EXPECT_FALSE(fort.mRecoverTimer->IsRunning());
}

TEST_F(FortSendTest, AStoppedFortIsQuietUntilActivated)
{
    FortBase& fort = NewFort(FortCamp::Blue, 10, {0, 0, 0}, mMap);
    FortBase& far = NewFort(FortCamp::Red, 5, {0, 40, 0}, mMap);
    fort.AddOutRoad(RoadBetween(fort, far, true));
    StepSeconds(2.0);
    EXPECT_EQ(fort.Troops(), 10);
    EXPECT_TRUE(Soldiers().empty());
    fort.Active(true);
    // Fits exactly one of each event: the first send falls at about 1.05 s and the second at 2.1
    // s, the first recovery at 1.43 s and the second at 2.86 s. A slightly longer step would break
    // the counts below.
    StepSeconds(2.0);
    EXPECT_EQ(fort.Troops(), 11) << "one recovery every 1/0.7 s";
    EXPECT_EQ(Soldiers().size(), 1u) << "one send every 1/0.95 s";
    fort.Active(false);
    StepSeconds(3.0);
    EXPECT_EQ(fort.Troops(), 11);
    // The one soldier is still on its way, since the target fort stands 40 units off; a nearer
    // fort could let it arrive and change this count.
    EXPECT_EQ(Soldiers().size(), 1u);
}

TEST_F(FortSendTest, AFullFortStaysFullAndItsLabelReadsMax)
{
    // A low cap puts the limit two recoveries above the starting 10 troops.
    GameConfig::Instance().MaxTroops = 12;
    FortBase& fort = NewFort(FortCamp::Blue, 10, {0, 0, 0}, mMap);
    Text& label = LabelOn(fort);
    const struct
    {
        // The steps run on the same fort, so each row starts from the troops the previous one
        // left. At 12, both a recovery and a supply of 5 are cut off at the cap; losing one troop
        // brings the number back to the label.
        void (*mAct)(FortBase&);
        int mTroops;
        const char* mLabel;
    } steps[] = {
        {[](FortBase& pFort) { pFort.RecoverTroops(); }, 11, "11"},
        {[](FortBase& pFort) { pFort.RecoverTroops(); }, 12, "Max"},
        {[](FortBase& pFort) { pFort.RecoverTroops(); }, 12, "Max"},
        {[](FortBase& pFort) { pFort.SupplyTroops(5); }, 12, "Max"},
        {[](FortBase& pFort) { pFort.ConsumeTroops(1, FortCamp::Red); }, 11, "11"},
        {[](FortBase& pFort) { pFort.SupplyTroops(1); }, 12, "Max"},
    };
    int i = 0;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(i++);
        step.mAct(fort);
        EXPECT_EQ(fort.Troops(), step.mTroops);
        EXPECT_EQ(label.mText, step.mLabel);
    }
    // And on its timer: a full fort keeps recovering into the cap.
    fort.Active(true);
    // At level 1 without roads a recovery comes every 1/1.2 s, so about three ticks hit the cap
    // here.
    StepSeconds(3.0);
    EXPECT_EQ(fort.Troops(), 12);
    EXPECT_EQ(label.mText, "Max");
}

TEST_F(FortSendTest, TouchFeedbackVibratesOnEachChangeOnly)
{
    FortBase& fort = NewFort(FortCamp::Blue, 10, {0, 0, 0}, mMap);
    FortBase& far = NewFort(FortCamp::Red, 5, {0, 6, 0}, mMap);
    const std::shared_ptr<Road> road = RoadBetween(fort, far, true);
    fort.AddOutRoad(road);
    ASSERT_GE(road->mRoadPoints.size(), 3u);
    // With at least three points, index 1 is neither end of the road.
    GameObject& inner = *road->mRoadPoints[1];
    // Vibrations are a running total that grows only when the touched state flips. The road
    // appears only in the fifth row, a new touch with the road check on: the second row asks for
    // the check but changes no state, and the last releases without it, leaving the road shown.
    const struct
    {
        bool mTouched;
        bool mCheckRoad;
        std::size_t mVibrations;
        bool mRoadShown;
    } steps[] = {
        {true, false, 1, false}, {true, true, 1, false}, {false, true, 2, false},
        {false, true, 2, false}, {true, true, 3, true},  {false, false, 4, true},
    };
    int i = 0;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(i++);
        fort.SetTouched(step.mTouched, step.mCheckRoad);
        EXPECT_EQ(fort.mIsTouched, step.mTouched);
        EXPECT_EQ(Device().Vibrations().size(), step.mVibrations);
        EXPECT_EQ(inner.ActiveSelf(), step.mRoadShown);
    }
    // The pulse stops with the touch.
    StepSeconds(0.3);
    EXPECT_EQ(fort.GetTransform().LocalScale(), Vector3(1.0f));
}

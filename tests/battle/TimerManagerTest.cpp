// The timer manager's per-frame pass, its single instance and the handle pattern for timer actions.

#include "battle/timers/TimerManager.h"
#include "battle/timers/TimerUnit.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/battle/TimerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{

using game::TimerManager;
using game::TimerUnit;

using timertest::kStep;

class TimerManagerTest : public timertest::TimerFixture
{
protected:
    // Compares shared pointers, so it finds this very unit. A destroyed unit can stay listed until
    // a step removes it, which is why tests check this separately from IsAvailable.
    static bool Listed(const std::shared_ptr<TimerUnit>& pUnit)
    {
        const auto& list = Manager().TimerList();
        return std::find(list.begin(), list.end(), pUnit) != list.end();
    }
};

// A minimal component for timer actions to aim at; its count shows whether an action reached it.
class HitCounter : public engine::Component
{
    ENGINE_COMPONENT(HitCounter)

public:
    int mHits = 0;
};

// The order matters beyond this test: the pass walks the list from front to back, so it decides
// which units an action can still affect in the same frame.
TEST_F(TimerManagerTest, UnitsAreListedInCreationOrder)
{
    auto a = Manager().CreateTimerUnit();
    auto b = Manager().Schedule([] {}, 5.0f, 1, false);
    auto c = Manager().CreateTimerUnit();
    EXPECT_EQ(Manager().TimerList(), (std::vector<std::shared_ptr<TimerUnit>>{a, b, c}));
}

// The parent's counter goes 1.0, 0.6, 0.2, -0.2 and expires on frame 3. The child is appended to
// the list during that pass and is still reached by it, so it stands at 1.0 - 0.4 = 0.6 after
// frame 3 and expires on frame 5, not 6.
TEST_F(TimerManagerTest, UnitCreatedByAnActionIsAdvancedInTheSameFrame)
{
    std::shared_ptr<TimerUnit> child;
    std::vector<long> childFrames;
    auto parent = Manager().CreateTimerUnit();
    parent->StartTimer(
        [&] {
            child = Manager().Schedule([&] { childFrames.push_back(engine::Time::FrameCount()); }, 1.0f, 1,
                                       false);
        },
        1.0f, 1, false, false);

    StepFrames(3);
    ASSERT_NE(child, nullptr);
    EXPECT_NEAR(child->mTimeCounter, 1.0f - kStep, 1e-5f);
    StepFrames(5);
    EXPECT_EQ(childFrames, (std::vector<long>{5}));
}

// Half a frame of delay is used up by the pass that created the unit, so parent and child both
// expire on frame 3.
TEST_F(TimerManagerTest, UnitCreatedByAnActionCanExpireInTheSameFrame)
{
    std::vector<long> childFrames;
    auto parent = Manager().CreateTimerUnit();
    parent->StartTimer(
        [&] {
            Manager().Schedule([&] { childFrames.push_back(engine::Time::FrameCount()); }, kStep / 2, 1,
                               false);
        },
        1.0f, 1, false, false);
    StepFrames(3);
    EXPECT_EQ(childFrames, (std::vector<long>{3}));
}

TEST_F(TimerManagerTest, ClearAllDropsEveryUnitAndNoActionRuns)
{
    int calls = 0;
    std::vector<std::shared_ptr<TimerUnit>> units;
    units.push_back(Manager().Schedule([&] { ++calls; }, 1.0f, 3, false));
    units.push_back(Manager().Schedule([&] { ++calls; }, kStep, 1, true));
    units.push_back(Manager().CreateTimerUnit());
    units.back()->StartTimer([&] { ++calls; }, 2.0f, 1, false, false);
    units.push_back(Manager().CreateTimerUnit());

    // The units cover repeating, unscaled, plainly started and never started timers. They stop
    // being running and available inside the call, while the list is only checked to be empty
    // after the next step.
    Manager().ClearAll();
    for (const auto& unit : units)
    {
        EXPECT_FALSE(unit->IsRunning());
        EXPECT_FALSE(unit->IsAvailable());
    }
    StepFrames(1);
    EXPECT_TRUE(Manager().TimerList().empty());
    EXPECT_TRUE(Manager().DestroyList().empty());
    // 20 frames are 8 s, longer than the delays above, so an action that had survived would have
    // been counted.
    StepFrames(20);
    EXPECT_EQ(calls, 0);
}

// On frame 3 the pass runs a, which destroys c further down the list: c is dropped in that same
// pass and its action never runs, though it was due. Then b destroys a, whose place has already
// been passed, so a stays listed until frame 4.
TEST_F(TimerManagerTest, UnitDestroyedDuringThePassGoesNowIfAheadElseNextStep)
{
    auto a = Manager().CreateTimerUnit();
    auto b = Manager().CreateTimerUnit();
    auto c = Manager().CreateTimerUnit();
    auto d = Manager().CreateTimerUnit();
    int cCalls = 0;
    a->StartTimer([&] { c->Destroy(); }, 1.0f, 1, false, false);
    b->StartTimer([&] { Manager().DestroyTimerUnit(a); }, 1.0f, 1, false, false);
    c->StartTimer([&] { ++cCalls; }, 1.0f, 1, false, false);
    d->StartTimer([] {}, 5.0f, 1, false, false);

    StepFrames(3);
    EXPECT_EQ(cCalls, 0);
    EXPECT_EQ(Manager().TimerList(), (std::vector<std::shared_ptr<TimerUnit>>{a, b, d}));
    StepFrames(1);
    EXPECT_EQ(Manager().TimerList(), (std::vector<std::shared_ptr<TimerUnit>>{b, d}));
    EXPECT_FALSE(a->IsAvailable());
    EXPECT_TRUE(b->IsAvailable());
}

TEST_F(TimerManagerTest, DestroyTimerUnitMatchesDestroyAndIgnoresNull)
{
    auto viaManager = Manager().Schedule([] {}, 5.0f, 1, false);
    auto viaUnit = Manager().Schedule([] {}, 5.0f, 1, false);
    auto kept = Manager().Schedule([] {}, 5.0f, 1, false);
    Manager().DestroyTimerUnit(viaManager);
    viaUnit->Destroy();
    // Null must be accepted without any effect on the other units; the final list check would show
    // a wrong removal.
    Manager().DestroyTimerUnit(nullptr);
    EXPECT_EQ(viaManager->IsRunning(), viaUnit->IsRunning());
    EXPECT_EQ(viaManager->IsAvailable(), viaUnit->IsAvailable());
    EXPECT_FALSE(viaManager->IsAvailable());
    StepFrames(1);
    EXPECT_EQ(Manager().TimerList(), (std::vector<std::shared_ptr<TimerUnit>>{kept}));
}

// With a period of 1.0 the expiries fall on frames 3 and 6. The second is the last, so the unit
// destroys itself inside its own update and, its place being passed already, leaves the list one
// step later.
TEST_F(TimerManagerTest, ScheduleAutoDestroysAfterTheLastExpiry)
{
    std::vector<long> frames;
    auto unit = Manager().Schedule([&] { frames.push_back(engine::Time::FrameCount()); }, 1.0f, 2, false);
    EXPECT_TRUE(unit->IsRunning());
    EXPECT_TRUE(unit->mAutoDestroy);
    StepFrames(6);
    EXPECT_EQ(frames, (std::vector<long>{3, 6}));
    EXPECT_FALSE(unit->IsAvailable());
    EXPECT_TRUE(Listed(unit));
    StepFrames(1);
    EXPECT_FALSE(Listed(unit));
}

// The action runs inside Schedule, before the unit is returned, so a caller's action can't count
// on having the result yet.
TEST_F(TimerManagerTest, ScheduleWithoutDelayRunsAtOnceAndIsDropped)
{
    int calls = 0;
    auto unit = Manager().Schedule([&] { ++calls; }, 0.0f, 1, false);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(unit->IsAvailable());
    StepFrames(1);
    EXPECT_FALSE(Listed(unit));
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerManagerTest, ThrowingActionAbortsTheRestOfThePass)
{
    auto gone = Manager().CreateTimerUnit();
    auto thrower = Manager().CreateTimerUnit();
    auto later = Manager().CreateTimerUnit();
    gone->Destroy();
    thrower->StartTimer([] { throw std::runtime_error("action failed"); }, 0.5f, 1, false, false);
    later->StartTimer([] {}, 5.0f, 1, false, false);

    // Step is called directly so that the exception reaches the test. It leaves the pass at the
    // thrower: the unit behind it keeps its full 5.0, and the one destroyed beforehand is still
    // listed.
    EXPECT_THROW(Manager().Step(1.0f, 1.0f), std::runtime_error);
    EXPECT_EQ(later->mTimeCounter, 5.0f);
    EXPECT_EQ(Manager().TimerList().size(), 3u);

    // The thrower's counter is 0.5 - 1.0 = -0.5 and no longer positive, so its action isn't run
    // again. This pass gets to the end, advances the last unit to 4.0 and makes the removal that
    // was left over.
    Manager().Step(1.0f, 1.0f);
    EXPECT_EQ(later->mTimeCounter, 4.0f);
    EXPECT_EQ(Manager().TimerList(), (std::vector<std::shared_ptr<TimerUnit>>{thrower, later}));
    EXPECT_TRUE(Manager().DestroyList().empty());

    // Nothing stale is left behind: a later destroy removes exactly that unit.
    thrower->Destroy();
    Manager().Step(1.0f, 1.0f);
    EXPECT_EQ(Manager().TimerList(), (std::vector<std::shared_ptr<TimerUnit>>{later}));
}

TEST_F(TimerManagerTest, StepAdvancesByTheGivenScaledOrUnscaledTime)
{
    auto scaled = Manager().Schedule([] {}, 10.0f, 1, false);
    auto unscaled = Manager().Schedule([] {}, 10.0f, 1, true);
    // The first argument is the scaled time and the second the unscaled: 10 - 1 = 9 and 10 - 3 =
    // 7.
    Manager().Step(1.0f, 3.0f);
    EXPECT_EQ(scaled->mTimeCounter, 9.0f);
    EXPECT_EQ(unscaled->mTimeCounter, 7.0f);
}

TEST_F(TimerManagerTest, SingleInstanceSurvivesSceneLoads)
{
    GetEngine().RegisterScene(1, "Scenes/Empty");
    Files().Add("Scenes/Empty.json", R"({"name":"Empty","objects":[]})");

    TimerManager& manager = Manager();
    EXPECT_EQ(&Manager(), &manager);
    EXPECT_EQ(manager.Name(), "MonoSingleton:TimerManager");
    EXPECT_EQ(&manager.GetGameObject().GetScene(), &GetEngine().PersistentScene());
    const engine::Handle<TimerManager> handle(manager);

    std::vector<long> frames;
    manager.Schedule([&] { frames.push_back(engine::Time::FrameCount()); }, 1.0f, 1, false);
    // One frame passes before the load and two after it. The countdown carries on across the load,
    // which itself counts no frame, so the action still runs on frame 3.
    StepFrames(1);
    ASSERT_TRUE(GetEngine().LoadScene(1));
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), 1);
    ASSERT_FALSE(handle.IsEmpty());
    EXPECT_EQ(&Manager(), &manager);

    StepFrames(2);
    EXPECT_EQ(frames, (std::vector<long>{3}));
}

TEST_F(TimerManagerTest, NewEngineGetsAFreshManager)
{
    Manager().Schedule([] {}, 5.0f, 1, false);
    // Only a handle may be kept across Rebuild: the manager belongs to the engine being replaced,
    // so a reference to it would dangle.
    engine::Handle<TimerManager> old(Manager());
    Rebuild();
    EXPECT_TRUE(old.IsEmpty());
    EXPECT_TRUE(Manager().TimerList().empty());
}

TEST_F(TimerManagerTest, ActionThroughAHandleSkipsADestroyedTarget)
{
    auto* gone = NewObject("Gone")->AddComponent<HitCounter>();
    auto* alive = NewObject("Alive")->AddComponent<HitCounter>();
    bool goneRan = false;
    bool goneSawEmpty = false;
    // The action holds a handle, not the raw pointer, because the timer doesn't know its target
    // and runs even after the target has been destroyed. Get then gives null and the action has to
    // check for it.
    Manager().Schedule(
        [&goneRan, &goneSawEmpty, target = engine::Handle<HitCounter>(gone)]
        {
            goneRan = true;
            if (HitCounter* counter = target.Get())
            {
                ++counter->mHits;
            }
            else
            {
                goneSawEmpty = true;
            }
        },
        1.0f, 1, false);
    Manager().Schedule(
        [target = engine::Handle<HitCounter>(alive)]
        {
            if (HitCounter* counter = target.Get())
            {
                ++counter->mHits;
            }
        },
        1.0f, 1, false);

    StepFrames(1);
    engine::Object::Destroy(&gone->GetGameObject());
    // This frame lets the destruction take effect before the timers expire on frame 3.
    StepFrames(1);
    ASSERT_EQ(GetEngine().FindObjectsOfType<HitCounter>().size(), 1u);

    StepFrames(1);
    EXPECT_TRUE(goneRan);
    EXPECT_TRUE(goneSawEmpty);
    EXPECT_EQ(alive->mHits, 1);
}

} // namespace

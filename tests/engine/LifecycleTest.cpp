/*
 * Steps a headless engine frame by frame and compares what components heard with the expected
 * sequence. Recorder components append "object.hook" entries to the shared Journal(), so one list
 * shows the order across objects; tests clear it when only later entries matter. Awake and
 * OnEnable run inside the call that causes them, while Start, Update and plain destroy requests
 * wait for StepFrames. Handles are checked next to the journal, because they must turn empty when
 * their target goes.
 */
#include "tests/engine/TestComponents.h"
#include "tests/testing/HeadlessFixture.h"

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

#include <gmock/gmock.h>

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;
using testing::ElementsAre;

namespace
{

class LifecycleTest : public testing_support::HeadlessFixture
{
};

TEST_F(LifecycleTest, HooksRunInFrameOrder)
{
    GameObject* a = NewObject("A");
    a->AddComponent<Recorder>();
    // No frame has run yet: adding the component to an active object wakes and enables it within
    // the call. Start waits for the first frame and comes only once.
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable"));
    StepFrames(2);
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.Update"));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation)
{
    GameObject* parent = NewObject("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    auto* r = child->AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    StepFrames(1);
    EXPECT_EQ(r->mUpdates, 0);
    parent->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("C.Awake", "C.OnEnable"));
    // Switched off and on before its first active frame: OnEnable repeats, but Awake does not, and
    // Start still runs a single time.
    parent->SetActive(false);
    parent->SetActive(true);
    StepFrames(1);
    EXPECT_THAT(Journal(),
                ElementsAre("C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable", "C.Start", "C.Update"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButAwakes)
{
    GameObject* a = NewObject("A");
    auto* r = a->AddComponent<Recorder>();
    // OnDisable comes at once, since AddComponent had already enabled the component. Start is held
    // back together with Update, so three frames pass without either.
    r->SetEnabled(false);
    StepFrames(3);
    EXPECT_EQ(r->mUpdates, 0);
    r->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(r->mUpdates, 1);
    EXPECT_THAT(Journal(),
                ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.Update"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndEmptiesHandles)
{
    GameObject* a = NewObject("A");
    GameObject* child = GameObject::Create("Child", a->GetTransform());
    auto* r = child->AddComponent<Recorder>();
    Handle<GameObject> ha(a);
    Handle<Recorder> hr(r);
    Handle<Transform> ht(child->GetTransform());
    StepFrames(1);
    Journal().clear();
    Object::Destroy(a);
    EXPECT_TRUE(ha); // still there until the destroy stage
    StepFrames(1);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hr);
    EXPECT_FALSE(ht);
    EXPECT_EQ(hr.Get(), nullptr);
    // Child.Update comes first: an object whose destruction is pending still gets the update of
    // that frame.
    EXPECT_THAT(Journal(), ElementsAre("Child.Update", "Child.OnDisable", "Child.OnDestroy"));
    EXPECT_EQ(GetEngine().ActiveScene().ObjectCount(), 0u);
    EXPECT_EQ(GetEngine().ComponentCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime)
{
    UseStep(0.1f);
    GameObject* a = NewObject("A");
    Handle<GameObject> h(a);
    // With steps of 0.1 s, three frames reach 0.3 s, short of 0.35. Ten frames at time scale 0 add
    // nothing, and the next one at scale 1 reaches 0.4 s.
    Object::Destroy(a, 0.35f);
    StepFrames(3);
    EXPECT_TRUE(h);
    Time::SetTimeScale(0.0f);
    StepFrames(10);
    EXPECT_TRUE(h);
    Time::SetTimeScale(1.0f);
    StepFrames(1);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, DelayedDestroysGoInRequestOrderAsOthersKeepWaiting)
{
    // The delays below lie half a step off the frame times, so rounding in the summed steps cannot
    // shift a destroy into a neighbouring frame.
    UseStep(0.1f);
    // Due at 0.3, 0.1, 0.5, 0.1 and 0.3 s: each frame takes those due, in the order they were asked
    // for, and the rest keep waiting in theirs.
    const std::vector<std::pair<const char*, float>> asks = {
        {"A", 0.25f}, {"B", 0.05f}, {"C", 0.45f}, {"D", 0.05f}, {"E", 0.25f}};
    std::vector<Handle<GameObject>> handles;
    for (const auto& [name, delay] : asks)
    {
        GameObject* go = NewObject(name);
        go->AddComponent<Recorder>();
        handles.emplace_back(go);
        Object::Destroy(go, delay);
    }
    Journal().clear();
    StepFrames(1);
    EXPECT_THAT(Journal(), testing::IsSupersetOf({"B.OnDestroy", "D.OnDestroy"}));
    Journal().clear();
    StepFrames(2);
    // After three frames C, due at 0.5 s, is the one still waiting; it keeps updating, so the loop
    // below picks out the OnDestroy entries.
    EXPECT_TRUE(handles[2]);
    std::vector<std::string> destroyed;
    for (const std::string& entry : Journal())
    {
        if (entry.ends_with(".OnDestroy"))
        {
            destroyed.push_back(entry);
        }
    }
    EXPECT_THAT(destroyed, ElementsAre("A.OnDestroy", "E.OnDestroy"));
    StepFrames(2);
    EXPECT_FALSE(handles[2]);
    for (const Handle<GameObject>& h : handles)
    {
        EXPECT_FALSE(h);
    }
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject)
{
    GameObject* a = NewObject("A");
    auto* r = a->AddComponent<Recorder>();
    Object::Destroy(r);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr); // gone from lookups at once
    StepFrames(1);
    EXPECT_TRUE(a->AllComponents().empty());
    // No Start or Update: a component marked for destruction before its first frame is passed
    // over, though OnDisable and OnDestroy still run.
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"));
}

// Ends its object in its first Update and leaves a new root object behind. A second Update would
// spawn another one, so the root count at the end of the test shows that it ran once.
class SelfDestroyer : public Component
{
    ENGINE_COMPONENT(SelfDestroyer)
public:
    void Update() override
    {
        Object::Destroy(&GetGameObject());
        Object::Destroy(&GetGameObject()); // twice is harmless
        GameObject::Create("Spawned")->AddComponent<Recorder>();
    }
};

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame)
{
    NewObject("S")->AddComponent<SelfDestroyer>();
    StepFrames(1);
    // Waking happens inside AddComponent even in the middle of the update stage; Start and Update
    // are left for the next frame.
    EXPECT_THAT(Journal(), ElementsAre("Spawned.Awake", "Spawned.OnEnable"));
    StepFrames(1);
    EXPECT_THAT(Journal(),
                ElementsAre("Spawned.Awake", "Spawned.OnEnable", "Spawned.Start", "Spawned.Update"));
    EXPECT_EQ(GetEngine().ActiveScene().RootObjects().size(), 1u);
}

TEST_F(LifecycleTest, UpdateRunsInCreationOrderAcrossObjects)
{
    GameObject* b = NewObject("B");
    GameObject* a = NewObject("A");
    // B is the older object but A gets its component first, and the component's creation sets the
    // order.
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    StepFrames(1);
    Journal().clear();
    StepFrames(1);
    EXPECT_THAT(Journal(), ElementsAre("A.Update", "B.Update"));
}

TEST_F(LifecycleTest, FindObjectsOfTypeHonoursInactiveRequest)
{
    GameObject* a = NewObject("A");
    GameObject* b = NewObject("B");
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    b->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Recorder>()->Name(), "A");
    // The search starts at the object itself, so b's own inactive Recorder is skipped by default
    // and found on request.
    EXPECT_EQ(b->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(b->GetComponentInChildren<Recorder>(true), nullptr);
}

} // namespace

namespace
{

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables)
{
    GameObject* hidden = NewObject("Hidden");
    hidden->SetActive(false);
    GameObject* a = NewObject("A");
    a->AddComponent<Recorder>();
    a->GetTransform().SetParent(&hidden->GetTransform());
    EXPECT_FALSE(a->ActiveInHierarchy());
    a->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable"));
}

TEST_F(LifecycleTest, DestroyImmediateEmptiesHandlesAtOnce)
{
    GameObject* a = NewObject("A");
    auto* r = a->AddComponent<Recorder>();
    Handle<Recorder> h(r);
    Handle<Component> widened(h);
    EXPECT_EQ(HandleCast<Recorder>(widened).Get(), r);
    // The cast checks the target's real type: a Recorder is not a SelfDestroyer, so the result is
    // empty.
    EXPECT_EQ(HandleCast<SelfDestroyer>(widened).Get(), nullptr);
    Object::DestroyImmediate(a);
    EXPECT_FALSE(h);
    EXPECT_FALSE(widened);
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"));
    StepFrames(1); // nothing left to run or to destroy twice
}

/// Destroys another object from its own OnDestroy.
class ChainDestroyer : public Component
{
    ENGINE_COMPONENT(ChainDestroyer)
public:
    void OnDestroy() override { Object::Destroy(mNext.Get()); }
    Handle<GameObject> mNext;
};

TEST_F(LifecycleTest, DestroysRequestedByOnDestroyHappenInTheSameFrame)
{
    GameObject* first = NewObject("First");
    GameObject* second = NewObject("Second");
    second->AddComponent<Recorder>();
    first->AddComponent<ChainDestroyer>()->mNext = Handle<GameObject>(second);
    Handle<GameObject> h(second);
    Object::Destroy(first);
    // This one frame must also serve the request that OnDestroy of the first object makes while
    // destruction is under way.
    StepFrames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(GetEngine().ActiveScene().ObjectCount(), 0u);
}

} // namespace

namespace
{

class FocusProbe : public Component
{
    ENGINE_COMPONENT(FocusProbe)
public:
    void OnApplicationFocus(bool pFocus) override { mHeard.push_back(pFocus); }
    std::vector<bool> mHeard;
};

TEST_F(LifecycleTest, FocusChangesReachEveryAwakeComponent)
{
    auto* awake = NewObject("Awake")->AddComponent<FocusProbe>();
    GameObject* hidden = NewObject("Hidden");
    // Deactivated before the probe is added, so the probe never wakes.
    hidden->SetActive(false);
    auto* asleep = hidden->AddComponent<FocusProbe>();
    GetEngine().SetApplicationFocus(false);
    GetEngine().SetApplicationFocus(true);
    EXPECT_EQ(awake->mHeard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(asleep->mHeard.empty()); // never awoken
    EXPECT_TRUE(GetEngine().HasApplicationFocus());
}

} // namespace

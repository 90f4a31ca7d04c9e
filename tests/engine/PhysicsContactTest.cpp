/*
 * Places colliders in a headless engine, steps frames and compares the log of who heard whom. An
 * entry "Unit<-Fort" says that a listener on Unit was told of Fort, so a contact between two
 * objects with one probe each makes two entries. Pairs that did not overlap before are delivered
 * in order of collider ids, the lower id first. Handlers may destroy, disable or create colliders
 * during that delivery, and several tests pin down who still hears what afterwards. Tests that
 * loop over cases remove their objects before the next case.
 */
#include "tests/engine/PhysicsTestSupport.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>

using namespace engine;
using enginetest::TriggerProbe;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

class PhysicsContactTest : public enginetest::PhysicsFixture
{
};

TEST_F(PhysicsContactTest, WorldShapeFollowsPositionOffsetAndScaleButNotRotation)
{
    GameObject* parent = NewObject("Parent");
    parent->GetTransform().SetPosition({1, 1, 5});
    parent->GetTransform().SetLocalScale({2, 3, 1});
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    child->GetTransform().SetLocalPosition({1, 0, 0});
    // The turn is there to show that it moves neither the offset nor the size.
    child->GetTransform().SetLocalEulerAngles({0, 0, 45});
    auto* collider = child->AddComponent<Collider>();
    collider->mOffset = {0.5f, -1};

    WorldShape circle = collider->GetWorldShape();
    EXPECT_EQ(circle.mKind, ShapeKind::Circle);
    EXPECT_EQ(circle.mCenter, Vector2(4, -2)); // (1, 1) + (2, 0) from the child, + (1, -3) offset
    EXPECT_EQ(circle.mExtents, Vector2(1.5f)); // radius 0.5 by the larger scale

    collider->mShape = ShapeKind::Box;
    collider->mHalfSize = {0.5f, 0.25f};
    const WorldShape box = collider->GetWorldShape();
    EXPECT_EQ(box.mCenter, Vector2(4, -2));
    EXPECT_EQ(box.mExtents, Vector2(1, 0.75f)); // the 45 degree turn is ignored

    // A mirrored object mirrors the offset but keeps a positive size.
    parent->GetTransform().SetLocalScale({-2, 3, 1});
    // With x scale -2 the child's place is 1 - 2 = -1 and the offset adds 0.5 * -2 = -1, giving
    // -2. The half size uses the scale's magnitude: 0.5 * 2 = 1.
    const WorldShape mirrored = collider->GetWorldShape();
    EXPECT_EQ(mirrored.mCenter, Vector2(-2, -2));
    EXPECT_EQ(mirrored.mExtents, Vector2(1, 0.75f));
}

TEST_F(PhysicsContactTest, ContactBeginsOnceWhileOverlappingAndAgainAfterSeparating)
{
    // The radii sum to 1.25: at distance 3 the two are apart, at 1 and at about 0.71 they overlap,
    // and so they do at 1.1.
    Collider* unit = AddCircle("Unit", {-3, 0}, 0.25f);
    AddCircle("Fort", {0, 0}, 1.0f, true);
    StepFrames(2);
    EXPECT_THAT(mLog, IsEmpty());

    MoveTo(*unit, {-1, 0});
    StepFrames(1);
    // The unit was made first: its object hears first.
    EXPECT_THAT(mLog, ElementsAre("Unit<-Fort", "Fort<-Unit"));
    EXPECT_EQ(World().OverlapCount(), 1u);

    // Staying inside, and moving about inside, is the same contact.
    MoveTo(*unit, {0.5f, 0.5f});
    StepFrames(3);
    EXPECT_EQ(mLog.size(), 2u);

    MoveTo(*unit, {3, 0});
    // This step, taken while the two are apart, ends the pair, so that the return to 1.1 counts as
    // a new contact.
    StepFrames(1);
    EXPECT_EQ(World().OverlapCount(), 0u);
    MoveTo(*unit, {1.1f, 0});
    StepFrames(1);
    EXPECT_THAT(mLog, ElementsAre("Unit<-Fort", "Fort<-Unit", "Unit<-Fort", "Fort<-Unit"));
}

TEST_F(PhysicsContactTest, APausedFrameHasNoTriggerStepSoAContactWaitsForTheNextFrameWithTime)
{
    Collider* unit = AddCircle("Unit", {-3, 0}, 0.25f);
    AddCircle("Fort", {0, 0}, 1.0f, true);
    StepFrames(2);
    double heardAt = -1.0;
    ProbeOf(*unit).mOnEnter = [&heardAt](Collider&) { heardAt = Time::TimeSinceStart(); };
    // Moved in a frame with time; the game then pauses (time scale 0) for a while.
    MoveTo(*unit, {-1, 0});
    // Taken before the pause: frames at time scale 0 leave the game clock where it is, so the
    // expected time is this plus one step.
    const double before = Time::TimeSinceStart();
    Time::SetTimeScale(0.0f);
    StepFrames(5);
    EXPECT_THAT(mLog, IsEmpty());
    Time::SetTimeScale(1.0f);
    StepFrames(1);
    EXPECT_THAT(mLog, ElementsAre("Unit<-Fort", "Fort<-Unit"));
    // Heard on the game clock as if there had been no pause: one frame after the move.
    EXPECT_DOUBLE_EQ(heardAt, before + Time::DeltaTime());
}

TEST_F(PhysicsContactTest, LeavingTheWorldForgetsItsPairs)
{
    // Each case is a way out of the world and back; mSetPresent takes false to leave and true to
    // return.
    struct Case
    {
        const char* mName;
        std::function<void(Collider&, bool)> mSetPresent;
    };
    const Case cases[] = {
        {"collider disabled", [](Collider& pCollider, bool pOn) { pCollider.SetEnabled(pOn); }},
        {"object inactive", [](Collider& pCollider, bool pOn) { pCollider.GetGameObject().SetActive(pOn); }},
        {"parent inactive", [](Collider& pCollider, bool pOn)
         { pCollider.GetTransform().Parent()->GetGameObject().SetActive(pOn); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mLog.clear();
        Collider* fort = AddCircle("Fort", {0, 0}, 1.0f, true);
        Collider* unit = AddCircle("Unit", {0.5f, 0}, 0.25f);
        // The case that deactivates the parent needs one, so the unit hangs under a holder in
        // every case.
        GameObject* holder = NewObject("Holder");
        unit->GetTransform().SetParent(&holder->GetTransform());
        StepFrames(1);
        ASSERT_EQ(mLog.size(), 2u);

        // Away and back between two steps, still overlapping: a new contact.
        c.mSetPresent(*unit, false);
        EXPECT_FALSE(unit->TakesPart());
        // Id 0 means that the collider is not in the world.
        EXPECT_EQ(unit->PhysicsId(), 0u);
        c.mSetPresent(*unit, true);
        StepFrames(1);
        // Two more entries although the unit never moved: leaving drops the pair at once, without
        // waiting for a step.
        EXPECT_EQ(mLog.size(), 4u);

        // Away for a step: no contact while away, a new one on return.
        c.mSetPresent(*unit, false);
        StepFrames(2);
        EXPECT_EQ(mLog.size(), 4u);
        EXPECT_EQ(World().OverlapCount(), 0u);
        c.mSetPresent(*unit, true);
        StepFrames(2);
        EXPECT_EQ(mLog.size(), 6u);

        Object::DestroyImmediate(&fort->GetGameObject());
        // The holder takes the unit with it, so the world is empty for the next case.
        Object::DestroyImmediate(holder);
        EXPECT_EQ(World().ColliderCount(), 0u);
    }
}

TEST_F(PhysicsContactTest, BothObjectsHearInOrderOfIdsWhateverTheirPlaces)
{
    // Created in the opposite order of their places, so neither position nor grid cell sets the order.
    Collider* first = AddCircle("First", {0.4f, 0}, 0.5f);
    Collider* second = AddBox("Second", {0.2f, 0}, {0.5f, 0.5f}, true);
    Collider* third = AddCircle("Third", {0, 0}, 0.5f);
    // A second listener on the first object and a disabled one on the third: the former must be
    // heard in its place, the latter not at all.
    auto* extra = first->GetGameObject().AddComponent<TriggerProbe>();
    extra->mLog = &mLog;
    extra->mLabel = "First.extra";
    auto* off = third->GetGameObject().AddComponent<TriggerProbe>();
    off->mLog = &mLog;
    off->mLabel = "Third.off";
    off->SetEnabled(false);
    EXPECT_LT(first->PhysicsId(), second->PhysicsId());
    EXPECT_LT(second->PhysicsId(), third->PhysicsId());

    StepFrames(1);
    // Pairs come sorted by the lower id, then the higher. Within a pair, every enabled listener of
    // the lower id's object is told before the other object is.
    EXPECT_THAT(mLog, ElementsAre("First<-Second", "First.extra<-Second", "Second<-First", // (1, 2)
                                  "First<-Third", "First.extra<-Third", "Third<-First",    // (1, 3)
                                  "Second<-Third", "Third<-Second"));                      // (2, 3)
}

TEST_F(PhysicsContactTest, OnlyPairsWithATriggerAndAMovingSideCount)
{
    struct Case
    {
        const char* mName;
        bool mStaticA, mTriggerA, mStaticB, mTriggerB;
        // Contact needs a trigger on at least one side and at least one side that is not static.
        // Two static triggers fail the second condition, two moving non-triggers the first.
        bool mContact;
    };
    const Case cases[] = {
        {"moving triggers", false, true, false, true, true},
        {"static and moving triggers", true, true, false, true, true},
        {"static triggers", true, true, true, true, false},
        {"trigger and non-trigger", false, true, false, false, true},
        {"static non-trigger and moving trigger", true, false, false, true, true},
        {"non-triggers", false, false, false, false, false},
        {"static non-trigger and moving non-trigger", true, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mLog.clear();
        Collider* a = AddCircle("A", {0, 0}, 1.0f, c.mStaticA);
        Collider* b = AddBox("B", {1, 0}, {0.5f, 0.5f}, c.mStaticB);
        a->mIsTrigger = c.mTriggerA;
        b->mIsTrigger = c.mTriggerB;
        StepFrames(1);
        EXPECT_EQ(mLog.size(), c.mContact ? 2u : 0u);
        Object::DestroyImmediate(&a->GetGameObject());
        Object::DestroyImmediate(&b->GetGameObject());
    }
}

TEST_F(PhysicsContactTest, CollidersThatDoNotTakePartMeetNothing)
{
    struct Case
    {
        const char* mName;
        // Takes the unit out before the first step; TakesPart turns false at once, even where the
        // destroy itself completes later.
        std::function<void(Collider&)> mSideline;
    };
    const Case cases[] = {
        {"disabled", [](Collider& pCollider) { pCollider.SetEnabled(false); }},
        {"inactive object", [](Collider& pCollider) { pCollider.GetGameObject().SetActive(false); }},
        {"inactive parent",
         [](Collider& pCollider) { pCollider.GetTransform().Parent()->GetGameObject().SetActive(false); }},
        {"object being destroyed", [](Collider& pCollider) { Object::Destroy(&pCollider.GetGameObject()); }},
        {"collider being destroyed", [](Collider& pCollider) { Object::Destroy(&pCollider); }},
        {"parent being destroyed",
         [](Collider& pCollider) { Object::Destroy(&pCollider.GetTransform().Parent()->GetGameObject()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mLog.clear();
        Collider* fort = AddCircle("Fort", {0, 0}, 1.0f, true);
        Collider* unit = AddCircle("Unit", {0.5f, 0}, 0.25f);
        // A handle, as the last case destroys the holder during the frame and a plain pointer
        // would be left dangling.
        const Handle<GameObject> holder = NewObject("Holder");
        unit->GetTransform().SetParent(&holder->GetTransform());
        c.mSideline(*unit);
        EXPECT_FALSE(unit->TakesPart());
        // The point lies inside both circles, but the unit no longer counts, so the fort is the
        // answer.
        EXPECT_EQ(World().OverlapPoint({0.5f, 0}), fort);
        // A destroy asked for between frames completes only after this frame's physics.
        StepFrames(1);
        EXPECT_THAT(mLog, IsEmpty());
        EXPECT_EQ(World().OverlapCount(), 0u);
        Object::DestroyImmediate(&fort->GetGameObject());
        Object::DestroyImmediate(holder.Get());
    }
}

TEST_F(PhysicsContactTest, CollidersOfOneObjectDoNotMeet)
{
    Collider* body = AddCircle("Unit", {0, 0}, 0.5f);
    auto* feet = body->GetGameObject().AddComponent<Collider>();
    feet->mRadius = 0.25f;
    // Both circles sit on one object, so their overlap makes no pair.
    StepFrames(1);
    EXPECT_THAT(mLog, IsEmpty());
    // At distance 0.3 the other reaches the body (0.5 + 0.1) and the feet (0.25 + 0.1), which
    // makes two pairs and four entries.
    AddCircle("Other", {0.3f, 0}, 0.1f);
    StepFrames(1);
    // The other meets both colliders of the unit, each once.
    EXPECT_THAT(mLog, ElementsAre("Unit<-Other", "Other<-Unit", "Unit<-Other", "Other<-Unit"));
}

TEST_F(PhysicsContactTest, SilencingTheOtherSideInAHandlerSkipsItsTurn)
{
    struct Case
    {
        const char* mName;
        std::function<void(Collider&)> mAct;
        // A side destroyed later in the frame still exists for the fort's other listeners.
        bool mSecondHears;
    };
    const Case cases[] = {
        {"object destroyed", [](Collider& pOther) { Object::Destroy(&pOther.GetGameObject()); }, true},
        {"object destroyed at once",
         [](Collider& pOther) { Object::DestroyImmediate(&pOther.GetGameObject()); }, false},
        {"collider destroyed", [](Collider& pOther) { Object::Destroy(&pOther); }, true},
        {"collider disabled", [](Collider& pOther) { pOther.SetEnabled(false); }, false},
        {"object deactivated", [](Collider& pOther) { pOther.GetGameObject().SetActive(false); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mLog.clear();
        // Made first, the fort has the lower id and hears first, so its handler acts on the unit
        // before the unit's turn.
        Collider* fort = AddCircle("Fort", {0, 0}, 1.0f, true);
        // Kept as a handle because some cases destroy the unit while the frame runs.
        Handle<GameObject> unit = &AddCircle("Unit", {0.5f, 0}, 0.25f)->GetGameObject();
        ProbeOf(*fort).mOnEnter = c.mAct;
        auto* second = fort->GetGameObject().AddComponent<TriggerProbe>();
        second->mLog = &mLog;
        second->mLabel = "Fort.second";
        StepFrames(1);
        // The unit, leaving, hears nothing; the fort's later listener hears it only while it exists.
        if (c.mSecondHears)
        {
            EXPECT_THAT(mLog, ElementsAre("Fort<-Unit", "Fort.second<-Unit"));
        }
        else
        {
            EXPECT_THAT(mLog, ElementsAre("Fort<-Unit"));
        }
        Object::DestroyImmediate(&fort->GetGameObject());
        Object::DestroyImmediate(unit.Get());
        StepFrames(1);
    }
}

TEST_F(PhysicsContactTest, OnlyComponentsWithAHandlerAreWalkedAndEachHearsInItsPlace)
{
    Collider* fort = AddCircle("Fort", {0, 0}, 1.0f, true);
    AddCircle("Unit", {0.5f, 0}, 0.25f);
    GameObject& object = fort->GetGameObject();
    auto* walker = object.AddComponent<enginetest::Walker>();
    auto* second = object.AddComponent<TriggerProbe>();
    second->mLog = &mLog;
    second->mLabel = "Fort.second";
    // HearsTriggers can be asked before anything has been delivered. Neither the walker nor the
    // collider has a trigger handler, so delivery passes them by, and the two probes around the
    // walker hear in the order they were added.
    EXPECT_FALSE(walker->HearsTriggers());
    EXPECT_FALSE(fort->HearsTriggers());
    EXPECT_TRUE(second->HearsTriggers());
    StepFrames(1);
    EXPECT_THAT(mLog, ElementsAre("Fort<-Unit", "Fort.second<-Unit", "Unit<-Fort"));
}

TEST_F(PhysicsContactTest, DestroyingItselfInAHandlerSilencesItsOtherListenersButNotItsPartner)
{
    Collider* unit = AddCircle("Unit", {0.5f, 0}, 0.25f);
    AddCircle("Fort", {0, 0}, 1.0f, true);
    auto* second = unit->GetGameObject().AddComponent<TriggerProbe>();
    second->mLog = &mLog;
    second->mLabel = "Unit.second";
    ProbeOf(*unit).mOnEnter = [unit](Collider&) { Object::Destroy(&unit->GetGameObject()); };
    StepFrames(1);
    // The unit (lower id) hears first and leaves: its own later listener is skipped, but the fort still
    // hears the contact, so two units that remove each other both apply their rule.
    EXPECT_THAT(mLog, ElementsAre("Unit<-Fort", "Fort<-Unit"));
    // The requested destroy has completed within the frame, which leaves the fort alone in the
    // world.
    EXPECT_EQ(World().ColliderCount(), 1u);
}

TEST_F(PhysicsContactTest, DestroyingAThirdColliderDropsItsPendingContacts)
{
    // Both ways of destroying must give the same log. With the plain Destroy, C exists until the
    // end of the frame, yet its pairs (A, C) and (B, C) are dropped, unlike a pair already under
    // delivery, whose partner is still told.
    for (bool immediate : {false, true})
    {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        mLog.clear();
        Collider* a = AddCircle("A", {0, 0}, 0.5f);
        Collider* b = AddCircle("B", {0.2f, 0}, 0.5f);
        Handle<GameObject> c = &AddCircle("C", {0.4f, 0}, 0.5f)->GetGameObject();
        // Pairs go (A, B), (A, C), (B, C): A's first contact removes C before its two contacts are due.
        ProbeOf(*a).mOnEnter = [c, immediate](Collider&)
        {
            if (GameObject* target = c.Get())
            {
                immediate ? Object::DestroyImmediate(target) : Object::Destroy(target);
            }
        };
        StepFrames(1);
        EXPECT_THAT(mLog, ElementsAre("A<-B", "B<-A"));
        EXPECT_FALSE(c);
        Object::DestroyImmediate(&a->GetGameObject());
        Object::DestroyImmediate(&b->GetGameObject());
    }
}

TEST_F(PhysicsContactTest, CollidersMadeDuringDeliveryMeetFromTheNextStep)
{
    Collider* fort = AddCircle("Fort", {0, 0}, 1.0f, true);
    AddCircle("Unit", {0.5f, 0}, 0.25f);
    // The handler also runs when the fort meets the spawned circle; without this flag each such
    // contact would add another circle.
    bool spawned = false;
    ProbeOf(*fort).mOnEnter = [this, &spawned](Collider&)
    {
        if (!spawned)
        {
            spawned = true;
            AddCircle("Spawned", {-0.5f, 0}, 0.25f);
        }
    };
    StepFrames(1);
    EXPECT_THAT(mLog, ElementsAre("Fort<-Unit", "Unit<-Fort"));
    StepFrames(1);
    // The new circle overlaps the fort alone: it is 1 away from the unit, and their radii sum to
    // 0.5.
    EXPECT_THAT(mLog, ElementsAre("Fort<-Unit", "Unit<-Fort", "Fort<-Spawned", "Spawned<-Fort"));
}

TEST_F(PhysicsContactTest, TouchingCollidersMeetAcrossCellBorders)
{
    // A row of circles touching exactly, with the board's cells about one diameter wide: most touching
    // pairs sit in neighbouring cells.
    for (int i = 0; i < 16; ++i)
    {
        // Centres run from -1 to 6.5 in steps of 0.5, twice the radius. These values are exact in
        // floating point, so neighbours touch without a gap, and touching counts as overlap: 16
        // circles make 15 pairs.
        AddCircle(fmt::format("C{}", i), {0.5f * static_cast<float>(i) - 1.0f, 0.75f}, 0.25f);
    }
    StepFrames(1);
    EXPECT_EQ(World().OverlapCount(), 15u);
    ASSERT_EQ(mLog.size(), 30u);
    for (int i = 0; i < 15; ++i)
    {
        // Pair i is circle i with circle i + 1 and fills entries 2i and 2i + 1, the lower id
        // hearing first.
        EXPECT_EQ(mLog[2 * i], fmt::format("C{}<-C{}", i, i + 1));
        EXPECT_EQ(mLog[2 * i + 1], fmt::format("C{}<-C{}", i + 1, i));
    }
}

TEST_F(PhysicsContactTest, IdsGrowWithEveryJoinAndAreNeverReused)
{
    Collider* a = AddCircle("A", {0, 0}, 0.5f);
    Collider* b = AddCircle("B", {5, 0}, 0.5f);
    // Copied, as the id changes when the collider leaves and joins again.
    const std::uint32_t firstA = a->PhysicsId();
    EXPECT_GT(firstA, 0u);
    EXPECT_GT(b->PhysicsId(), firstA);
    a->SetEnabled(false);
    EXPECT_EQ(World().ColliderCount(), 1u);
    a->SetEnabled(true);
    // Rejoining puts a behind b in id order, while the component list checked below keeps a first.
    EXPECT_GT(a->PhysicsId(), b->PhysicsId());
    EXPECT_EQ(World().ColliderCount(), 2u);
    // Every collider that woke is listed, in creation order, until it is destroyed.
    EXPECT_THAT(ComponentList<Collider>::Current().Items(), ElementsAre(a, b));
    Object::DestroyImmediate(&a->GetGameObject());
    EXPECT_THAT(ComponentList<Collider>::Current().Items(), ElementsAre(b));
    EXPECT_EQ(World().ColliderCount(), 1u);
}

TEST_F(PhysicsContactTest, PrefabsDescribeColliders)
{
    Files().Add("Resources/Prefabs/Fort.json", R"({
        "name": "Fort", "layer": 9, "transform": {"position": [4.5, 0, 0]},
        "components": [{"type": "Collider", "mShape": "Box", "mHalfSize": [0.75, 0.5], "mOffset": [0, 0.5],
                        "mStatic": true, "mIsTrigger": false}]})");
    Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Fort");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(World().ColliderCount(), 0u); // a template takes no part
    GameObject* fort = Instantiate(*prefab);
    auto* collider = fort->GetComponent<Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->mShape, ShapeKind::Box);
    EXPECT_EQ(collider->mHalfSize, Vector2(0.75f, 0.5f));
    EXPECT_EQ(collider->mOffset, Vector2(0, 0.5f));
    EXPECT_TRUE(collider->mStatic);
    EXPECT_FALSE(collider->mIsTrigger);
    EXPECT_EQ(collider->LayerBit(), 1u << 9);
    EXPECT_TRUE(collider->TakesPart());
    // The box spans x 3.75 to 5.25 and y 0 to 1: centre 4.5 with an offset of 0.5 up, half size
    // 0.75 by 0.5. The first point lies on the right edge, which counts as inside; the second is
    // below the box.
    EXPECT_EQ(World().OverlapPoint({5.25f, 0.9f}), collider);
    EXPECT_EQ(World().OverlapPoint({5.25f, -0.1f}), nullptr);
    EXPECT_THAT(Logs().Texts(LogLevel::Error), IsEmpty());
}

TEST_F(PhysicsContactTest, BadSizesFromFilesGetOneErrorLineAndBecomeZero)
{
    Files().Add("Resources/Prefabs/Bad.json", R"({"name": "Bad",
        "components": [{"type": "Collider", "mShape": "Box", "mRadius": -1, "mHalfSize": [0.5, -2]}]})");
    Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Bad");
    ASSERT_TRUE(prefab);
    GameObject* bad = Instantiate(*prefab);
    auto* collider = bad->GetComponent<Collider>();
    // The lines name the clone: the sizes are reported for the instance and not for the template,
    // or the total below would be higher than two. The radius is checked even though the shape is
    // a box.
    EXPECT_EQ(Logs().Count("Collider on \"Bad(Clone)\": radius -1 is not a size; using 0."), 1);
    EXPECT_EQ(Logs().Count("Collider on \"Bad(Clone)\": half height -2 is not a size; using 0."), 1);
    EXPECT_EQ(Logs().Texts(LogLevel::Error).size(), 2u);
    EXPECT_EQ(collider->mRadius, 0.0f);
    // Each half size is mended on its own, so the good width stays.
    EXPECT_EQ(collider->mHalfSize, Vector2(0.5f, 0.0f));
    // Fixed once: enabling again says nothing more.
    collider->SetEnabled(false);
    collider->SetEnabled(true);
    EXPECT_EQ(Logs().Texts(LogLevel::Error).size(), 2u);
    // Still a usable (flat) box.
    EXPECT_EQ(World().OverlapPoint({0.5f, 0}), collider);
}

} // namespace

/*
 * Builds small object trees in a headless engine and checks how a transform's local values, its
 * parents and the scene's root list stay consistent as any of them changes. Expected positions are
 * worked out by hand from scale, then turn, then offset, going up from the leaf. The last tests
 * cover two kinds of singleton component, one made on first use and one registered by being added
 * to an object. Those tests step a frame after each destroy before they look at the result.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/core/MonoSingleton.h"
#include "engine/core/Scene.h"

#include <functional>

using namespace engine;

namespace
{

class HierarchyTest : public testing_support::HeadlessFixture
{
};

// Compares each component within 1e-4, because turns by 90 degrees leave small float residues
// where the exact answer is 0.
void ExpectNear(Vector3 pA, Vector3 pB)
{
    EXPECT_NEAR(pA.x, pB.x, 1e-4f);
    EXPECT_NEAR(pA.y, pB.y, 1e-4f);
    EXPECT_NEAR(pA.z, pB.z, 1e-4f);
}

TEST_F(HierarchyTest, ChildLookupByPathIncludesInactive)
{
    GameObject* root = NewObject("Map");
    GameObject* terrains = GameObject::Create("Terrains", root->GetTransform());
    GameObject* ground = GameObject::Create("Ground", terrains->GetTransform());
    terrains->SetActive(false);
    // A transform's path starts below the transform itself, while the scene's path further down
    // starts with the root's own name. Both must pass through the inactive Terrains.
    EXPECT_EQ(root->GetTransform().Find("Terrains/Ground"), &ground->GetTransform());
    EXPECT_EQ(root->GetTransform().Find("Terrains/Nope"), nullptr);
    EXPECT_EQ(root->GetTransform().Find(""), nullptr);
    EXPECT_EQ(GetEngine().ActiveScene().Find("Map/Terrains/Ground"), ground);
}

TEST_F(HierarchyTest, WorldPlacementFollowsParents)
{
    GameObject* parent = NewObject("P");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    child->GetTransform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is doubled to (2, 0, 0), turned by 90 degrees to (0, 2, 0), then moved
    // by the parent to (10, 2, 0).
    ExpectNear(child->GetTransform().Position(), {10, 2, 0});
    ExpectNear(child->GetTransform().Up(), {-1, 0, 0});
    child->GetTransform().SetPosition({10, 0, 0});
    // The world position is converted back through the parent, and a point on the parent's own
    // origin becomes local zero.
    ExpectNear(child->GetTransform().LocalPosition(), {0, 0, 0});
    ExpectNear(child->GetTransform().LossyScale(), {2, 2, 2});
}

TEST_F(HierarchyTest, WorldPlacementIsFreshAfterEveryChangeAboveOrBelow)
{
    // Read first, so every matrix on the way is kept, then change something and read again.
    GameObject* root = NewObject("Root");
    GameObject* middle = GameObject::Create("Middle", root->GetTransform());
    GameObject* leaf = GameObject::Create("Leaf", middle->GetTransform());
    GameObject* other = NewObject("Other");
    other->GetTransform().SetLocalPosition({0, 100, 0});
    leaf->GetTransform().SetLocalPosition({1, 0, 0});
    Transform& t = leaf->GetTransform();
    ExpectNear(t.Position(), {1, 0, 0});
    ExpectNear(t.TransformPoint({1, 0, 0}), {2, 0, 0});

    // One change and where the leaf must be in the world afterwards. Steps build on each other, so
    // reordering or removing one alters the expected values of those after it.
    struct Step
    {
        const char* mName;
        std::function<void()> mChange;
        Vector3 mLeafWorld;
    };
    const Step steps[] = {
        {"the root moves",
         [&] {
             root->GetTransform().SetLocalPosition({10, 0, 0});
         },
         {11, 0, 0}},
        {"the middle turns",
         [&] {
             middle->GetTransform().SetLocalEulerAngles({0, 0, 90});
         },
         {10, 1, 0}},
        {"the root scales",
         [&] {
             root->GetTransform().SetLocalScale({2, 2, 2});
         },
         {10, 2, 0}},
        {"the middle turns back in world terms",
         [&] { middle->GetTransform().SetRotation(Quaternion(1, 0, 0, 0)); },
         {12, 0, 0}},
        {"the middle is given the world turn it has",
         [&] { middle->GetTransform().SetRotation(Quaternion(1, 0, 0, 0)); },
         {12, 0, 0}},
        {"the root turns, then the middle is given its former world turn",
         [&]
         {
             root->GetTransform().SetLocalEulerAngles({0, 0, 90});
             // The root's turn has already changed the middle's world turn, so passing the same
             // value as before must still take effect. If it were skipped as unchanged, the leaf
             // would be at (10, 2, 0) instead of (12, 0, 0).
             middle->GetTransform().SetRotation(Quaternion(1, 0, 0, 0));
         },
         {12, 0, 0}},
        {"the leaf moves in world terms",
         [&] {
             // The middle is at (10, 0, 0) with world scale 2 and no world turn, so the leaf's
             // local position becomes (-5, 0, 2.5). Later steps rely on it.
             t.SetPosition({0, 0, 5});
         },
         {0, 0, 5}},
        {"the middle moves under another parent, keeping its place",
         [&] { middle->GetTransform().SetParent(&other->GetTransform(), true); },
         {0, 0, 5}},
        {"the new parent moves",
         [&] {
             // Keeping its place gave the middle the local position (10, -100, 0). Lowering the
             // parent from 100 to 90 therefore carries the leaf down by 10, and the last step
             // exposes that local value directly.
             other->GetTransform().SetLocalPosition({0, 90, 0});
         },
         {0, -10, 5}},
        {"the middle moves to the roots, keeping its local values",
         [&] { middle->GetTransform().SetParent(nullptr, false); },
         {0, -100, 5}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.mName);
        step.mChange();
        ExpectNear(t.Position(), step.mLeafWorld);
        // Column 3 of the matrix holds the translation, so the matrix and Position() must agree
        // after every step.
        ExpectNear(Vector3(t.LocalToWorldMatrix()[3]), step.mLeafWorld);
    }
}

TEST_F(HierarchyTest, SetParentKeepsWorldPlacementOrLocalValues)
{
    GameObject* parent = NewObject("P");
    parent->GetTransform().SetLocalPosition({5, 5, 0});
    GameObject* a = NewObject("A");
    a->GetTransform().SetLocalPosition({1, 1, 0});
    a->GetTransform().SetParent(&parent->GetTransform(), true);
    ExpectNear(a->GetTransform().Position(), {1, 1, 0});
    // Keeping the world place means subtracting the parent's offset, 1 - 5 = -4. With false the
    // local 1 stays and the world place becomes 1 + 5 = 6.
    ExpectNear(a->GetTransform().LocalPosition(), {-4, -4, 0});
    GameObject* b = NewObject("B");
    b->GetTransform().SetLocalPosition({1, 1, 0});
    b->GetTransform().SetParent(&parent->GetTransform(), false);
    ExpectNear(b->GetTransform().Position(), {6, 6, 0});
    // Both children must have left the scene's root list, leaving P alone.
    EXPECT_EQ(GetEngine().ActiveScene().RootObjects().size(), 1u);
}

TEST_F(HierarchyTest, SetParentRefusesCycles)
{
    GameObject* a = NewObject("A");
    GameObject* b = GameObject::Create("B", a->GetTransform());
    // The refused call must leave both links as they were and report itself in the log.
    a->GetTransform().SetParent(&b->GetTransform());
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
    EXPECT_EQ(b->GetTransform().Parent(), &a->GetTransform());
    EXPECT_TRUE(Logs().Contains("cannot become a child of its own descendant"));
}

TEST_F(HierarchyTest, SetUpTurnsTheUpAxis)
{
    GameObject* a = NewObject("A");
    a->GetTransform().SetUp({1, 1, 0});
    // The direction given need not have unit length, but Up() returns a unit vector. Only this
    // axis is checked, not the turn around it.
    ExpectNear(a->GetTransform().Up(), glm::normalize(Vector3(1, 1, 0)));
    a->GetTransform().SetUp({0, -1, 0});
    ExpectNear(a->GetTransform().Up(), {0, -1, 0});
}

TEST_F(HierarchyTest, SiblingOrder)
{
    GameObject* p = NewObject("P");
    GameObject* a = GameObject::Create("A", p->GetTransform());
    GameObject* b = GameObject::Create("B", p->GetTransform());
    EXPECT_EQ(b->GetTransform().GetSiblingIndex(), 1);
    b->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(p->GetTransform().GetChild(0), &b->GetTransform());
    // The order was B, A after the previous move, and inserting A at 0 pushes B back to 1.
    a->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(p->GetTransform().GetChild(0), &a->GetTransform());
    // An index past the last child gives null.
    EXPECT_EQ(p->GetTransform().GetChild(5), nullptr);
}

TEST_F(HierarchyTest, TagsAndLayers)
{
    GameObject* a = NewObject("A");
    EXPECT_EQ(a->Tag(), "Untagged");
    a->SetTag("Barrack");
    a->SetLayer(5);
    EXPECT_TRUE(a->CompareTag("Barrack"));
    EXPECT_EQ(a->Layer(), 5);
}

// Created by the first Instance() call. The counter belongs to the instance, so a recreated one
// starts again from 0.
class Dyn : public D_MonoSingleton<Dyn>
{
    ENGINE_COMPONENT(Dyn)
public:
    void Initialize() override { ++mInits; }
    int mInits = 0;
};

// Registered when added to an object. Unlike Dyn, Instance() makes nothing and gives null when
// none is registered.
class Placed : public S_MonoSingleton<Placed>
{
    ENGINE_COMPONENT(Placed)
public:
    void Initialize() override { ++mInits; }
    int mInits = 0;
};

TEST_F(HierarchyTest, DynamicSingletonIsCreatedOnceAndRecreatedAfterDestroy)
{
    Dyn& first = Dyn::Instance();
    EXPECT_EQ(first.Name(), "MonoSingleton:Dyn");
    EXPECT_EQ(first.mInits, 1);
    EXPECT_EQ(&Dyn::Instance(), &first);
    EXPECT_EQ(&first.GetGameObject().GetScene(), &GetEngine().PersistentScene());
    Object::Destroy(&first.GetGameObject());
    StepFrames(1);
    // HasInstance() is asked first because Instance() would create a new one. From here on the
    // reference first must not be used.
    EXPECT_FALSE(Dyn::HasInstance());
    Dyn& second = Dyn::Instance();
    EXPECT_EQ(second.mInits, 1);
}

TEST_F(HierarchyTest, SceneSingletonKeepsTheFirstAndDropsDuplicates)
{
    Placed* first = NewObject("First")->AddComponent<Placed>();
    GameObject* dupObject = NewObject("Second");
    Placed* dup = dupObject->AddComponent<Placed>();
    // The handle is taken while the object lives, since it can be tested after the destruction and
    // the raw pointers cannot be used then.
    Handle<GameObject> dupHandle(dupObject);
    EXPECT_EQ(Placed::Instance(), first);
    EXPECT_EQ(first->mInits, 1);
    // Must be read before the next frame, which removes the duplicate together with its whole
    // object.
    EXPECT_EQ(dup->mInits, 0);
    StepFrames(1);
    EXPECT_FALSE(dupHandle);
    EXPECT_EQ(Placed::Instance(), first); // the duplicate's destruction leaves the registration
    Object::Destroy(&first->GetGameObject());
    StepFrames(1);
    EXPECT_EQ(Placed::Instance(), nullptr);
}

} // namespace

/*
 * Follows objects whose lifetime is tied to one engine: typed state, singletons and instance
 * slots. Tests fill them, call Rebuild() to replace the engine, and look at what the new one
 * holds. Destructors report to a list kept in the fixture's test state, which is still readable
 * after the engine has gone. References obtained before a Rebuild() must not be used after it.
 */
#include "engine/core/Engine.h"
#include "engine/core/MonoSingleton.h"
#include "engine/core/SingleInstance.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using testing_support::HeadlessFixture;

/// The engine states destroyed so far in this test, in order; it outlives each engine.
struct TeardownOrder
{
    std::vector<std::string> mNames;
};

void NoteTeardown(std::string pName)
{
    HeadlessFixture::TestState<TeardownOrder>().mNames.push_back(std::move(pName));
}

struct Counter
{
    int mValue = 0;
};

struct Inner
{
    ~Inner() { NoteTeardown("Inner"); }
};

/// Asks for Inner while it is made: Inner must then outlive it.
struct Outer
{
    // Inner is completed inside this constructor, so it counts as older than Outer even though
    // Outer was requested first.
    Outer() { engine::Engine::Get().State<Inner>(); }
    // Looks with FindState, which creates nothing; State would make a missing Inner and hide its
    // absence.
    ~Outer()
    {
        // Inner is still there while Outer goes.
        NoteTeardown(engine::Engine::Get().FindState<Inner>() != nullptr ? "Outer(with Inner)"
                                                                         : "Outer(alone)");
    }
};

struct Later
{
    ~Later() { NoteTeardown("Later"); }
};

class EngineStateTest : public HeadlessFixture
{
};

TEST_F(EngineStateTest, StateIsMadeOnFirstUseAndKeptForTheEngine)
{
    EXPECT_EQ(GetEngine().FindState<Counter>(), nullptr);
    GetEngine().State<Counter>().mValue = 7;
    ASSERT_NE(GetEngine().FindState<Counter>(), nullptr);
    EXPECT_EQ(&GetEngine().State<Counter>(), GetEngine().FindState<Counter>());
    EXPECT_EQ(GetEngine().State<Counter>().mValue, 7);

    // A new engine starts with none.
    Rebuild();
    EXPECT_EQ(GetEngine().FindState<Counter>(), nullptr);
    EXPECT_EQ(GetEngine().State<Counter>().mValue, 0);
}

TEST_F(EngineStateTest, StateGoesWithItsEngineNewestFirst)
{
    GetEngine().State<Outer>();
    GetEngine().State<Later>();
    Rebuild(); // destroys the engine

    // Completion order was Inner, Outer, Later, and teardown is its reverse. Ordering by request
    // would have destroyed Inner before Outer.
    EXPECT_EQ(HeadlessFixture::TestState<TeardownOrder>().mNames,
              (std::vector<std::string>{"Later", "Outer(with Inner)", "Inner"}));
}

class Single : public engine::D_MonoSingleton<Single>
{
    ENGINE_COMPONENT(Single)
public:
    void Initialize() override { ++mInitialized; }
    int mInitialized = 0;
};

class Found : public engine::Component
{
    ENGINE_COMPONENT(Found)
};

TEST_F(EngineStateTest, SingleInstanceSlotsBelongToTheirEngine)
{
    Single& first = Single::Instance();
    EXPECT_EQ(&Single::Instance(), &first);
    EXPECT_EQ(first.mInitialized, 1);
    EXPECT_EQ(first.Name(), "MonoSingleton:Single");

    Rebuild();
    EXPECT_FALSE(Single::HasInstance());
    EXPECT_EQ(Single::Instance().mInitialized, 1);
}

TEST_F(EngineStateTest, FindOrCreatePersistentPrefersARegisteredThenAPlacedComponent)
{
    engine::GameObject* placed = NewObject("Placed");
    // Keeps the component from waking, so the lookup has to find it on an inactive object.
    placed->SetActive(false);
    Found* inScene = placed->AddComponent<Found>();
    EXPECT_EQ(&engine::FindOrCreatePersistent<Found>("Made"), inScene);

    engine::Object::DestroyImmediate(placed);
    // The slot was filled by the lookup above and must be empty once its component is destroyed,
    // or the next call would return a dangling pointer.
    EXPECT_EQ(engine::InstanceSlot<Found>::Peek(), nullptr);
    Found& made = engine::FindOrCreatePersistent<Found>("Made");
    EXPECT_EQ(made.Name(), "Made");
    EXPECT_EQ(&made.GetGameObject().GetScene(), &GetEngine().PersistentScene());
    // The name matters just for creation: a registered component is returned whatever name is
    // passed.
    EXPECT_EQ(&engine::FindOrCreatePersistent<Found>("Other"), &made);
}

} // namespace

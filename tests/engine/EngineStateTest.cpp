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

std::vector<std::string>* gTeardown = nullptr; // points into the running test

struct Counter
{
    int mValue = 0;
};

struct Inner
{
    ~Inner()
    {
        if (gTeardown != nullptr)
        {
            gTeardown->push_back("Inner");
        }
    }
};

/// Asks for Inner while it is made: Inner must then outlive it.
struct Outer
{
    Outer() { engine::Engine::Get().State<Inner>(); }
    ~Outer()
    {
        // Inner is still there while Outer goes.
        if (gTeardown != nullptr)
        {
            gTeardown->push_back(engine::Engine::Get().FindState<Inner>() != nullptr ? "Outer(with Inner)"
                                                                                     : "Outer(alone)");
        }
    }
};

struct Later
{
    ~Later()
    {
        if (gTeardown != nullptr)
        {
            gTeardown->push_back("Later");
        }
    }
};

class EngineStateTest : public HeadlessFixture
{
protected:
    void TearDown() override
    {
        gTeardown = nullptr;
        HeadlessFixture::TearDown();
    }
};

TEST_F(EngineStateTest, StateIsMadeOnFirstUseAndKeptForTheEngine)
{
    EXPECT_EQ(GetEngine().FindState<Counter>(), nullptr);
    GetEngine().State<Counter>().mValue = 7;
    ASSERT_NE(GetEngine().FindState<Counter>(), nullptr);
    EXPECT_EQ(&GetEngine().State<Counter>(), GetEngine().FindState<Counter>());
    EXPECT_EQ(GetEngine().State<Counter>().mValue, 7);

    // A new engine starts with none.
    UseStep(1.0f / 30.0f);
    EXPECT_EQ(GetEngine().FindState<Counter>(), nullptr);
    EXPECT_EQ(GetEngine().State<Counter>().mValue, 0);
}

TEST_F(EngineStateTest, StateGoesWithItsEngineNewestFirst)
{
    std::vector<std::string> order;
    gTeardown = &order;
    GetEngine().State<Outer>();
    GetEngine().State<Later>();
    UseStep(1.0f / 30.0f); // destroys the engine

    EXPECT_EQ(order, (std::vector<std::string>{"Later", "Outer(with Inner)", "Inner"}));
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

    UseStep(1.0f / 30.0f);
    EXPECT_FALSE(Single::HasInstance());
    EXPECT_EQ(Single::Instance().mInitialized, 1);
}

TEST_F(EngineStateTest, FindOrCreatePersistentPrefersARegisteredThenAPlacedComponent)
{
    engine::GameObject* placed = NewObject("Placed");
    placed->SetActive(false);
    Found* inScene = placed->AddComponent<Found>();
    EXPECT_EQ(&engine::FindOrCreatePersistent<Found>("Made"), inScene);

    engine::Object::DestroyImmediate(placed);
    EXPECT_EQ(engine::InstanceSlot<Found>::Peek(), nullptr);
    Found& made = engine::FindOrCreatePersistent<Found>("Made");
    EXPECT_EQ(made.Name(), "Made");
    EXPECT_EQ(&made.GetGameObject().GetScene(), &GetEngine().PersistentScene());
    EXPECT_EQ(&engine::FindOrCreatePersistent<Found>("Other"), &made);
}

} // namespace

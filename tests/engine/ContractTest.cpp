/*
 * Covers which component hooks the engine runs and which misuses stop the program. The hook test
 * gives one object three components that override Update in different ways and counts calls over
 * three frames. The death tests, built when FORTDIG_CONTRACTS is defined, each break one rule and
 * match the text of the failed condition. EXPECT_DEATH runs its statement in a child process, so
 * the parent's objects survive and the test carries on.
 */
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using testing_support::HeadlessFixture;

class Plain : public engine::Component
{
    ENGINE_COMPONENT(Plain)
};

/// Starts a frame from inside a frame.
class Reentrant : public engine::Component
{
    ENGINE_COMPONENT(Reentrant)
public:
    void Update() override { engine::Engine::Get().Step(); }
};

class CallsBaseUpdate : public engine::Component
{
    ENGINE_COMPONENT(CallsBaseUpdate)
public:
    void Update() override
    {
        Component::Update();
        ++mUpdates;
    }
    void LateUpdate() override
    {
        Component::LateUpdate();
        ++mLateUpdates;
    }
    int mUpdates = 0;
    int mLateUpdates = 0;
};

class UpdatesInBase : public engine::Component
{
    ENGINE_COMPONENT(UpdatesInBase)
public:
    void Update() override { ++mUpdates; }
    int mUpdates = 0;
};

/// Inherits its Update from a base between it and Component.
class InheritsUpdate : public UpdatesInBase
{
    ENGINE_COMPONENT(InheritsUpdate)
};

class PrivateUpdate : public engine::Component
{
    ENGINE_COMPONENT(PrivateUpdate)
public:
    int mUpdates = 0;

private:
    // Private here, but still reachable through the public virtual in Component, since access is
    // checked against the static type of the call.
    void Update() override { ++mUpdates; }
};

using ContractTest = HeadlessFixture;

TEST_F(ContractTest, OverriddenHooksRunHoweverTheyAreWritten)
{
    engine::GameObject* object = NewObject("Units");
    auto* callsBase = object->AddComponent<CallsBaseUpdate>();
    auto* inherits = object->AddComponent<InheritsUpdate>();
    auto* hidden = object->AddComponent<PrivateUpdate>();
    StepFrames(3);
    EXPECT_EQ(callsBase->mUpdates, 3);
    EXPECT_EQ(callsBase->mLateUpdates, 3);
    EXPECT_EQ(inherits->mUpdates, 3);
    EXPECT_EQ(hidden->mUpdates, 3);
}

#if defined(FORTDIG_CONTRACTS)

// A plain TEST without the fixture, because it needs a process state in which no engine is
// current.
TEST(ContractDeathTest, AskingForTheEngineWithNoneFails)
{
    ASSERT_FALSE(engine::Engine::HasCurrent());
    EXPECT_DEATH(engine::Engine::Get(), "contract failed: gCurrent != nullptr");
}

TEST_F(ContractTest, DereferencingAnEmptyHandleFails)
{
    engine::GameObject* object = NewObject("Gone");
    // Taken while the component is alive; destroying its object then empties the handle.
    engine::Handle<Plain> handle(object->AddComponent<Plain>());
    engine::Object::DestroyImmediate(object);
    ASSERT_TRUE(handle.IsEmpty());
    EXPECT_DEATH((void)handle->Name(), "contract failed: target != nullptr");
    EXPECT_DEATH((void)*handle, "contract failed: target != nullptr");
}

TEST_F(ContractTest, AnEngineThatIsNotCurrentCannotGo)
{
    // The engine made last is the current one, so resetting outer while inner lives breaks the
    // order. In the parent process the locals go in reverse, inner before outer, which satisfies
    // the contract.
    auto outer = std::make_unique<engine::Engine>(engine::EngineServices{});
    engine::Engine inner{engine::EngineServices{}};
    EXPECT_DEATH(outer.reset(), "contract failed: gCurrent == this");
}

TEST_F(ContractTest, AFrameStartedInsideAFrameFails)
{
    NewObject("Loop")->AddComponent<Reentrant>();
    EXPECT_DEATH(StepFrames(2), "contract failed: mStage == FrameStage::Idle");
}

#endif

} // namespace

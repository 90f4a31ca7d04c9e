/*
 * Checks how a singleton component comes into being: created on first use on an object of the
 * persistent scene, taken from a component already placed, or made anew after its object was
 * destroyed.
 */
#include "publisher/RavloSingleton.h"
#include "tests/testing/HeadlessFixture.h"

#include "engine/core/Scene.h"

using namespace engine;
using namespace game;

namespace
{

class Probe : public RavloSingletonComponent<Probe>
{
    ENGINE_COMPONENT(Probe)
public:
    // Starts at 0, so the 7 set on one instance shows whether a later one is new.
    int mValue = 0;
};

class RavloSingletonTest : public testing_support::HeadlessFixture
{
};

TEST_F(RavloSingletonTest, CreatesOnceOnAnObjectThatSurvivesSceneLoads)
{
    Probe& first = Probe::Instance();
    EXPECT_EQ(first.Name(), "Probe");
    EXPECT_EQ(&first.GetGameObject().GetScene(), &GetEngine().PersistentScene());
    EXPECT_EQ(&Probe::GetInstance(), &first);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 1u);
}

TEST_F(RavloSingletonTest, AComponentPlacedInTheSceneIsUsed)
{
    GameObject* placed = NewObject("Placed");
    // A component on an inactive object must be found too, or a second Probe would appear.
    placed->SetActive(false);
    Probe* probe = placed->AddComponent<Probe>();
    EXPECT_EQ(&Probe::Instance(), probe);
}

TEST_F(RavloSingletonTest, ADestroyedInstanceIsReplaced)
{
    Probe& first = Probe::Instance();
    first.mValue = 7;
    Object::Destroy(&first.GetGameObject());
    StepFrames(1);
    EXPECT_FALSE(RavloSingleton<Probe>::HasInstance());
    EXPECT_EQ(Probe::Instance().mValue, 0);
}

} // namespace

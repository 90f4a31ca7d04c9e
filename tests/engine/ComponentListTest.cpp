/*
 * Checks which cameras the engine's component list holds, and in what order, while objects are
 * created, woken, destroyed and copied from a template. A camera joins when its object first
 * becomes active, at the place its creation gave it, and stays through later inactivity until it
 * is really destroyed. A deferred destroy therefore needs a stepped frame before the list shrinks,
 * while an immediate one shows at once.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/core/ComponentList.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

class ComponentListTest : public testing_support::HeadlessFixture
{
protected:
    // Asks for the list again at each check, so a comparison sees its present state.
    const std::vector<Camera*>& Cameras() { return ComponentList<Camera>::Current().Items(); }
};

TEST_F(ComponentListTest, KeepsCreationOrderWhenObjectsWakeLate)
{
    GameObject* sleeper = NewObject("Sleeper");
    sleeper->SetActive(false);
    auto* late = sleeper->AddComponent<Camera>();
    auto* a = NewObject("A")->AddComponent<Camera>();
    auto* b = NewObject("B")->AddComponent<Camera>();
    // Not woken yet: not listed.
    EXPECT_THAT(Cameras(), ElementsAre(a, b));
    // The sleeper's camera wakes last but was created first, so it goes to the front rather than
    // the end.
    sleeper->SetActive(true);
    EXPECT_THAT(Cameras(), ElementsAre(late, a, b));
    // Going inactive again keeps it listed; searches filter what they need.
    sleeper->SetActive(false);
    EXPECT_THAT(Cameras(), ElementsAre(late, a, b));
}

TEST_F(ComponentListTest, LeavesWhenDestroyed)
{
    auto* a = NewObject("A")->AddComponent<Camera>();
    GameObject* bObject = NewObject("B");
    auto* b = bObject->AddComponent<Camera>();
    auto* c = NewObject("C")->AddComponent<Camera>();
    Object::Destroy(b);
    // Waiting to be destroyed: still listed, but Main skips it as the full scan did.
    EXPECT_THAT(Cameras(), ElementsAre(a, b, c));
    // Both b and c now carry the tag and b comes first in the list, so Main can give c only by
    // passing over the pending b.
    bObject->SetTag("MainCamera");
    c->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), c);
    StepFrames(1);
    EXPECT_THAT(Cameras(), ElementsAre(a, c));
    Object::DestroyImmediate(&a->GetGameObject());
    EXPECT_THAT(Cameras(), ElementsAre(c));
    // A component destroyed before it ever woke leaves nothing behind.
    GameObject* sleeper = NewObject("Sleeper");
    sleeper->SetActive(false);
    Object::DestroyImmediate(sleeper->AddComponent<Camera>());
    EXPECT_THAT(Cameras(), ElementsAre(c));
}

TEST_F(ComponentListTest, KeepsOrderAndCountAcrossManyLeavesAndJoins)
{
    std::vector<Camera*> cameras;
    for (int i = 0; i < 6; ++i)
    {
        cameras.push_back(NewObject("Cam" + std::to_string(i))->AddComponent<Camera>());
    }
    // Every other one goes in one frame, then the first in another.
    for (int i = 1; i < 6; i += 2)
    {
        // Indexes 1, 3 and 5 leave together, so three gaps close at once and 0, 2 and 4 remain.
        Object::Destroy(&cameras[static_cast<std::size_t>(i)]->GetGameObject());
    }
    StepFrames(1);
    const ComponentList<Camera>& list = ComponentList<Camera>::Current();
    EXPECT_EQ(list.Count(), 3u);
    Object::DestroyImmediate(&cameras[0]->GetGameObject());
    EXPECT_EQ(list.Count(), 2u);
    // A join right after the leaves must land behind cameras 2 and 4 and bring the count from 2
    // back to 3.
    auto* late = NewObject("Late")->AddComponent<Camera>();
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_THAT(Cameras(), ElementsAre(cameras[2], cameras[4], late));
    Object::DestroyImmediate(&cameras[4]->GetGameObject());
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_THAT(Cameras(), ElementsAre(cameras[2], late));
}

TEST_F(ComponentListTest, TemplatesAreNotListed)
{
    Files().Add("Resources/Prefabs/Cam.json", R"({"name": "Cam", "components": [{"type": "Camera"}]})");
    Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Cam");
    ASSERT_TRUE(prefab);
    EXPECT_THAT(Cameras(), IsEmpty());
    // The loaded prefab has a camera too, but just the copy's is live and therefore listed.
    GameObject* copy = Instantiate(*prefab);
    EXPECT_THAT(Cameras(), ElementsAre(copy->GetComponent<Camera>()));
}

} // namespace

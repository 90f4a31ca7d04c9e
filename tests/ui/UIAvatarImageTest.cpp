// UIAvatarImage: the model under its container, its placement and the container's screen correction.

#include "ui/effects/UIAvatarImage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/testing/HeadlessFixture.h"
#include "ui/ResourceManager.h"
#include "ui/UiRegistration.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace game;

namespace
{

class UIAvatarImageTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // Model A has a position and a scale of its own, so a test can tell whether LoadAvatar
        // replaces them; Body shows that children are cloned too.
        Files().Add(
            "Resources/Prefabs/Model/A.json",
            R"({"name": "ModelA", "transform": {"position": [5, 5, 5], "scale": 3}, "children": [{"name": "Body"}]})");
        Files().Add("Resources/Prefabs/Model/B.json", R"({"name": "ModelB"})");
        GameObject* panel = NewObject("Preview");
        mContainer = &GameObject::Create("AvatarCtn", panel->GetTransform())->GetTransform();
        mAvatar = panel->AddComponent<UIAvatarImage>();
        mAvatar->mCtn_Avatar = Handle<Transform>(mContainer);
    }

    Transform* mContainer = nullptr;
    UIAvatarImage* mAvatar = nullptr;
};

// The given values replace the prefab's: the position (5, 5, 5) becomes zero, and scale 3 becomes
// 4, not 12.
TEST_F(UIAvatarImageTest, TheModelIsClonedUnderTheContainerWithItsScaleAndRotation)
{
    GameObject* model = mAvatar->LoadAvatar("Prefabs/Model/A", 4.0f, {0, 0, 180});
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(mAvatar->mAvatar.Get(), model);
    EXPECT_EQ(model->Name(), "ModelA(Clone)");
    EXPECT_NE(model->GetTransform().Find("Body"), nullptr);
    EXPECT_EQ(model->GetTransform().Parent(), mContainer);
    EXPECT_EQ(model->GetTransform().LocalPosition(), Vector3(0.0f));
    EXPECT_EQ(model->GetTransform().LocalScale(), Vector3(4.0f));
    const Quaternion expected = mathf::EulerDegrees({0, 0, 180});
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared with 1, whatever its sign.
    EXPECT_NEAR(std::fabs(glm::dot(model->GetTransform().LocalRotation(), expected)), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(mAvatar->mScale, 4.0f);
    EXPECT_TRUE(ResourceManager::Instance().IsCached<GameObject>("Prefabs/Model/A"))
        << "loaded through the cache";
}

// The expected places lie on a straight line through 2436 pixels, where y is -4.5 and z is 11: y
// rises by 1 for every 300 pixels more and z falls by 1 for every 150. At 1920, 516 pixels less, y
// is -4.5 - 1.72 = -6.22 and z is 11 + 3.44 = 14.44.
TEST_F(UIAvatarImageTest, TheContainerFollowsTheScreenHeightUnderAPerspectiveCamera)
{
    struct Case
    {
        float mScreenHeight;
        Vector3 mContainer;
    };
    for (const Case& c : {Case{2436.0f, {0.0f, -4.5f, 11.0f}}, Case{1920.0f, {0.0f, -6.22f, 14.44f}},
                          Case{2688.0f, {0.0f, -3.66f, 9.32f}}})
    {
        SCOPED_TRACE(c.mScreenHeight);
        GetEngine().SetScreenSize({1080.0f, c.mScreenHeight});
        mAvatar->LoadAvatar("Prefabs/Model/B", 1.0f, {0, 0, 0});
        // No frame has run since the load, so the container must be in place when LoadAvatar
        // returns.
        const Vector3 at = mContainer->LocalPosition();
        EXPECT_NEAR(at.x, c.mContainer.x, 1e-4f);
        EXPECT_NEAR(at.y, c.mContainer.y, 1e-4f);
        EXPECT_NEAR(at.z, c.mContainer.z, 1e-4f);
    }
}

TEST_F(UIAvatarImageTest, AnOrthographicCameraLeavesTheContainerWhereItIs)
{
    mAvatar->OrthographicCamera = true;
    mContainer->SetLocalPosition({1, 2, 3});
    // A perspective camera would move the container to (0, -6.22, 14.44) at this height.
    GetEngine().SetScreenSize({1080.0f, 1920.0f});
    GameObject* model = mAvatar->LoadAvatar("Prefabs/Model/A", 2.0f, {0, 0, 0});
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(mContainer->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(model->GetTransform().LocalScale(), Vector3(2.0f));
}

TEST_F(UIAvatarImageTest, LoadingAnotherModelOrUnloadingRemovesTheOneShown)
{
    const Handle<GameObject> first(mAvatar->LoadAvatar("Prefabs/Model/A", 1.0f, {0, 0, 0}));
    const Handle<GameObject> second(mAvatar->LoadAvatar("Prefabs/Model/B", 1.0f, {0, 0, 0}));
    // A destroyed object goes at the end of the frame, so one frame runs before its handle is
    // checked.
    StepFrames(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(mContainer->ChildCount(), 1);
    mAvatar->UnloadAvatar();
    // The component's own handle is empty at once, before the frame that removes the object.
    EXPECT_FALSE(mAvatar->mAvatar);
    StepFrames(1);
    EXPECT_FALSE(second);
    mAvatar->UnloadAvatar(); // nothing shown: harmless
    mAvatar->ResetAvatar();
    EXPECT_EQ(mContainer->ChildCount(), 0);
}

// The container belongs to another object, so destroying the holder does not take the model along
// as a child; the component has to remove it.
TEST_F(UIAvatarImageTest, TheModelGoesWithTheComponent)
{
    GameObject* holder = NewObject("Holder");
    auto* avatar = holder->AddComponent<UIAvatarImage>();
    avatar->mCtn_Avatar = Handle<Transform>(mContainer); // the container outlives the component
    const Handle<GameObject> model(avatar->LoadAvatar("Prefabs/Model/A", 1.0f, {0, 0, 0}));
    ASSERT_TRUE(model);
    Object::Destroy(holder);
    StepFrames(2);
    EXPECT_FALSE(model);
}

TEST_F(UIAvatarImageTest, AMissingModelOrContainerShowsNothing)
{
    EXPECT_EQ(mAvatar->LoadAvatar("Prefabs/Model/None", 1.0f, {0, 0, 0}), nullptr);
    EXPECT_FALSE(mAvatar->mAvatar);
    // Model A does load, so a null here comes from the missing container.
    mAvatar->mCtn_Avatar.Reset();
    EXPECT_EQ(mAvatar->LoadAvatar("Prefabs/Model/A", 1.0f, {0, 0, 0}), nullptr);
    EXPECT_TRUE(Logs().Contains("Target is invalid."));
}

} // namespace

// UIAvatarImage: the model under its container, its placement, the container's screen correction, and how
// the renderer is handed the preview (a pass into a target, shown by a quad in the preview's rect).

#include "ui/effects/UIAvatarImage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/RenderListBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/ModelImage.h"
#include "engine/uikit/RectTransform.h"
#include "tests/testing/HeadlessFixture.h"
#include "ui/ResourceManager.h"
#include "ui/UiRegistration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

/// Counts the trigger contacts its object hears.
class ContactCounter : public Component
{
    // The macro argument is the class's own name, so the line has to change along with the class
    // when it is renamed.
    ENGINE_COMPONENT(ContactCounter)
public:
    // Counts through the pointer, so the number lives in the test's own variable and can be read
    // without going back to the component.
    void OnTriggerEnter(Collider& /*pOther*/) override { ++*mCount; }
    // Not owned. It has to be set before a contact can happen, because OnTriggerEnter writes
    // through it without checking for null.
    int* mCount = nullptr;
};

// Sets up a panel with a plain transform as the preview's container, without canvas or rect: these
// tests look at the object tree and transforms, while the drawing has its own fixture further
// down.
class UIAvatarImageTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // The root carries a position and a scale of its own so that a clone which kept them would
        // be noticed: the tests expect the position back at zero and the scale exactly as passed
        // in. The Body child shows that the clone brings its children along.
        Files().Add(
            "Resources/Prefabs/Model/A.json",
            R"({"name": "ModelA", "transform": {"position": [5, 5, 5], "scale": 3}, "children": [{"name": "Body"}]})");
        Files().Add("Resources/Prefabs/Model/B.json", R"({"name": "ModelB"})");
        GameObject* panel = NewObject("Preview");
        mContainer = &GameObject::Create("AvatarCtn", panel->GetTransform())->GetTransform();
        mAvatar = panel->AddComponent<UIAvatarImage>();
        // The component reaches its container only through this handle, so it must be set before
        // LoadAvatar; clearing it is how a missing container is tested.
        mAvatar->mCtn_Avatar = Handle<Transform>(mContainer);
    }

    Transform* mContainer = nullptr;
    UIAvatarImage* mAvatar = nullptr;
};

TEST_F(UIAvatarImageTest, TheModelIsClonedUnderTheContainerWithItsScaleAndRotation)
{
    GameObject* model = mAvatar->LoadAvatar("Prefabs/Model/A", 4.0f, {0, 0, 180});
    ASSERT_NE(model, nullptr);
    // The returned pointer and the component's own handle must name the same object, since
    // UnloadAvatar takes no argument and works on what the component remembers.
    EXPECT_EQ(mAvatar->mAvatar.Get(), model);
    EXPECT_EQ(model->Name(), "ModelA(Clone)");
    EXPECT_NE(model->GetTransform().Find("Body"), nullptr);
    EXPECT_EQ(model->GetTransform().Parent(), mContainer);
    EXPECT_EQ(model->GetTransform().LocalPosition(), Vector3(0.0f));
    // The requested scale replaces the prefab's: 4, not 3 x 4 = 12.
    EXPECT_EQ(model->GetTransform().LocalScale(), Vector3(4.0f));
    const Quaternion expected = mathf::EulerDegrees({0, 0, 180});
    // A quaternion and its negative are the same turn, so the dot product may be 1 or -1; its
    // absolute value is compared.
    EXPECT_NEAR(std::fabs(glm::dot(model->GetTransform().LocalRotation(), expected)), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(mAvatar->mScale, 4.0f);
    EXPECT_TRUE(ResourceManager::Instance().IsCached<GameObject>("Prefabs/Model/A"))
        << "loaded through the cache";
}

TEST_F(UIAvatarImageTest, APreviewTakesNoPartInContactsWithTheBoard)
{
    // A unit shown in a panel keeps its trigger in the prefab; in the preview it must not meet what stands
    // where the panel is, or the unit's fight logic ends the model.
    Files().Add("Resources/Prefabs/Model/Unit.json",
                R"({"name": "Unit", "components": [{"type": "Collider", "mRadius": 50}],
                    "children": [{"name": "Shield", "components": [{"type": "Collider", "mRadius": 50}]}]})");
    // The radius of 50 on both sides is far larger than the container offsets listed in the screen
    // height test below, so enabled colliders would overlap even after such a correction.
    GameObject* board = NewObject("Fort");
    board->AddComponent<Collider>()->mRadius = 50.0f;
    int contacts = 0;
    board->AddComponent<ContactCounter>()->mCount = &contacts;
    GameObject* model = mAvatar->LoadAvatar("Prefabs/Model/Unit", 1.0f, {0, 0, 0});
    ASSERT_NE(model, nullptr);
    const std::vector<Collider*> colliders = model->GetComponentsInChildren<Collider>(true);
    // One on the root and one on the Shield child: switching off only the root's collider would
    // leave the second one live.
    ASSERT_EQ(colliders.size(), 2u);
    for (const Collider* collider : colliders)
    {
        EXPECT_FALSE(collider->Enabled());
    }
    // Contacts are reported while frames run, so a zero count means something only after some
    // frames.
    StepFrames(3);
    EXPECT_EQ(contacts, 0);
    EXPECT_TRUE(mAvatar->mAvatar);
}

TEST_F(UIAvatarImageTest, TheContainerFollowsTheScreenHeightUnderAPerspectiveCamera)
{
    struct Case
    {
        float mScreenHeight;
        Vector3 mContainer;
    };
    // The expected places lie on one line through the 2436 case: y is -4.5 + (height - 2436) / 300
    // and z is 11 - 2 x (height - 2436) / 300. For 1920 the quotient is -1.72, giving y = -6.22
    // and z = 14.44; for 2688 it is 0.84, giving -3.66 and 9.32.
    for (const Case& c : {Case{2436.0f, {0.0f, -4.5f, 11.0f}}, Case{1920.0f, {0.0f, -6.22f, 14.44f}},
                          Case{2688.0f, {0.0f, -3.66f, 9.32f}}})
    {
        SCOPED_TRACE(c.mScreenHeight);
        // The size is set before the load, and no frame runs before the check, so LoadAvatar
        // itself must place the container. The same container serves all three cases, so a
        // correction added to the previous position instead of replacing it would fail from the
        // second case on.
        GetEngine().SetScreenSize({1080.0f, c.mScreenHeight});
        mAvatar->LoadAvatar("Prefabs/Model/B", 1.0f, {0, 0, 0});
        const Vector3 at = mContainer->LocalPosition();
        EXPECT_NEAR(at.x, c.mContainer.x, 1e-4f);
        EXPECT_NEAR(at.y, c.mContainer.y, 1e-4f);
        EXPECT_NEAR(at.z, c.mContainer.z, 1e-4f);
    }
}

TEST_F(UIAvatarImageTest, AnOrthographicCameraLeavesTheContainerWhereItIs)
{
    mAvatar->OrthographicCamera = true;
    // A position off the correction line, so that any move of the container shows. The height of
    // 1920 is one that does move it under a perspective camera.
    mContainer->SetLocalPosition({1, 2, 3});
    GetEngine().SetScreenSize({1080.0f, 1920.0f});
    GameObject* model = mAvatar->LoadAvatar("Prefabs/Model/A", 2.0f, {0, 0, 0});
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(mContainer->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(model->GetTransform().LocalScale(), Vector3(2.0f));
}

TEST_F(UIAvatarImageTest, LoadingAnotherModelOrUnloadingRemovesTheOneShown)
{
    // Handles rather than raw pointers, because a handle turns false once its object is destroyed
    // and can still be asked afterwards.
    const Handle<GameObject> first(mAvatar->LoadAvatar("Prefabs/Model/A", 1.0f, {0, 0, 0}));
    const Handle<GameObject> second(mAvatar->LoadAvatar("Prefabs/Model/B", 1.0f, {0, 0, 0}));
    // The replaced model is checked only after a frame, which gives a deferred removal time to
    // happen.
    StepFrames(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(mContainer->ChildCount(), 1);
    mAvatar->UnloadAvatar();
    // The component forgets the model at once, while the object itself is only expected to be gone
    // after the next frame.
    EXPECT_FALSE(mAvatar->mAvatar);
    StepFrames(1);
    EXPECT_FALSE(second);
    mAvatar->UnloadAvatar(); // nothing shown: harmless
    mAvatar->ResetAvatar();
    EXPECT_EQ(mContainer->ChildCount(), 0);
}

TEST_F(UIAvatarImageTest, TheModelGoesWithTheComponent)
{
    GameObject* holder = NewObject("Holder");
    auto* avatar = holder->AddComponent<UIAvatarImage>();
    avatar->mCtn_Avatar = Handle<Transform>(mContainer); // the container outlives the component
    const Handle<GameObject> model(avatar->LoadAvatar("Prefabs/Model/A", 1.0f, {0, 0, 0}));
    ASSERT_TRUE(model);
    Object::Destroy(holder);
    // The model hangs under a container outside the holder, so the holder's own subtree does not
    // take it along; the component has to remove it. The second frame leaves time for a removal
    // requested while the holder goes.
    StepFrames(2);
    EXPECT_FALSE(model);
}

TEST_F(UIAvatarImageTest, AMissingModelOrContainerShowsNothing)
{
    EXPECT_EQ(mAvatar->LoadAvatar("Prefabs/Model/None", 1.0f, {0, 0, 0}), nullptr);
    EXPECT_FALSE(mAvatar->mAvatar);
    // Model A does exist, so the null result below can come only from the missing container.
    mAvatar->mCtn_Avatar.Reset();
    EXPECT_EQ(mAvatar->LoadAvatar("Prefabs/Model/A", 1.0f, {0, 0, 0}), nullptr);
    EXPECT_TRUE(Logs().Contains("Target is invalid."));
}

/// A preview in a panel as the shipped panels lay one out: a rect with its background image and a
/// UIAvatarImage whose container is a child.
class UIAvatarImageDrawTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // The component types named in the prefab text must be registered before the prefab is
        // loaded.
        RegisterEngineComponents();
        Files().Add("Resources/Prefabs/Model/Boxes.json",
                    R"({"name": "Boxes", "children": [
                          {"name": "Body", "components": [{"type": "PrimitiveMesh"},
                                                          {"type": "MeshRenderer", "mColor": "#2F80ED"}]},
                          {"name": "Cap", "components": [{"type": "PrimitiveMesh"},
                                                         {"type": "MeshRenderer", "mColor": "#F2C94C"}]}]})");
        GameObject* root = NewObject("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        mCanvas = root;
    }

    // Builds one preview under the canvas. The orthographic flag keeps LoadAvatar from moving the
    // container, so the model's size on the canvas follows from the container's scale of 60 and
    // the scale passed to the load.
    UIAvatarImage* NewPreview(const std::string& pName, Vector2 pPosition)
    {
        GameObject* preview = GameObject::Create(pName, mCanvas->GetTransform());
        auto* rect = preview->AddComponent<RectTransform>();
        rect->mAnchoredPosition = pPosition;
        rect->mSizeDelta = {300.0f, 260.0f};
        preview->AddComponent<Image>();
        auto* avatar = preview->AddComponent<UIAvatarImage>();
        avatar->OrthographicCamera = true;
        Transform& container = GameObject::Create("AvatarCtn", preview->GetTransform())->GetTransform();
        container.SetLocalScale(Vector3(60.0f));
        avatar->mCtn_Avatar = Handle<Transform>(&container);
        return avatar;
    }

    // Fills a new list on each call, so counts never include entries from an earlier one.
    RenderList Build()
    {
        RenderList list;
        mBuilder.Build(GetEngine(), list);
        return list;
    }

    GameObject* mCanvas = nullptr;
    RenderListBuilder mBuilder;
};

/// The UI batch of pList that samples pTexture, or null.
const UiBatch* BatchOf(const RenderList& pList, const std::shared_ptr<Texture2D>& pTexture,
                       const UiLayer** pLayer)
{
    // The first match wins. pLayer is written only on a match, so check the result before using
    // the layer.
    for (const OverlaySegment& segment : pList.mOverlay)
    {
        for (const UiBatch& batch : segment.mUi.mBatches)
        {
            if (batch.mTexture == pTexture)
            {
                *pLayer = &segment.mUi;
                // Points into pList, so it is valid only as long as that list is neither changed
                // nor destroyed.
                return &batch;
            }
        }
    }
    return nullptr;
}

TEST_F(UIAvatarImageDrawTest, EachShownPreviewIsOnePassOfItsModelShownInItsRectAndNoneAfterUnloading)
{
    // The centres are 600 apart and each rect is 300 wide, so the two previews do not overlap.
    UIAvatarImage* left = NewPreview("Left", {-300.0f, 0.0f});
    UIAvatarImage* right = NewPreview("Right", {300.0f, 0.0f});
    StepFrames(1);
    EXPECT_TRUE(Build().mTargets.empty()) << "nothing shown yet";

    for (UIAvatarImage* avatar : {left, right})
    {
        ASSERT_NE(avatar->LoadAvatar("Prefabs/Model/Boxes", 4.0f, {0, 0, 180}), nullptr);
    }
    StepFrames(1);
    RenderList list = Build();
    ASSERT_EQ(list.mTargets.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        UIAvatarImage* avatar = i == 0 ? left : right;
        SCOPED_TRACE(avatar->Name());
        const TargetPass& pass = list.mTargets[i];
        auto* view = avatar->GetComponent<ModelImage>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(pass.mTarget, view->Target());
        ASSERT_EQ(pass.mMeshes.size(), 2u) << "the model's body and cap";
        EXPECT_EQ(Texture2D::ToColor32(pass.mMeshes[0].mColor), (Color32{0x2F, 0x80, 0xED, 0xFF}));
        // Where the container put the model: 4 x 60 canvas units a model unit, turned half round.
        const Matrix4 inView = pass.mView * pass.mMeshes[0].mModel;
        // The first column is where the model's x axis ends up: its length is the scale, 4 x 60 =
        // 240, and the half turn about z makes its x part negative.
        EXPECT_NEAR(glm::length(Vector3(inView[0])), 240.0f, 1e-2f);
        EXPECT_NEAR(inView[0][0], -240.0f, 1e-2f);

        const UiLayer* layer = nullptr;
        const UiBatch* batch = BatchOf(list, pass.mTarget->Texture(), &layer);
        ASSERT_NE(batch, nullptr) << "a quad samples the target";
        // Two triangles of three indices: a single quad.
        ASSERT_EQ(batch->mCount, 6u);
        const Rect box = avatar->GetComponent<RectTransform>()->ScreenRect();
        for (std::uint32_t k = 0; k < batch->mCount; ++k)
        {
            const Vector3 at = layer->mVertices[layer->mIndices[batch->mFirst + k]].mPosition;
            // Each vertex must lie on a left or right edge and, by the next check, on a top or
            // bottom edge, which together means a corner of the rect.
            EXPECT_TRUE(std::fabs(at.x - box.mX) < 1e-3f || std::fabs(at.x - box.mX - box.mWidth) < 1e-3f);
            EXPECT_TRUE(std::fabs(at.y - box.mY) < 1e-3f || std::fabs(at.y - box.mY - box.mHeight) < 1e-3f);
        }
        EXPECT_EQ(pass.mTarget->Width(), static_cast<int>(std::ceil(box.mWidth)));
    }
    // With one shared target, both panels would show the same picture.
    EXPECT_NE(list.mTargets[0].mTarget, list.mTargets[1].mTarget);

    // Unloaded: gone from the very next list, before the model itself goes at the end of the frame.
    const std::shared_ptr<Texture2D> leftShown = list.mTargets[0].mTarget->Texture();
    // The texture is held in leftShown, so it outlives the unload and its address cannot pass to a
    // new texture while BatchOf searches for it.
    left->UnloadAvatar();
    list = Build();
    ASSERT_EQ(list.mTargets.size(), 1u);
    EXPECT_EQ(list.mTargets[0].mTarget, right->GetComponent<ModelImage>()->Target());
    const UiLayer* layer = nullptr;
    EXPECT_EQ(BatchOf(list, leftShown, &layer), nullptr);
    right->UnloadAvatar();
    StepFrames(1);
    list = Build();
    EXPECT_TRUE(list.mTargets.empty());
    EXPECT_EQ(list.MeshCount(), 0u);

    // Shown again through the same view.
    ASSERT_NE(left->LoadAvatar("Prefabs/Model/Boxes", 1.0f, {0, 0, 0}), nullptr);
    // The second load must reuse the view made by the first rather than add another.
    EXPECT_EQ(left->GetGameObject().GetComponents<ModelImage>().size(), 1u);
    StepFrames(1);
    EXPECT_EQ(Build().mTargets.size(), 1u);
}

} // namespace

/*
 * Checks how a camera converts between world points, screen points and rays, and which camera
 * counts as the main one. The tests share a 1080 by 1920 screen and mostly a camera ten units in
 * front of the plane z = 0, so the world origin appears at (540, 960) with depth 10. Screen points
 * start at the bottom left, and their z is the distance along the view direction in world units.
 * Both perspective and orthographic projection are covered, and the matrices are held against the
 * point conversions.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/render/Camera.h"
#include "engine/uikit/UiKitRegistration.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

using namespace engine;

namespace
{

// Compares each component on its own, so a failure tells which axis is off.
void ExpectNear(Vector3 pActual, Vector3 pExpected, float pEps = 1e-3f)
{
    EXPECT_NEAR(pActual.x, pExpected.x, pEps);
    EXPECT_NEAR(pActual.y, pExpected.y, pEps);
    EXPECT_NEAR(pActual.z, pExpected.z, pEps);
}

class CameraTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterUiKitComponents();
        // Fixed here because the pixel numbers expected throughout depend on it: the centre is
        // (540, 960) and the aspect ratio 0.5625.
        GetEngine().SetScreenSize({1080, 1920});
    }

    /// A camera at (0, 0, -10) looking along +Z.
    Camera* MakeCamera(std::string pName = "Camera")
    {
        GameObject* go = NewObject(std::move(pName));
        go->GetTransform().SetPosition({0, 0, -10});
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, DefaultsMatchTheDocumentedValues)
{
    Camera* camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera->mFieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(camera->mNearClip, 0.3f);
    EXPECT_FLOAT_EQ(camera->mFarClip, 1000.0f);
    EXPECT_FALSE(camera->mOrthographic);
    EXPECT_FLOAT_EQ(camera->mOrthographicSize, 5.0f);
    EXPECT_EQ(camera->mViewportRect, (Rect{0, 0, 1, 1}));
    EXPECT_EQ(Camera::ScreenSize(), Vector2(1080, 1920));
    // The default viewport of 0, 0, 1, 1 is a fraction of the screen and so covers all of it.
    EXPECT_EQ(camera->PixelRect(), (Rect{0, 0, 1080, 1920}));
}

TEST_F(CameraTest, WorldOriginMapsToTheScreenCentreAtItsDistance)
{
    Camera* camera = MakeCamera();
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
    camera->mOrthographic = true;
    // A point on the view axis lands in the centre with the same depth in both projections.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
}

TEST_F(CameraTest, PointsOnTheEdgeOfTheViewMapToTheScreenEdges)
{
    Camera* camera = MakeCamera();
    // The field of view is vertical, so half of its 60 degrees is used: 10 * tan(30°) is about
    // 5.77 units up from the centre. The width follows from the aspect ratio, about 3.25 units.
    const float halfHeight = 10.0f * std::tan(30.0f * mathf::Deg2Rad);
    const float halfWidth = halfHeight * 1080.0f / 1920.0f;
    ExpectNear(camera->WorldToScreenPoint({0, halfHeight, 0}), {540, 1920, 10});
    ExpectNear(camera->WorldToScreenPoint({-halfWidth, -halfHeight, 0}), {0, 0, 10});
    // Twice as far, the same screen point needs twice the offset.
    ExpectNear(camera->WorldToScreenPoint({2 * halfWidth, 0, 10}), {1080, 960, 20});

    camera->mOrthographic = true;
    // The orthographic size is half the visible height, so y = 5 is the top edge. Distance no
    // longer scales the offset: the next point is 40 units away and still reaches the corner with
    // 5 and 2.8125.
    ExpectNear(camera->WorldToScreenPoint({0, 5, 0}), {540, 1920, 10});
    ExpectNear(camera->WorldToScreenPoint({5.0f * 1080.0f / 1920.0f, -5, 30}), {1080, 0, 40});
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen)
{
    Camera* camera = MakeCamera();
    // The last point lies only one unit in front of the camera, while the third is 30 units away.
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 20}, {3, -3, -9}};
    for (bool orthographic : {false, true})
    {
        camera->mOrthographic = orthographic;
        for (const Vector3& p : points)
        {
            ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p);
        }
    }
    // Also from a turned and moved camera.
    camera->GetTransform().SetLocalEulerAngles({20, -35, 10});
    // A round trip with rotation and offset also fails if either conversion ignores the camera's
    // transform.
    camera->GetTransform().SetPosition({3, 4, -5});
    for (const Vector3& p : points)
    {
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p);
    }
}

TEST_F(CameraTest, RayThroughTheCentreHitsTheOriginOfThePlaneZZero)
{
    Camera* camera = MakeCamera();
    for (bool orthographic : {false, true})
    {
        camera->mOrthographic = orthographic;
        const Ray ray = camera->ScreenPointToRay({540, 960});
        EXPECT_NEAR(glm::length(ray.mDirection), 1.0f, 1e-5f);
        // Must hold before the division below.
        ASSERT_GT(ray.mDirection.z, 0.0f);
        // Solves origin.z + t * direction.z = 0 for the plane z = 0. From z = -10 with direction z
        // = 1, t would be 10.
        const float t = -ray.mOrigin.z / ray.mDirection.z;
        ExpectNear(ray.GetPoint(t), {0, 0, 0});
    }
}

TEST_F(CameraTest, RayThroughAScreenPointPassesThroughTheWorldPointShownThere)
{
    Camera* camera = MakeCamera();
    const Vector3 target(2, -1, 5);
    const Vector3 screen = camera->WorldToScreenPoint(target);
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    // The ray may start anywhere along the line of sight, so directions are compared instead of
    // points: the target lies on the ray if the way to it from the ray's origin has the same
    // direction.
    const Vector3 toTarget = glm::normalize(target - ray.mOrigin);
    ExpectNear(toTarget, ray.mDirection, 1e-4f);
}

TEST_F(CameraTest, TurnedCameraLooksAlongItsForwardWithRightHandToThePlusX)
{
    // At +X looking along -X, world +Z is on the camera's right.
    GameObject* go = NewObject("Camera");
    go->GetTransform().SetPosition({10, 0, 0});
    // A turn of -90 degrees about y takes forward from +Z to -X and right from +X to +Z.
    go->GetTransform().SetLocalEulerAngles({0, -90, 0});
    Camera* camera = go->AddComponent<Camera>();
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
    const Vector3 right = camera->WorldToScreenPoint({0, 0, 1});
    EXPECT_GT(right.x, 540.0f);
    EXPECT_NEAR(right.y, 960.0f, 1e-3f);
    // The turn is about y only, so world up stays up on the screen and a higher point gets a
    // larger y.
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, 960.0f);
}

TEST_F(CameraTest, ViewportRectPlacesTheImageInPartOfTheScreen)
{
    Camera* camera = MakeCamera();
    // The right half and the lower half of the screen: 0.5 * 1080 = 540 for the left edge and the
    // width, 0.5 * 1920 = 960 for the height. The centre is then (540 + 270, 480).
    camera->mViewportRect = {0.5f, 0.0f, 0.5f, 0.5f};
    EXPECT_EQ(camera->PixelRect(), (Rect{540, 0, 540, 960}));
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {810, 480, 10});
    ExpectNear(camera->ScreenToWorldPoint({810, 480, 10}), {0, 0, 0});
}

TEST_F(CameraTest, MatricesAgreeWithTheProjectionOfPoints)
{
    Camera* camera = MakeCamera();
    camera->GetTransform().SetLocalEulerAngles({10, 25, 0});
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-2, 1, 8}};
    for (bool orthographic : {false, true})
    {
        camera->mOrthographic = orthographic;
        // Vectors are multiplied from the right, so the view matrix acts first and the projection
        // second.
        const Matrix4 clipFromWorld = camera->ProjectionMatrix() * camera->ViewMatrix();
        for (const Vector3& p : points)
        {
            const Vector4 clip = clipFromWorld * Vector4(p, 1.0f);
            const Vector3 screen = camera->WorldToScreenPoint(p);
            // After division by w the visible range is -1 to 1. Adding 1 and halving maps it to 0
            // to 1 of the screen width, so 0 becomes 540.
            EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * 1080.0f, screen.x, 1e-2f);
            EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * 1920.0f, screen.y, 1e-2f);
            // View space has +Z ahead of the camera, so its z is directly the depth of the screen
            // point, with no change of sign.
            EXPECT_NEAR((camera->ViewMatrix() * Vector4(p, 1.0f)).z, screen.z, 1e-4f);
        }
    }
    // Depth runs -1..1 from the near to the far plane.
    const Matrix4 projection = camera->ProjectionMatrix();
    // The camera is still orthographic from the last pass of the loop, so this checks the depth
    // range of that projection.
    const Vector4 nearClip = projection * Vector4(0, 0, camera->mNearClip, 1);
    const Vector4 farClip = projection * Vector4(0, 0, camera->mFarClip, 1);
    EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera)
{
    // Without a camera the answer is null, and it stays null below while the candidates are
    // untagged, disabled or on an inactive object.
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* untagged = MakeCamera("Untagged");
    Camera* disabled = MakeCamera("Disabled");
    disabled->GetGameObject().SetTag("MainCamera");
    disabled->SetEnabled(false);
    Camera* inactive = MakeCamera("Inactive");
    inactive->GetGameObject().SetTag("MainCamera");
    inactive->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera("First");
    first->GetGameObject().SetTag("MainCamera");
    Camera* second = MakeCamera("Second");
    second->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), first);
    // Takes effect at once, so the next tagged and enabled camera is found without a frame in
    // between.
    Object::DestroyImmediate(&first->GetGameObject());
    EXPECT_EQ(Camera::Main(), second);
    disabled->SetEnabled(true);
    // This camera was made before "Second", so it comes first again as soon as it is enabled; when
    // it was enabled does not matter. The inactive one is still passed over.
    EXPECT_EQ(Camera::Main(), disabled);
    (void)untagged;
}

} // namespace

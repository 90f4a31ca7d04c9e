/*
 * Casts rays at colliders on the board and checks which one is reported, both through the Physics
 * facade and on the world itself. Most tests project a world point to a pixel and cast that pixel
 * back, so the two conversions must undo each other. A hit is decided where the ray meets the
 * plane z = 0: of the colliders there that the mask admits, the one with the nearest centre wins.
 * Expected names therefore follow from centre distances and, on a tie, from the order in which
 * colliders joined the world.
 */
#include "tests/engine/PhysicsTestSupport.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <string>

using namespace engine;

namespace
{

class PhysicsRaycastTest : public enginetest::PhysicsFixture
{
protected:
    void SetUp() override
    {
        PhysicsFixture::SetUp();
        GetEngine().SetScreenSize({1080, 1920});
        GameObject* go = NewObject("Camera");
        // Unturned, the camera looks along +z from here and so faces the board; the 180 degree
        // turn in a later test relies on that.
        go->GetTransform().SetPosition({0, 0, -20});
        mCamera = go->AddComponent<Camera>();
    }

    /// The screen pixel where the camera shows world point pWorld of the board.
    Vector2 ScreenOf(Vector2 pWorld) const
    {
        const Vector3 screen = mCamera->WorldToScreenPoint(Vector3(pWorld, 0.0f));
        return {screen.x, screen.y};
    }
    /// Name of the object hit at pWorld's pixel with pMask, or "" when nothing is hit.
    std::string HitAt(Vector2 pWorld, std::uint32_t pMask = PhysicsWorld::kAllLayers) const
    {
        const RaycastHit hit = Physics::Raycast(*mCamera, ScreenOf(pWorld), pMask);
        // The flag and the handle must agree on hits and misses alike, as the tests read either
        // one.
        EXPECT_EQ(hit.mHit, hit.mCollider.Get() != nullptr);
        return hit ? hit.mCollider->Name() : "";
    }

    Camera* mCamera = nullptr;
};

TEST_F(PhysicsRaycastTest, HitsTheColliderUnderTheScreenPointOnThePlaneZZero)
{
    AddCircle("Fort", {4.5f, -9}, 1.0f, true);
    AddBox("Plate", {-4.5f, 4.5f}, {0.75f, 0.75f}, true);
    for (bool orthographic : {false, true})
    {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        mCamera->mOrthographic = orthographic;
        mCamera->mOrthographicSize = 12.0f;
        // The point lies 0.3 right of and 0.5 above the fort's centre, about 0.58 away and so
        // inside its radius of 1.
        const RaycastHit hit = World().Raycast(*mCamera, ScreenOf({4.8f, -8.5f}));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.mCollider->Name(), "Fort");
        EXPECT_NEAR(hit.mPoint.x, 4.8f, 1e-3f);
        EXPECT_NEAR(hit.mPoint.y, -8.5f, 1e-3f);
        EXPECT_EQ(hit.mPoint.z, 0.0f);
        // The plate spans x from -5.25 to -3.75 and y from 3.75 to 5.25, so -5.2 is just inside
        // its corner and -5.3 just past its edge. A circle of radius 0.75 would miss both.
        EXPECT_EQ(HitAt({-5.2f, 5.2f}), "Plate");
        EXPECT_EQ(HitAt({-5.3f, 5.2f}), "");
        EXPECT_EQ(HitAt({0, 0}), "");
    }
    // The object's height does not matter: every shape lies in z = 0.
    GameObject* high = NewObject("High");
    high->GetTransform().SetPosition({0, 0, -5});
    high->AddComponent<Collider>();
    EXPECT_EQ(HitAt({0.3f, 0.3f}), "High");
}

TEST_F(PhysicsRaycastTest, LayerMaskPicksTheLayersThatCanBeHit)
{
    // Three colliders under one point, the nearest centre on layer 3.
    AddCircle("Ground", {0.5f, 0}, 2.0f, true)->GetGameObject().SetLayer(0);
    AddCircle("Unit", {0, 0}, 0.5f)->GetGameObject().SetLayer(3);
    AddCircle("Top", {-0.2f, 0}, 1.0f)->GetGameObject().SetLayer(31);
    AddCircle("Odd", {0, 0}, 1.0f)->GetGameObject().SetLayer(40); // outside 0..31: never hit
    struct Case
    {
        std::uint32_t mMask;
        const char* mHit;
    };
    // At x = 0.1 the centres are 0.1 (Unit), 0.3 (Top) and 0.4 (Ground) away. Masking out layer 3
    // therefore leaves Top ahead of Ground, and a mask that matches no collider's layer gives an
    // empty name.
    const Case cases[] = {
        {PhysicsWorld::kAllLayers, "Unit"}, {1u << 3, "Unit"}, {1u << 0, "Ground"}, {1u << 31, "Top"},
        {(1u << 0) | (1u << 31), "Top"},    {1u << 5, ""},     {~(1u << 3), "Top"}, {0u, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mMask);
        EXPECT_EQ(HitAt({0.1f, 0}, c.mMask), c.mHit);
    }
}

TEST_F(PhysicsRaycastTest, NearestCentreWinsAndTiesGoToTheEarlierCollider)
{
    Collider* plate = AddCircle("Plate", {0, 0}, 3.0f, true);
    AddCircle("Unit", {1, 0}, 0.8f);
    EXPECT_EQ(HitAt({1.1f, 0}), "Unit");
    EXPECT_EQ(HitAt({0.4f, 0}), "Plate"); // inside both, nearer the plate's centre
    EXPECT_EQ(HitAt({-1, 0}), "Plate");

    // Same centre and radius as the plate, so only the joining order can decide between them.
    Collider* twin = AddCircle("Twin", {0, 0}, 3.0f, true);
    EXPECT_EQ(HitAt({-1, 0}), "Plate");
    // Leaving and coming back makes the plate the later collider.
    plate->SetEnabled(false);
    EXPECT_EQ(HitAt({-1, 0}), "Twin");
    plate->SetEnabled(true);
    EXPECT_EQ(HitAt({-1, 0}), "Twin");
    EXPECT_EQ(World().OverlapPoint({-1, 0}), twin);
}

TEST_F(PhysicsRaycastTest, RaysAlongOrAwayFromTheBoardMiss)
{
    // Large enough that even the slanted ray, which meets z = 0 at (5, 5), lands on it; the misses
    // come from direction alone.
    AddBox("Board", {0, 0}, {100, 100}, true);
    struct Case
    {
        const char* mName;
        Ray mRay;
        bool mHit;
    };
    const Case cases[] = {
        {"towards the board", {{1, 2, -5}, {0, 0, 1}}, true},
        {"from behind the board", {{1, 2, 5}, {0, 0, -1}}, true},
        {"from the board itself", {{1, 2, 0}, {0, 0, 1}}, true},
        {"slanted towards it", {{0, 0, -5}, glm::normalize(Vector3(1, 1, 1))}, true},
        {"along it", {{0, 0, -5}, {1, 0, 0}}, false},
        {"away from it", {{0, 0, -5}, {0, 0, -1}}, false},
        {"away from behind", {{0, 0, 5}, glm::normalize(Vector3(1, 0, 1))}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(World().Raycast(c.mRay).mHit, c.mHit);
    }
    // A camera looking along the board sees no board under any pixel.
    mCamera->GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(World().Raycast(*mCamera, {540, 960}));
    // Nor one that looks away from it.
    mCamera->GetTransform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_FALSE(World().Raycast(*mCamera, {540, 960}));
}

TEST_F(PhysicsRaycastTest, OnlyCollidersThatTakePartAreHit)
{
    Collider* unit = AddCircle("Unit", {0, 0}, 0.5f);
    AddCircle("Fort", {0.4f, 0}, 1.0f, true);
    const RaycastHit hit = Physics::Raycast(*mCamera, ScreenOf({0, 0}));
    ASSERT_EQ(hit.mCollider.Get(), unit);
    unit->SetEnabled(false);
    EXPECT_EQ(HitAt({0, 0}), "Fort");
    unit->SetEnabled(true);
    EXPECT_EQ(HitAt({0, 0}), "Unit");
    // Destroy takes the unit out of ray casts at once, before the next frame runs.
    Object::Destroy(&unit->GetGameObject());
    EXPECT_EQ(HitAt({0, 0}), "Fort");
    StepFrames(1);
    // The result's handle knows the unit is gone.
    EXPECT_FALSE(hit.mCollider);
}

} // namespace

// The battle camera's framing: tilted toward the top of the board, the board filling the screen below the
// top bar on phone shapes and a landscape window, and the pointer's ray landing exactly on the board
// point it is shown at.

#include "battle/camera/BattleCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace game;

namespace
{

class BattleCameraTest : public testing_support::HeadlessFixture
{
protected:
    /// The battle scene's camera on a pSize screen.
    BattleCamera& NewBattleCamera(Vector2 pSize)
    {
        GetEngine().SetScreenSize(pSize);
        GameObject* go = NewObject("Main Camera");
        go->SetTag("MainCamera");
        mCamera = go->AddComponent<Camera>();
        return *go->AddComponent<BattleCamera>();
    }

    Camera* mCamera = nullptr;
};

struct ScreenCase
{
    const char* mName;
    Vector2 mSize;
};

const ScreenCase kScreens[] = {
    {"9:16", {540.0f, 960.0f}},    {"9:18", {540.0f, 1080.0f}}, {"9:19.5", {540.0f, 1170.0f}},
    {"9:20.5", {540.0f, 1230.0f}}, {"16:9", {1280.0f, 720.0f}},
};

TEST_F(BattleCameraTest, LooksDownAtTheBoardBetweenFiftyAndSixtyDegreesFromTheGround)
{
    NewBattleCamera({540.0f, 960.0f});
    const Vector3 forward = mCamera->GetTransform().Forward();
    // The ground's normal into the board is +z; the angle to the ground is 90 degrees less the angle to it.
    const float fromGround = 90.0f - std::acos(forward.z) * mathf::Rad2Deg;
    EXPECT_GE(fromGround, 50.0f);
    EXPECT_LE(fromGround, 60.0f);
    // Tilted toward the top of the board, not its sides.
    EXPECT_GT(forward.y, 0.0f);
    EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
    EXPECT_FALSE(mCamera->mOrthographic);
}

TEST_F(BattleCameraTest, TheBoardFillsTheScreenBelowTheTopBarOrItsWidthOnEveryShape)
{
    for (const ScreenCase& screen : kScreens)
    {
        SCOPED_TRACE(screen.mName);
        Restart(Options());
        const BattleCamera& rig = NewBattleCamera(screen.mSize);
        const BoardFraming& framing = rig.mFraming;
        const Vector2 half = framing.mBoardHalfSize;
        // The match's top bar (level, countdown, troop bar) takes the top 15 % of a 9:16 screen, and the
        // same UI units on other shapes; the far edge stands a little lower, leaving the far row's labels
        // room above their forts.
        const float aspect = screen.mSize.x / screen.mSize.y;
        const float topBar = screen.mSize.y * 0.15f * std::sqrt(aspect / kReferenceAspect);
        // Screen y grows upward; the top bar's lower edge is at height - topBar.
        const Vector3 farLeft = mCamera->WorldToScreenPoint({-half.x, half.y, 0.0f});
        const Vector2 corner = framing.mContentCorner;
        const Vector3 nearEdge = mCamera->WorldToScreenPoint({0.0f, -half.y, 0.0f});
        const Vector3 nearLeft = mCamera->WorldToScreenPoint({-corner.x, corner.y, 0.0f});
        const Vector3 nearRight = mCamera->WorldToScreenPoint({corner.x, corner.y, 0.0f});
        EXPECT_NEAR(farLeft.y, screen.mSize.y * (1.0f - TopInsetFor(framing, aspect)), 0.5f)
            << "the far edge's place";
        EXPECT_LT(farLeft.y, screen.mSize.y - topBar) << "the far edge is below the top bar";
        EXPECT_GE(nearEdge.y, -0.5f) << "the near edge stays on screen";
        EXPECT_GE(nearLeft.x, -0.5f) << "the near row's forts stay on screen";
        EXPECT_LE(nearRight.x, screen.mSize.x + 0.5f);
        // Down to the bottom inset, unless the screen is too narrow for that: then the near row's forts
        // reach across the whole width instead.
        const float covered = (farLeft.y - nearEdge.y) / (screen.mSize.y - topBar);
        const bool fillsWidth = nearLeft.x < 1.0f && nearRight.x > screen.mSize.x - 1.0f;
        if (aspect < 1.0f)
        {
            EXPECT_TRUE(covered >= 0.85f || fillsWidth) << "covers " << covered;
        }
        if (std::fabs(aspect - kReferenceAspect) < 1e-3f)
        {
            EXPECT_GE(covered, 0.85f) << "the board covers the space below the top bar";
        }
        // The far row is drawn smaller than the near one: the view is a perspective.
        const float farWidth = mCamera->WorldToScreenPoint({half.x, half.y, 0.0f}).x - farLeft.x;
        EXPECT_LT(farWidth, nearRight.x - nearLeft.x);
    }
}

TEST_F(BattleCameraTest, APointersRayLandsOnTheBoardPointItIsShownAt)
{
    const BattleCamera& rig = NewBattleCamera({540.0f, 1170.0f});
    for (const Vector3 point : {Vector3(0.0f, 0.0f, 0.0f), Vector3(-4.5f, 9.0f, 0.0f),
                                Vector3(4.5f, -9.0f, 0.0f), Vector3(6.0f, 11.0f, 0.0f)})
    {
        const Vector2 screen = rig.BoardToScreen(point);
        const Ray ray = mCamera->ScreenPointToRay(screen);
        const Vector3 hit = ray.GetPoint(-ray.mOrigin.z / ray.mDirection.z);
        EXPECT_NEAR(hit.x, point.x, 1e-3f);
        EXPECT_NEAR(hit.y, point.y, 1e-3f);
    }
}

TEST_F(BattleCameraTest, AResizedWindowIsFramedAgain)
{
    // A tall phone, where the width decides; in landscape the height does.
    const BattleCamera& rig = NewBattleCamera({540.0f, 1230.0f});
    const Vector3 portrait = mCamera->GetTransform().Position();
    GetEngine().SetScreenSize({1280.0f, 720.0f});
    StepFrames(1);
    const Vector3 landscape = mCamera->GetTransform().Position();
    EXPECT_GT(glm::length(landscape - portrait), 1.0f);
    // Wider than tall: the height decides, and the board's far edge still stands at its place.
    const float farEdge = mCamera->WorldToScreenPoint({0.0f, 11.25f, 0.0f}).y;
    EXPECT_NEAR(farEdge, 720.0f * (1.0f - TopInsetFor(rig.mFraming, 1280.0f / 720.0f)), 0.5f);
    EXPECT_GT(TopInsetFor(rig.mFraming, 1280.0f / 720.0f), rig.mFraming.mTopInset)
        << "a wide window's top bar";
}

} // namespace

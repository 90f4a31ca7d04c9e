// Where a label stands over its target, and its life between Init and Destroy.

#include "tests/battle/hud/HUDTestSupport.h"

#include "battle/hud/HUDBase.h"
#include "engine/render/Camera.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/RectTransform.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

/// Records its hooks as "OnAwake", "OnInit", "OnRelease", "ResetTarget(set)" or "ResetTarget(none)".
class RecordingHUD : public HUDBase
{
    ENGINE_COMPONENT(RecordingHUD)
public:
    void ResetTarget(Transform* pTargetTrans) override
    {
        // The base call comes first, so an entry in mCalls means that the target has already been
        // set or dropped.
        HUDBase::ResetTarget(pTargetTrans);
        mCalls.push_back(pTargetTrans != nullptr ? "ResetTarget(set)" : "ResetTarget(none)");
    }
    void OnAwake() override { mCalls.emplace_back("OnAwake"); }
    void OnInit() override
    {
        mCalls.emplace_back("OnInit");
        // Taken inside the hook, so a test can tell whether the label had been placed before
        // OnInit ran or was moved afterwards.
        mPositionAtInit = GetTransform().LocalPosition();
    }
    void OnRelease() override { mCalls.emplace_back("OnRelease"); }

    // One list for all hooks, so the order between them can be compared. Creating a label already
    // adds "OnAwake", which is why tests clear the list before the call they look at.
    std::vector<std::string> mCalls;
    Vector3 mPositionAtInit{-1.0f};
};

using Strings = std::vector<std::string>;

/// A label not yet placed anywhere stands here, so a test can tell whether it moved.
constexpr Vector3 kUnplaced{7.0f, 8.0f, 0.0f};

// Builds the smallest scene a label needs, piece by piece, so that a test can leave one piece out:
// the label, a root canvas, a camera and a target. Init receives the last three with a height,
// places the label and makes it active; RefreshHeight places it again with a new height; Destroy
// ends the use and hands the label to DelDestroy. The tests check this cycle, and the position
// against the projection worked out by hand.
class HUDBaseTest : public testing_support::HeadlessFixture
{
protected:
    /// A label object under pParent (a root when null), with a RectTransform unless pWithRect is false.
    RecordingHUD* NewLabel(Transform* pParent = nullptr, bool pWithRect = true)
    {
        GameObject* go = pParent != nullptr ? GameObject::Create("Label", *pParent) : NewObject("Label");
        if (pWithRect)
        {
            // Must come before the label component, which awakes while it is being added and looks
            // for the RectTransform then.
            go->AddComponent<RectTransform>();
        }
        auto* label = go->AddComponent<RecordingHUD>();
        go->GetTransform().SetLocalPosition(kUnplaced);
        return label;
    }
    /// A root canvas of pMode, with a RectTransform unless pWithRect is false.
    Canvas* NewCanvas(Canvas::RenderMode pMode, bool pWithRect = true)
    {
        GameObject* go = NewObject("UIRoot");
        if (pWithRect)
        {
            go->AddComponent<RectTransform>();
        }
        auto* canvas = go->AddComponent<Canvas>();
        // Set after the component exists, so a test that needs a camera for the canvas can still
        // assign it before Init reads either.
        canvas->mRenderMode = pMode;
        return canvas;
    }
    /// A perspective camera like the battle's: at (0, 0, -20), 60 degrees, tagged MainCamera.
    Camera* NewWorldCamera()
    {
        GameObject* go = NewObject("Main Camera");
        // The tag makes this the scene's main camera, although the tests also pass it to Init
        // explicitly.
        go->SetTag("MainCamera");
        go->GetTransform().SetPosition({0, 0, -20});
        return go->AddComponent<Camera>();
    }
    Transform& NewTarget(Vector3 pPosition)
    {
        GameObject* go = NewObject("Fort");
        go->GetTransform().SetPosition(pPosition);
        return go->GetTransform();
    }
};

TEST_F(HUDBaseTest, AwakeTakesTheRectTransformThenRunsOnAwake)
{
    RecordingHUD* label = NewLabel();
    EXPECT_EQ(label->mRectTrans.Get(), label->GetComponent<RectTransform>());
    EXPECT_EQ(label->mCalls, (Strings{"OnAwake"}));
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
    EXPECT_FALSE(label->mIsActive);
    EXPECT_FALSE(label->HasTarget());
}

TEST_F(HUDBaseTest, ALabelWithoutRectTransformLogsAndSkipsOnAwake)
{
    RecordingHUD* label = NewLabel(nullptr, false);
    EXPECT_EQ(Logs().Texts(LogLevel::Error), (Strings{"RectTransform is invalid."}));
    EXPECT_TRUE(label->mRectTrans.IsEmpty());
    // The hook is skipped when there is no RectTransform, so code in OnAwake may count on
    // mRectTrans being set.
    EXPECT_TRUE(label->mCalls.empty());
}

TEST_F(HUDBaseTest, InitWithoutTargetLogsAndLeavesTheLabelUnplacedAndInactive)
{
    RecordingHUD* label = NewLabel();
    Canvas* canvas = NewCanvas(Canvas::RenderMode::ScreenSpaceOverlay);
    Camera* camera = NewWorldCamera();
    // Drops the "OnAwake" from creation, so that the list being empty at the end means that Init
    // and Destroy ran no hook.
    label->mCalls.clear();
    int released = 0;
    label->DelDestroy = [&released](HUDBase&) { ++released; };

    // Canvas and camera are valid, so the missing target is the sole reason to refuse. The checks
    // below show that the refusal comes before anything is stored: canvas, camera and height keep
    // their initial values.
    label->Init(nullptr, canvas, camera, 2.0f);
    EXPECT_EQ(Logs().Texts(LogLevel::Error), (Strings{"Target is invalid."}));
    EXPECT_FALSE(label->mIsActive);
    EXPECT_FALSE(label->HasTarget());
    EXPECT_TRUE(label->mRootCanvas.IsEmpty());
    EXPECT_TRUE(label->mCamera.IsEmpty());
    EXPECT_FLOAT_EQ(label->mHOffset, 0.0f);
    EXPECT_EQ(label->GetTransform().LocalPosition(), kUnplaced);
    EXPECT_TRUE(label->mCalls.empty());

    // Never active, so there is nothing to release.
    label->Destroy();
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(label->mCalls.empty());
}

TEST_F(HUDBaseTest, InitKeepsItsValuesAndPlacesTheLabelBeforeOnInit)
{
    RecordingHUD* label = NewLabel();
    Canvas* canvas = NewCanvas(Canvas::RenderMode::ScreenSpaceOverlay);
    Camera* camera = NewWorldCamera();
    Transform& target = NewTarget({0, 0, 0});
    label->mCalls.clear();

    label->Init(&target, canvas, camera, 1.5f);
    EXPECT_TRUE(label->mIsActive);
    EXPECT_EQ(label->TargetTrans(), &target);
    EXPECT_EQ(label->mRootCanvas.Get(), canvas);
    EXPECT_EQ(label->mCamera.Get(), camera);
    EXPECT_FLOAT_EQ(label->mHOffset, 1.5f);
    // Init sets the target through the virtual ResetTarget, so a subclass hears of it before
    // OnInit.
    EXPECT_EQ(label->mCalls, (Strings{"ResetTarget(set)", "OnInit"}));
    // On the default 1080 x 1920 screen the canvas scale is 1: 1.5 units up at 20 units away.
    const float expectedY = static_cast<float>(1.5 * 960.0 / (20.0 * std::tan(std::acos(-1.0) / 6.0)));
    // 20 * tan(30 deg) is about 11.55 world units for half the view's height, which is 960 canvas
    // units, so one world unit is about 83.1. A height of 1.5 therefore puts the label at about
    // 124.7.
    EXPECT_NEAR(label->mPositionAtInit.x, 0.0f, 1e-3f);
    EXPECT_NEAR(label->mPositionAtInit.y, expectedY, 1e-2f);
    // Nothing moves the label between the hook and the end of Init.
    EXPECT_EQ(label->GetTransform().LocalPosition(), label->mPositionAtInit);
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

TEST_F(HUDBaseTest, DestroyDropsTheTargetRunsOnReleaseThenHandsTheLabelBackOnce)
{
    RecordingHUD* label = NewLabel();
    Transform& target = NewTarget({1, 2, 0});
    label->Init(&target, NewCanvas(Canvas::RenderMode::ScreenSpaceOverlay), NewWorldCamera(), 0.0f);
    label->mCalls.clear();
    std::vector<HUDBase*> handedBack;
    // Writes into the label's own list, so the hand-back and the hooks appear in a single order.
    label->DelDestroy = [&](HUDBase& pHUD)
    {
        label->mCalls.emplace_back("DelDestroy");
        // By the time of the hand-back the label has no target and is inactive, so the receiver
        // could start it again at once.
        EXPECT_FALSE(pHUD.HasTarget());
        EXPECT_FALSE(pHUD.mIsActive);
        handedBack.push_back(&pHUD);
    };

    label->Destroy();
    EXPECT_EQ(label->mCalls, (Strings{"ResetTarget(none)", "OnRelease", "DelDestroy"}));
    EXPECT_EQ(handedBack, (std::vector<HUDBase*>{label}));
    // The label is inactive now, so a second Destroy does nothing. Without that rule its owner
    // would get the same label back twice and could give it to two targets.
    label->Destroy();
    EXPECT_EQ(handedBack.size(), 1u);
    EXPECT_EQ(label->mCalls.size(), 3u);
    // Releasing is not engine destruction: the object stays for reuse.
    StepFrames(1);
    EXPECT_TRUE(label->GetGameObject().ActiveSelf());
}

TEST_F(HUDBaseTest, WithoutCameraOrAMappableCanvasTheLabelKeepsItsPosition)
{
    struct Case
    {
        const char* mName;
        bool mCamera;
        bool mCanvas;
        bool mCanvasRect;
    };
    // In the second row the canvas does not exist, so its last flag has no effect.
    const Case cases[] = {
        {"no camera", false, true, true},
        {"no canvas", true, false, false},
        {"canvas without RectTransform", true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        RecordingHUD* label = NewLabel();
        Canvas* canvas =
            c.mCanvas ? NewCanvas(Canvas::RenderMode::ScreenSpaceOverlay, c.mCanvasRect) : nullptr;
        Camera* camera = c.mCamera ? NewWorldCamera() : nullptr;
        Transform& target = NewTarget({3, 4, 0});
        label->Init(&target, canvas, camera, 1.0f);
        // Unlike a missing target, a missing camera or canvas does not stop Init: the label
        // becomes active, no error is logged and just the placing is left out.
        EXPECT_TRUE(label->mIsActive);
        EXPECT_EQ(label->GetTransform().LocalPosition(), kUnplaced);
        label->RefreshHeight(2.0f);
        // The height is kept even though the label could not be placed with it.
        EXPECT_FLOAT_EQ(label->mHOffset, 2.0f);
        EXPECT_EQ(label->GetTransform().LocalPosition(), kUnplaced);
    }
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

TEST_F(HUDBaseTest, AWorldSpaceCanvasIsMappedThroughItsOwnCamera)
{
    // The UI camera sees one canvas unit per pixel; the main camera sees the same plane in world units,
    // so a mapping through the wrong camera lands about 83 times too close to the centre.
    Camera* world = NewWorldCamera();
    GameObject* uiCameraObject = NewObject("UICamera");
    uiCameraObject->GetTransform().SetPosition({0, 0, -100});
    auto* uiCamera = uiCameraObject->AddComponent<Camera>();
    uiCamera->mOrthographic = true;
    // The orthographic size is half the height of the view, so 960 makes it 1920 units high, one
    // unit per pixel on the default screen.
    uiCamera->mOrthographicSize = 960.0f;
    Canvas* canvas = NewCanvas(Canvas::RenderMode::WorldSpace);
    canvas->mWorldCamera = Handle<Camera>(uiCamera);
    canvas->GetComponent<RectTransform>()->mSizeDelta = {1080, 1920};
    // The label is a child of the canvas because its local position is measured in the canvas's
    // units.
    RecordingHUD* label = NewLabel(&canvas->GetTransform());
    Transform& target = NewTarget({2, 3, 0});

    // Two cameras take part: the one passed in turns the target into a screen point, and the
    // canvas's own camera turns that point into a place on the canvas. With about 83.1 units per
    // world unit, the target at (2, 3) lands near (166.3, 249.4).
    label->Init(&target, canvas, world, 0.0f);
    const double pixelsPerUnit = 960.0 / (20.0 * std::tan(std::acos(-1.0) / 6.0));
    EXPECT_NEAR(label->GetTransform().LocalPosition().x, 2.0 * pixelsPerUnit, 1e-2);
    EXPECT_NEAR(label->GetTransform().LocalPosition().y, 3.0 * pixelsPerUnit, 1e-2);
    EXPECT_FLOAT_EQ(label->GetTransform().LocalPosition().z, 0.0f);
}

// The shipped battle setup: a perspective main camera and a screen-space UI canvas.
using HUDPlacementTest = hud_testing::ShippedBattleTest;

TEST_F(HUDPlacementTest, TheEdgesOfTheViewLandOnTheEdgesOfTheCanvas)
{
    // At the fort plane (d units in front of the untilted camera) the view is 2 d tan(fov / 2) high and
    // 9/16 of that wide; on the reference screen the canvas is 1080 x 1920 units around its centre.
    const double distance = -Camera::Main()->GetTransform().Position().z;
    const double halfFov = Camera::Main()->mFieldOfView * 0.5 * std::acos(-1.0) / 180.0;
    const float top = static_cast<float>(distance * std::tan(halfFov));
    const float right = top * 1080.0f / 1920.0f;
    // The fort sits as far below the board as the template lifts its label, so the label's point is on it.
    Transform& corner = NewFort({right, 0.0f, Lift()});
    HUDFort* label = mPanel->ShowHUDFort(corner, top);
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->GetTransform().LocalPosition().x, 540.0f, 1e-2f);
    EXPECT_NEAR(label->GetTransform().LocalPosition().y, 960.0f, 1e-2f);

    // Drawn where it is placed: the label's rect on screen is centred on the fort's screen point.
    const Vector3 cornerOnScreen =
        Camera::Main()->WorldToScreenPoint(corner.Position() + Vector3(0, top, -Lift()));
    const Rect box = label->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(box.Center().x, cornerOnScreen.x, 0.5f);
    EXPECT_NEAR(box.Center().y, cornerOnScreen.y, 0.5f);

    Transform& centre = NewFort({0.0f, 0.0f, 0.0f});
    HUDFort* middle = mPanel->ShowHUDFort(centre, 0.0f);
    ASSERT_NE(middle, nullptr);
    EXPECT_NEAR(middle->GetTransform().LocalPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(middle->GetTransform().LocalPosition().y, 0.0f, 1e-3f);
}

TEST_F(HUDPlacementTest, RefreshMapsWorldPointsToTheCanvasOnScreensOfEveryShape)
{
    struct Case
    {
        Vector2 mScreen;
        Vector3 mFort;
        float mHOffset;
    };
    // The ratios of width to height are 0.5625, 0.45 and 0.75, so the canvas scale is tested on
    // both sides of the reference. The fort at z = 3 makes sure that its own depth is used, not
    // that of the fort plane.
    const Case cases[] = {
        {{1080, 1920}, {-3.0f, 2.0f, 0.0f}, 0.0f},
        {{1080, 1920}, {4.0f, -6.0f, 0.0f}, 1.25f},
        {{720, 1600}, {2.5f, 5.0f, 0.0f}, 0.5f},    // narrower than the reference
        {{1536, 2048}, {-5.0f, -1.0f, 3.0f}, 2.0f}, // wider, and a fort further back
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mScreen.x << "x" << c.mScreen.y);
        // Set before the label is shown, because that is when it is placed; a later change of size
        // would not move it by itself.
        GetEngine().SetScreenSize(c.mScreen);
        Transform& fort = NewFort(c.mFort);
        HUDFort* label = mPanel->ShowHUDFort(fort, c.mHOffset);
        ASSERT_NE(label, nullptr);
        const Vector2 expected = Expected(fort, c.mHOffset);
        const Vector3 placed = label->GetTransform().LocalPosition();
        EXPECT_NEAR(placed.x, expected.x, 1e-2f);
        EXPECT_NEAR(placed.y, expected.y, 1e-2f);
        // The label stays flat on the canvas whatever the depth of its fort.
        EXPECT_FLOAT_EQ(placed.z, 0.0f);
    }
}

TEST_F(HUDPlacementTest, ATargetAboveTheScreenPutsTheLabelAboveTheCanvas)
{
    // Well over the top edge of the view at the fort plane.
    const double distance = -Camera::Main()->GetTransform().Position().z;
    // Twice the half height of the view, so the label should land twice as far from the centre as
    // the top edge of the canvas.
    Transform& fort =
        NewFort({0.0f, static_cast<float>(2.0 * distance * std::tan(std::acos(-1.0) / 6.0)), 0.0f});
    HUDFort* label = mPanel->ShowHUDFort(fort, 0.0f);
    ASSERT_NE(label, nullptr);
    const float y = label->GetTransform().LocalPosition().y;
    // The position is not clamped to the canvas: a label goes out of sight along with its target.
    EXPECT_GT(y, mCanvas->CanvasSize().y * 0.5f);
    EXPECT_NEAR(y, Expected(fort, 0.0f).y, 1e-2f);
}

TEST_F(HUDPlacementTest, LabelsMoveOnlyWhenRefreshedAndRefreshHeightRaisesThem)
{
    Transform& fort = NewFort({1.0f, 1.0f, 0.0f});
    HUDFort* label = mPanel->ShowHUDFort(fort, 0.0f);
    ASSERT_NE(label, nullptr);
    const Vector3 first = label->GetTransform().LocalPosition();

    fort.SetPosition({-2.0f, 3.0f, 0.0f});
    StepFrames(3);
    // Frames alone do not make the label follow its target. Whoever moves a fort has to refresh
    // its label.
    EXPECT_EQ(label->GetTransform().LocalPosition(), first);

    label->RefreshHeight(1.5f);
    EXPECT_FLOAT_EQ(label->mHOffset, 1.5f);
    // Worked out from where the fort stands now, so RefreshHeight must read the target's position
    // again and not just shift the old place upwards.
    const Vector2 expected = Expected(fort, 1.5f);
    EXPECT_NEAR(label->GetTransform().LocalPosition().x, expected.x, 1e-2f);
    EXPECT_NEAR(label->GetTransform().LocalPosition().y, expected.y, 1e-2f);
}

} // namespace

/*
 * Checks the arithmetic that turns anchors, offsets, pivot and scale into rectangles, and the
 * conversion of points between the screen and a rect. Tests build a canvas with child rects on a
 * 1080x1920 screen, which equals the reference resolution, so one canvas unit is one pixel until a
 * test changes the screen size. Rects are read straight after the fields are set, without stepping
 * a frame, so the layout must be computed on demand. The origin is the bottom-left corner with y
 * pointing up. Later tests cover canvas scaling and world-space canvases, where points go through
 * a camera.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/render/Camera.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/RectTransformUtility.h"
#include "engine/uikit/UiKitRegistration.h"

#include <cmath>
#include <string>

using namespace engine;

namespace
{

// Layout values in the order the tables list them: anchor min, anchor max, position, size delta,
// pivot. The defaults describe a 100x100 rect centred in its parent.
struct RectLayout
{
    Vector2 mAnchorMin{0.5f};
    Vector2 mAnchorMax{0.5f};
    Vector2 mAnchoredPosition{0.0f};
    Vector2 mSizeDelta{100.0f};
    Vector2 mPivot{0.5f};
};

RectTransform* AddRect(GameObject& pObject, const RectLayout& pLayout)
{
    auto* rect = pObject.AddComponent<RectTransform>();
    rect->mAnchorMin = pLayout.mAnchorMin;
    rect->mAnchorMax = pLayout.mAnchorMax;
    rect->mAnchoredPosition = pLayout.mAnchoredPosition;
    rect->mSizeDelta = pLayout.mSizeDelta;
    rect->mPivot = pLayout.mPivot;
    return rect;
}

// The tolerance of 0.001 absorbs float rounding in the scale and pivot arithmetic. The trace text
// names the failing table row, which the line number inside this helper cannot do.
void ExpectRect(const Rect& pActual, const Rect& pExpected, const std::string& pWhat)
{
    SCOPED_TRACE(pWhat);
    EXPECT_NEAR(pActual.mX, pExpected.mX, 1e-3f);
    EXPECT_NEAR(pActual.mY, pExpected.mY, 1e-3f);
    EXPECT_NEAR(pActual.mWidth, pExpected.mWidth, 1e-3f);
    EXPECT_NEAR(pActual.mHeight, pExpected.mHeight, 1e-3f);
}

class UiLayoutTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterUiKitComponents();
        GetEngine().SetScreenSize({1080, 1920});
    }

    /// A screen-space canvas root (reference 1080x1920) with a RectTransform.
    GameObject* MakeCanvas(std::string pName = "Canvas")
    {
        GameObject* go = NewObject(std::move(pName));
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>();
        return go;
    }
    GameObject* Child(GameObject& pParent, const RectLayout& pLayout, std::string pName = "Child")
    {
        GameObject* go = GameObject::Create(std::move(pName), pParent.GetTransform());
        AddRect(*go, pLayout);
        return go;
    }
};

// The expected size is the anchor span times the parent size plus the size delta. The lower-left
// corner is the anchor corner plus position minus size delta times pivot. For the margin row the
// width is 1080 - 40 = 1040 and x is 0 - 10 + 40 * 0.5 = 10; the height is 1920 - 60 = 1860 and y
// is -10 + 60 * 0.5 = 20.
TEST_F(UiLayoutTest, AnchorsOffsetsAndPivotGiveExactScreenRects)
{
    struct Case
    {
        const char* mName;
        Vector2 mScreen;
        RectLayout mLayout;
        Rect mExpected;
    };
    const Case cases[] = {
        {"stretch fills the canvas",
         {1080, 1920},
         {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}},
         {0, 0, 1080, 1920}},
        {"stretch with a margin",
         {1080, 1920},
         {{0, 0}, {1, 1}, {-10, -10}, {-40, -60}, {0.5f, 0.5f}},
         {10, 20, 1040, 1860}},
        {"centre anchor, centre pivot",
         {1080, 1920},
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0.5f, 0.5f}},
         {490, 910, 100, 100}},
        {"bottom-left corner, pivot 0",
         {1080, 1920},
         {{0, 0}, {0, 0}, {50, 60}, {200, 100}, {0, 0}},
         {50, 60, 200, 100}},
        {"top-right corner, pivot 1",
         {1080, 1920},
         {{1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1, 1}},
         {870, 1810, 200, 100}},
        {"centre anchor, pivot right-bottom",
         {1080, 1920},
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1, 0}},
         {340, 960, 200, 100}},
        {"horizontal stretch",
         {1080, 1920},
         {{0, 0.5f}, {1, 0.5f}, {0, 0}, {-100, 50}, {0.5f, 0.5f}},
         {50, 935, 980, 50}},
        {"top stretch bar, pivot top",
         {1080, 1920},
         {{0, 1}, {1, 1}, {0, -20}, {0, 150}, {0.5f, 1}},
         {0, 1750, 1080, 150}},
        // Half the reference size: canvas units are half a pixel.
        {"stretch on a small screen",
         {540, 960},
         {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}},
         {0, 0, 540, 960}},
        {"corner on a small screen",
         {540, 960},
         {{0, 0}, {0, 0}, {50, 60}, {200, 100}, {0, 0}},
         {25, 30, 100, 50}},
    };
    for (const Case& c : cases)
    {
        // The screen size is set before the rect is read, because the canvas scale follows from
        // it. At 540x960 the scale is 0.5, so a position of (50, 60) lands on pixel (25, 30).
        GetEngine().SetScreenSize(c.mScreen);
        GameObject* canvas = MakeCanvas();
        GameObject* child = Child(*canvas, c.mLayout);
        ExpectRect(child->GetComponent<RectTransform>()->ScreenRect(), c.mExpected, c.mName);
        // Destroying the canvas at once takes its child along, so no row leaves objects behind for
        // the next one.
        Object::DestroyImmediate(canvas);
    }
}

TEST_F(UiLayoutTest, GetRectIsRelativeToThePivotAndSizedFromTheParent)
{
    GameObject* canvas = MakeCanvas();
    const RectTransform* fixed =
        Child(*canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {30, 40}, {200, 100}, {0.25f, 0.75f}})
            ->GetComponent<RectTransform>();
    // The origin of this rect is the pivot, so the position (30, 40) has no effect: x is -200 *
    // 0.25 = -50 and y is -100 * 0.75 = -75.
    ExpectRect(fixed->GetRect(), {-50, -75, 200, 100}, "fixed size");
    const RectTransform* stretched = Child(*canvas, {{0.0f, 0.25f}, {0.5f, 0.75f}, {0, 0}, {20, -60}, {0, 1}})
                                         ->GetComponent<RectTransform>();
    EXPECT_EQ(stretched->ParentSize(), Vector2(1080, 1920));
    // The anchors span half the parent each way: the width is 540 + 20 = 560 and the height 960 -
    // 60 = 900. The pivot is at the top left, so the rect reaches down from 0 to -900.
    ExpectRect(stretched->GetRect(), {0, -900, 560, 900}, "stretched");
}

// An offset is the distance from a rect corner to its anchor corner. Moving one corner while the
// other stays must change both size delta and position, since the pivot lies between them. In the
// second row the offsets start at (-15, -47) and (85, 13); after both setters the size delta is
// (120, 100) and the position (-56, 80).
TEST_F(UiLayoutTest, OffsetSettersKeepTheOtherCorner)
{
    GameObject* canvas = MakeCanvas();
    struct Case
    {
        RectLayout mLayout;
        Vector2 mNewMin;
        Vector2 mNewMax;
    };
    const Case cases[] = {
        {{{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}, {10, 20}, {-30, -40}},
        {{{0.5f, 0.5f}, {0.5f, 0.5f}, {5, 7}, {100, 60}, {0.2f, 0.9f}}, {-80, -10}, {40, 90}},
        {{{0, 1}, {0, 1}, {0, 0}, {300, 300}, {0, 1}}, {0, -300}, {50, 0}},
    };
    for (const Case& c : cases)
    {
        RectTransform* rect = Child(*canvas, c.mLayout)->GetComponent<RectTransform>();
        EXPECT_EQ(rect->OffsetMin(), c.mLayout.mAnchoredPosition - c.mLayout.mSizeDelta * c.mLayout.mPivot);
        // The upper corner is saved before the first setter runs, because it can no longer be
        // worked out from the row once size and position have changed.
        const Vector2 oldMax = rect->OffsetMax();
        rect->SetOffsetMin(c.mNewMin);
        EXPECT_NEAR(glm::length(rect->OffsetMin() - c.mNewMin), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(rect->OffsetMax() - oldMax), 0.0f, 1e-4f);
        rect->SetOffsetMax(c.mNewMax);
        EXPECT_NEAR(glm::length(rect->OffsetMax() - c.mNewMax), 0.0f, 1e-4f);
        // The second setter must also leave the lower corner where the first one put it.
        EXPECT_NEAR(glm::length(rect->OffsetMin() - c.mNewMin), 0.0f, 1e-4f);
        EXPECT_EQ(rect->mPivot, c.mLayout.mPivot);
    }
}

TEST_F(UiLayoutTest, NestedRectsFollowTheirParentAndItsScaleAboutThePivot)
{
    GameObject* canvas = MakeCanvas();
    GameObject* panel =
        Child(*canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}, {0.5f, 0.5f}}, "Panel");
    GameObject* fill = Child(*panel, {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}, "Fill");
    GameObject* corner = Child(*panel, {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {0, 0}}, "Corner");
    // The panel is 200 wide and centred at (540, 960), so its lower-left corner is at (440, 860),
    // and both children start there.
    ExpectRect(fill->GetComponent<RectTransform>()->ScreenRect(), {440, 860, 200, 200}, "unscaled fill");
    ExpectRect(corner->GetComponent<RectTransform>()->ScreenRect(), {440, 860, 50, 50}, "unscaled corner");

    // The panel doubles about its centre pivot: the half width grows from 100 to 200, which moves
    // the left edge from 440 to 340. The children inherit the factor, so the 50-unit corner
    // becomes 100 pixels wide.
    panel->GetTransform().SetLocalScale({2, 2, 1});
    ExpectRect(panel->GetComponent<RectTransform>()->ScreenRect(), {340, 760, 400, 400}, "scaled panel");
    ExpectRect(fill->GetComponent<RectTransform>()->ScreenRect(), {340, 760, 400, 400},
               "fill in scaled panel");
    ExpectRect(corner->GetComponent<RectTransform>()->ScreenRect(), {340, 760, 100, 100},
               "corner in scaled panel");

    // Scaling about a corner pivot keeps that corner in place; rotation does not change the layout.
    corner->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    corner->GetTransform().SetLocalEulerAngles({0, 0, 45});
    // The scales multiply: 50 * 2 * 0.5 = 50. The pivot is the lower-left corner, so (340, 760)
    // stays fixed.
    ExpectRect(corner->GetComponent<RectTransform>()->ScreenRect(), {340, 760, 50, 50}, "scaled corner");
}

TEST_F(UiLayoutTest, RectWithoutCanvasOrParentRectUsesTheScreen)
{
    GameObject* loose = NewObject("Loose");
    RectTransform* rect = AddRect(*loose, {{0, 0}, {1, 0}, {0, 10}, {-20, 40}, {0.5f, 0}});
    // The full screen width less 20 gives 1060. With the pivot halfway across, that leaves 10
    // pixels on each side.
    ExpectRect(rect->ScreenRect(), {10, 10, 1060, 40}, "root");

    // A parent without a RectTransform or a canvas also leaves the screen as the parent rect.
    GameObject* holder = NewObject("Holder");
    GameObject* inner = GameObject::Create("Inner", holder->GetTransform());
    ExpectRect(AddRect(*inner, {{1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1}})->ScreenRect(),
               {980, 1820, 100, 100}, "under a plain object");
}

TEST_F(UiLayoutTest, CanvasWithoutRectTransformStillLaysOutItsChildren)
{
    GetEngine().SetScreenSize({540, 960});
    GameObject* canvas = NewObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* child = Child(*canvas, {{1, 0}, {1, 0}, {0, 0}, {200, 100}, {1, 0}});
    // The parent size comes from the canvas itself here, and its 0.5 scale still applies: 200x100
    // units become 100x50 pixels, which puts the left edge at 540 - 100 = 440.
    ExpectRect(child->GetComponent<RectTransform>()->ScreenRect(), {440, 0, 100, 50}, "bottom-right");
}

// The match value blends the logarithms of the width and height ratios, from 0 for width to 1 for
// height. At 2160x1920 the ratios are 2 and 1, so a match of 0.5 gives 2^0.5, about 1.414, where a
// plain average would give 1.5.
TEST_F(UiLayoutTest, ScaleFactorBlendsWidthAndHeightLogarithmically)
{
    struct Case
    {
        Vector2 mScreen;
        float mMatch;
        float mExpected;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{2160, 3840}, 0.0f, 2.0f},
        {{2160, 1920}, 0.0f, 2.0f},
        {{2160, 1920}, 1.0f, 1.0f},
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
        {{1080, 2400}, 0.5f, std::sqrt(1.25f)},
        {{1080, 2400}, 1.0f, 1.25f},
    };
    GameObject* go = MakeCanvas();
    Canvas* canvas = go->GetComponent<Canvas>();
    EXPECT_EQ(canvas->mReferenceResolution, Vector2(1080, 1920));
    EXPECT_FLOAT_EQ(canvas->mMatchWidthOrHeight, 0.5f);
    for (const Case& c : cases)
    {
        GetEngine().SetScreenSize(c.mScreen);
        canvas->mMatchWidthOrHeight = c.mMatch;
        EXPECT_NEAR(canvas->ScaleFactor(), c.mExpected, 1e-5f)
            << c.mScreen.x << "x" << c.mScreen.y << " " << c.mMatch;
        const Vector2 size = canvas->CanvasSize();
        // Canvas size and scale factor must agree: multiplied together they give back the screen
        // size, whatever the match value is.
        EXPECT_NEAR(size.x * canvas->ScaleFactor(), c.mScreen.x, 1e-2f);
        EXPECT_NEAR(size.y * canvas->ScaleFactor(), c.mScreen.y, 1e-2f);
        // The canvas itself always covers the whole screen.
        ExpectRect(go->GetComponent<RectTransform>()->ScreenRect(), {0, 0, c.mScreen.x, c.mScreen.y},
                   "canvas");
    }
    // Camera mode lays out like overlay; world space has no screen scaling.
    GetEngine().SetScreenSize({540, 960});
    canvas->mMatchWidthOrHeight = 0.5f;
    canvas->mRenderMode = Canvas::RenderMode::ScreenSpaceCamera;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    canvas->mRenderMode = Canvas::RenderMode::WorldSpace;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
}

TEST_F(UiLayoutTest, ScreenPointToLocalPointIsRelativeToThePivotInCanvasUnits)
{
    GetEngine().SetScreenSize({540, 960});
    GameObject* canvas = MakeCanvas();
    const RectTransform* rect = Child(*canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100}, {0, 0}})
                                    ->GetComponent<RectTransform>();
    // The pivot sits at canvas (640, 960), i.e. screen (320, 480).
    struct Case
    {
        Vector2 mScreen;
        Vector2 mLocal;
    };
    // Distances from the pivot are divided by the 0.5 scale: (345 - 320) / 0.5 = 50, and (430 -
    // 480) / 0.5 = -100. Points outside the rect still convert, as the negative values show.
    const Case cases[] = {{{320, 480}, {0, 0}}, {{345, 480}, {50, 0}}, {{300, 430}, {-40, -100}}};
    for (const Case& c : cases)
    {
        // The starting value matches none of the expected results, so a call that returned true
        // without writing the point would fail.
        Vector2 local(-1.0f);
        ASSERT_TRUE(
            RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, c.mScreen, nullptr, local));
        EXPECT_NEAR(local.x, c.mLocal.x, 1e-4f);
        EXPECT_NEAR(local.y, c.mLocal.y, 1e-4f);
        // Converting back must return the original pixel, which ties the two directions together.
        const Vector2 back = rect->LocalToScreenPoint(local);
        EXPECT_NEAR(back.x, c.mScreen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.mScreen.y, 1e-3f);
    }
}

TEST_F(UiLayoutTest, WorldSpaceCanvasPointsGoThroughTheCamera)
{
    GameObject* camObject = NewObject("Camera");
    camObject->GetTransform().SetPosition({0, 0, -10});
    camObject->SetTag("MainCamera");
    Camera* camera = camObject->AddComponent<Camera>();

    GameObject* label = NewObject("Label");
    label->GetTransform().SetPosition({1, 1, 0});
    label->GetTransform().SetLocalScale(Vector3(0.01f));
    RectTransform* rect = AddRect(*label, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 80}, {0.5f, 0.5f}});
    label->AddComponent<Canvas>()->mRenderMode = Canvas::RenderMode::WorldSpace;
    // In world space the canvas size comes from its own rect and not from the screen.
    EXPECT_EQ(label->GetComponent<Canvas>()->CanvasSize(), Vector2(300, 80));
    ExpectRect(rect->ScreenRect(), {-150, -40, 300, 80}, "world canvas rect in its own plane");

    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, {2, 3, 0});
    const Vector3 expected = camera->WorldToScreenPoint({2, 3, 0});
    EXPECT_EQ(screen, Vector2(expected.x, expected.y));
    // Without a camera the world x and y are taken as screen coordinates and z is dropped.
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, {2, 3, 4}), Vector2(2, 3));

    Vector2 local(0.0f);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera, local));
    // The point (2, 3) is (1, 2) away from the label at (1, 1). Dividing by the 0.01 scale gives
    // (100, 200), which lies outside the 300x80 rect and is still a valid answer.
    EXPECT_NEAR(local.x, 100.0f, 1e-2f);
    EXPECT_NEAR(local.y, 200.0f, 1e-2f);
    // Without a camera the main camera is used; with none at all there is no answer.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, nullptr, local));
    EXPECT_NEAR(local.x, 100.0f, 1e-2f);
    // Changing the tag removes the fallback while the camera object itself still exists, so the
    // lookup must go by tag.
    camObject->SetTag("Untagged");
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, nullptr, local));
}

} // namespace

// The renderer's scene walk, headless: which cameras draw, what they see, and the UI they show.

#include "tests/testing/BoxFontService.h"
#include "tests/testing/HeadlessFixture.h"

#include "engine/draw/RenderListBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/ModelImage.h"
#include "engine/uikit/Outline.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/SpriteLibrary.h"
#include "engine/uikit/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace
{

// The tests share one pattern: build a scene with the helpers below, step the engine with
// StepFrames, then call Build and inspect the RenderList it returns. Gtest makes a new fixture
// object for each test, so objects and builder state do not carry over through its members.
class RenderListTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so the base has to be called by hand, and first,
        // before the engine's component types are registered.
        HeadlessFixture::SetUp();
        RegisterEngineComponents();
    }

    // Places the camera 10 units back along -Z, facing the origin where most test boxes stand.
    // pDepth sets the drawing order among cameras and has nothing to do with that distance.
    Camera* NewCamera(const std::string& pName, float pDepth)
    {
        GameObject* go = NewObject(pName);
        auto* camera = go->AddComponent<Camera>();
        camera->mDepth = pDepth;
        go->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        return camera;
    }

    /// A box of the given colour at pPosition.
    GameObject* NewBox(const std::string& pName, Vector3 pPosition, Color pColor)
    {
        GameObject* go = NewObject(pName);
        go->GetTransform().SetPosition(pPosition);
        // The mesh fields keep their defaults, so boxes from this helper have equal fields and
        // hold one shared mesh. UnitsOfOneTemplateShareOneMesh relies on that.
        go->AddComponent<PrimitiveMesh>();
        go->AddComponent<MeshRenderer>()->mColor = pColor;
        return go;
    }

    /// A screen-space overlay canvas with sorting order pOrder.
    Canvas* NewCanvas(const std::string& pName, int pOrder)
    {
        GameObject* go = NewObject(pName);
        go->AddComponent<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        // The render mode keeps its default here. Tests that want a camera canvas or a world
        // canvas set mRenderMode on the returned pointer before stepping a frame.
        canvas->mSortingOrder = pOrder;
        return canvas;
    }

    /// An image under pParent: pSize canvas units, centred.
    Image* NewImage(GameObject& pParent, const std::string& pName, Vector2 pSize, Color pColor)
    {
        // The object becomes a child of pParent, so the order of calls is the sibling order, and
        // later siblings are drawn over earlier ones. No sprite is set, which leaves the image a
        // plain coloured quad with a null texture.
        GameObject* go = GameObject::Create(pName, pParent.GetTransform());
        auto* rect = go->AddComponent<RectTransform>();
        rect->mSizeDelta = pSize;
        auto* image = go->AddComponent<Image>();
        image->mColor = pColor;
        return image;
    }

    // Fills a fresh list from the engine's present state without stepping a frame. Tests can
    // therefore change a field and build again to see its effect, or hold two lists side by side
    // and compare them.
    RenderList Build()
    {
        RenderList list;
        mBuilder.Build(GetEngine(), list);
        return list;
    }

    // One builder serves all the builds of a test, so consecutive lists also show what stays the
    // same from one build to the next.
    RenderListBuilder mBuilder;
};

/// The corners of the area that a layer's vertices cover.
Rect Bounds(const UiLayer& pLayer)
{
    // The limits start inverted so that the first vertex replaces both. Corners (1, 2) and (4, 6)
    // give {1, 2, 3, 4}. A layer without vertices would come out with a width of -2e9, so callers
    // pass layers that should hold something.
    Vector2 lo(1e9f);
    Vector2 hi(-1e9f);
    for (const UiVertex& v : pLayer.mVertices)
    {
        // Vector2 drops z, so a world-space layer is measured in its x and y alone.
        lo = glm::min(lo, Vector2(v.mPosition));
        hi = glm::max(hi, Vector2(v.mPosition));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The cameras are created with the deepest value first, so a list in creation order would fail.
// The canvas camera at 0 and the inactive one at 1 both lie between -1 and 5, and either of them
// would show up as a third pass.
TEST_F(RenderListTest, CamerasDrawInDepthOrderAndCanvasCamerasOnlyTheirCanvas)
{
    Camera* late = NewCamera("Late", 5.0f);
    late->mBackgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
    Camera* early = NewCamera("Early", -1.0f);
    early->mBackgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    Camera* ui = NewCamera("UiCamera", 0.0f);
    Canvas* canvas = NewCanvas("Canvas", 0);
    canvas->mRenderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->mWorldCamera = Handle<Camera>(ui);
    NewCamera("Off", 1.0f)->GetGameObject().SetActive(false);
    StepFrames(1);

    const RenderList list = Build();
    ASSERT_EQ(list.mCameras.size(), 2u);
    // A pass is recognised by its clear colour, which is why the two cameras got different
    // backgrounds.
    EXPECT_EQ(list.mCameras[0].mClearColor, early->mBackgroundColor);
    EXPECT_EQ(list.mCameras[1].mClearColor, late->mBackgroundColor);
    EXPECT_EQ(list.mScreenSize, GetEngine().ScreenSize());
}

// Four boxes, of which three have one reason each to be left out: an inactive object, a disabled
// renderer, and a layer outside the camera's mask.
TEST_F(RenderListTest, OnlyEnabledRenderersOnActiveObjectsInTheCullingMaskAreDrawn)
{
    Camera* camera = NewCamera("Main", 0.0f);
    NewBox("Shown", {1.0f, 2.0f, 3.0f}, {0.2f, 0.4f, 0.6f, 1.0f});
    NewBox("Inactive", {0.0f, 0.0f, 0.0f}, Color::White())->SetActive(false);
    NewBox("Disabled", {0.0f, 0.0f, 0.0f}, Color::White())->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject* hidden = NewBox("OtherLayer", {0.0f, 0.0f, 0.0f}, Color::White());
    hidden->SetLayer(9);
    // Clears bit 9 and leaves the other bits set, so only layer 9 is hidden from this camera.
    camera->mCullingMask = ~(1 << 9);
    StepFrames(1);

    RenderList list = Build();
    ASSERT_EQ(list.mCameras.size(), 1u);
    ASSERT_EQ(list.mCameras[0].mMeshes.size(), 1u);
    const MeshDraw& draw = list.mCameras[0].mMeshes[0];
    EXPECT_EQ(draw.mColor, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    // Glm matrices are stored by column, so column 3 of the model matrix holds the translation.
    EXPECT_EQ(Vector3(draw.mModel[3]), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(draw.mLit);
    EXPECT_GT(draw.mMesh->TriangleCount(), 0u);

    // With all bits set the box on layer 9 comes back, making two. The inactive and the disabled
    // box stay out, as the mask has no say over them. No frame is stepped in between: Build reads
    // the mask afresh.
    camera->mCullingMask = -1;
    list = Build();
    EXPECT_EQ(list.mCameras[0].mMeshes.size(), 2u);
}

// Checks mesh, mask and colour in both passes. A draw that was moved into the first pass instead
// of copied would leave the second with empty pointers.
TEST_F(RenderListTest, EveryCameraThatSeesAMeshGetsTheWholeDraw)
{
    NewCamera("First", 0.0f);
    NewCamera("Second", 1.0f);
    GameObject* box = NewBox("Shared", {1.0f, 0.0f, 0.0f}, {0.1f, 0.2f, 0.3f, 1.0f});
    auto mask = std::make_shared<Texture2D>(4, 4);
    box->AddComponent<Material>()->SetTexture("_MaskTex", mask);
    StepFrames(1);

    const RenderList list = Build();
    ASSERT_EQ(list.mCameras.size(), 2u);
    for (const CameraPass& pass : list.mCameras)
    {
        ASSERT_EQ(pass.mMeshes.size(), 1u);
        EXPECT_NE(pass.mMeshes[0].mMesh, nullptr);
        EXPECT_EQ(pass.mMeshes[0].mMask, mask);
        EXPECT_EQ(pass.mMeshes[0].mColor, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    }
    // The copies still refer to one mesh object, so a second camera does not duplicate the
    // geometry.
    EXPECT_EQ(list.mCameras[0].mMeshes[0].mMesh, list.mCameras[1].mMeshes[0].mMesh);
}

TEST_F(RenderListTest, UnitsOfOneTemplateShareOneMesh)
{
    NewCamera("Main", 0.0f);
    for (int i = 0; i < 20; ++i)
    {
        NewBox("Unit" + std::to_string(i), {static_cast<float>(i), 0.0f, 0.0f}, Color::White());
    }
    StepFrames(1);
    const RenderList list = Build();
    ASSERT_EQ(list.mCameras[0].mMeshes.size(), 20u);
    for (const MeshDraw& draw : list.mCameras[0].mMeshes)
    {
        // Comparing each draw with the first is enough to show that all 20 hold the same pointer.
        EXPECT_EQ(draw.mMesh, list.mCameras[0].mMeshes[0].mMesh);
    }
}

// Only the mask is set on the material, so the null main texture shows that the two slots are not
// mixed up.
TEST_F(RenderListTest, MaterialTexturesTravelWithTheDraw)
{
    NewCamera("Main", 0.0f);
    GameObject* box = NewBox("Masked", {0.0f, 0.0f, 0.0f}, Color::White());
    auto mask = std::make_shared<Texture2D>(8, 8);
    box->AddComponent<Material>()->SetTexture("_MaskTex", mask);
    StepFrames(1);
    const RenderList list = Build();
    ASSERT_EQ(list.mCameras[0].mMeshes.size(), 1u);
    EXPECT_EQ(list.mCameras[0].mMeshes[0].mMask, mask);
    EXPECT_EQ(list.mCameras[0].mMeshes[0].mTexture, nullptr);
}

// The canvas with the higher order is created first, so creation order would give the wrong
// result. The lower order must come first in the list because what is drawn later covers it.
TEST_F(RenderListTest, CanvasesComeInSortingOrder)
{
    NewCamera("Main", 0.0f);
    const Color front{1.0f, 0.0f, 0.0f, 1.0f};
    const Color back{0.0f, 0.0f, 1.0f, 1.0f};
    Canvas* high = NewCanvas("High", 5);
    NewImage(high->GetGameObject(), "Front", {100.0f, 100.0f}, front);
    Canvas* low = NewCanvas("Low", -1);
    NewImage(low->GetGameObject(), "Back", {100.0f, 100.0f}, back);
    StepFrames(1);

    const RenderList list = Build();
    ASSERT_FALSE(list.mOverlay.empty());
    std::vector<Color> order;
    for (const OverlaySegment& segment : list.mOverlay)
    {
        for (const UiVertex& v : segment.mUi.mVertices)
        {
            // Records a colour only when it differs from the one before, so the vertices of one
            // image collapse to a single entry. Two entries at the end mean that the images are
            // not interleaved, however the canvases are divided into segments.
            if (order.empty() || !(order.back() == v.mColor))
            {
                order.push_back(v.mColor);
            }
        }
    }
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], back);
    EXPECT_EQ(order[1], front);
}

// Builds a panel at 0.5 with two branches: an inner group at 0.5 holding a shown and an inactive
// image, and a branch whose own group is disabled.
TEST_F(RenderListTest, CanvasGroupAlphasMultiplyDownTheTreeAndInactiveBranchesAreSkipped)
{
    Canvas* canvas = NewCanvas("Canvas", 0);
    GameObject* panel = GameObject::Create("Panel", canvas->GetTransform());
    panel->AddComponent<RectTransform>();
    panel->AddComponent<CanvasGroup>()->mAlpha = 0.5f;
    GameObject* inner = GameObject::Create("Inner", panel->GetTransform());
    inner->AddComponent<RectTransform>();
    inner->AddComponent<CanvasGroup>()->mAlpha = 0.5f;
    NewImage(*inner, "Shown", {50.0f, 50.0f}, {1.0f, 1.0f, 1.0f, 0.8f});
    NewImage(*inner, "Hidden", {50.0f, 50.0f}, {1.0f, 0.0f, 0.0f, 1.0f})->GetGameObject().SetActive(false);
    auto* off = GameObject::Create("Off", panel->GetTransform());
    off->AddComponent<RectTransform>();
    off->AddComponent<CanvasGroup>()->SetEnabled(false);
    NewImage(*off, "Full", {50.0f, 50.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    StepFrames(1);

    const RenderList list = Build();
    ASSERT_EQ(list.mOverlay.size(), 1u);
    const UiLayer& ui = list.mOverlay[0].mUi;
    ASSERT_EQ(ui.TriangleCount(), 4u); // two quads: the hidden image is left out
    // The image's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(ui.mVertices[0].mColor.a, 0.2f);
    // A disabled group does not count: only the panel's 0.5 applies.
    EXPECT_FLOAT_EQ(ui.mVertices[4].mColor.a, 0.5f);
    // Vertex 4 starts the second quad. Green identifies it as "Full", since the inactive image is
    // red. The channel stays at 1 while alpha is 0.5, so an ordinary image's colour is not
    // premultiplied, unlike the quad of a ModelImage.
    EXPECT_FLOAT_EQ(ui.mVertices[4].mColor.g, 1.0f);
}

TEST_F(RenderListTest, ImagesCoverTheirScreenRect)
{
    Canvas* canvas = NewCanvas("Canvas", 0);
    Image* image = NewImage(canvas->GetGameObject(), "Box", {200.0f, 100.0f}, Color::White());
    StepFrames(1);
    // The expected area comes from the RectTransform itself, so the test holds for any canvas
    // scale.
    const Rect expected = image->GetRectTransform()->ScreenRect();
    const RenderList list = Build();
    ASSERT_EQ(list.mOverlay.size(), 1u);
    const Rect covered = Bounds(list.mOverlay[0].mUi);
    EXPECT_NEAR(covered.mX, expected.mX, 1e-3f);
    EXPECT_NEAR(covered.mY, expected.mY, 1e-3f);
    EXPECT_NEAR(covered.mWidth, expected.mWidth, 1e-3f);
    EXPECT_NEAR(covered.mHeight, expected.mHeight, 1e-3f);
    EXPECT_EQ(list.mOverlay[0].mUi.mBatches[0].mTexture, nullptr); // no sprite: plain colour
}

TEST_F(RenderListTest, FilledImagesShowTheirFillAmount)
{
    // Expected results are shares of the full rect, which keeps them free of the canvas scale. For
    // a bar 400 units wide, a horizontal fill of 0.25 shows 100 units: from the left edge with
    // origin 0, and starting 300 units in (share 0.75) with origin 1.
    struct Case
    {
        Image::FillMethod mMethod;
        int mOrigin;
        float mAmount;
        float mWidthShare;  // of the full rect's width
        float mHeightShare; // of the full rect's height
        float mLeftShare;   // where the shown part starts, from the rect's left
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, 0.25f, 1.0f, 0.0f},
        {Image::FillMethod::Horizontal, 1, 0.25f, 0.25f, 1.0f, 0.75f},
        {Image::FillMethod::Vertical, 0, 0.6f, 1.0f, 0.6f, 0.0f},
        {Image::FillMethod::Horizontal, 0, 1.0f, 1.0f, 1.0f, 0.0f},
    };
    Canvas* canvas = NewCanvas("Canvas", 0);
    Image* image = NewImage(canvas->GetGameObject(), "Bar", {400.0f, 80.0f}, Color::White());
    image->mImageType = Image::Type::Filled;
    StepFrames(1);
    // Measured once, because filling changes what is drawn and not the rect.
    const Rect full = image->GetRectTransform()->ScreenRect();
    for (const Case& c : cases)
    {
        image->mFillMethod = c.mMethod;
        image->mFillOrigin = c.mOrigin;
        image->SetFillAmount(c.mAmount);
        const RenderList list = Build();
        ASSERT_EQ(list.mOverlay.size(), 1u);
        const Rect shown = Bounds(list.mOverlay[0].mUi);
        EXPECT_NEAR(shown.mWidth, full.mWidth * c.mWidthShare, 1e-2f) << c.mAmount;
        EXPECT_NEAR(shown.mHeight, full.mHeight * c.mHeightShare, 1e-2f) << c.mAmount;
        EXPECT_NEAR(shown.mX - full.mX, full.mWidth * c.mLeftShare, 1e-2f) << c.mAmount;
    }
    image->SetFillAmount(0.0f);
    const RenderList empty = Build();
    // A fill of zero may give no segment at all or a segment with an empty layer. The emptiness
    // test has to come first, as it guards the index.
    EXPECT_TRUE(empty.mOverlay.empty() || empty.mOverlay[0].mUi.Empty());
}

TEST_F(RenderListTest, SlicedImagesKeepTheirCornersUnstretched)
{
    Canvas* canvas = NewCanvas("Canvas", 0);
    Image* image = NewImage(canvas->GetGameObject(), "Panel", {600.0f, 300.0f}, Color::White());
    image->mSprite = "UIs/UISprites/Panel";
    image->mImageType = Image::Type::Sliced;
    StepFrames(1);
    const RenderList list = Build();
    ASSERT_EQ(list.mOverlay.size(), 1u);
    const UiLayer& ui = list.mOverlay[0].mUi;
    // Nine quads of two triangles: four corners, four edges and the middle.
    ASSERT_EQ(ui.TriangleCount(), 18u);
    ASSERT_NE(ui.mBatches[0].mTexture, nullptr);
    // The lower-left quad: the sprite's border in canvas units times the canvas scale.
    const float scale = canvas->ScaleFactor();
    const float border = SpriteLibrary::Current().Find(image->mSprite)->mBorder.x;
    // With a border of zero the corner checks below would say nothing about slicing.
    ASSERT_GT(border, 0.0f);
    // Vertices 0 and 2 are opposite corners of the first quad, so their difference is its width
    // and height. Both are compared with mBorder.x, which needs a sprite whose border is as thick
    // at the bottom as at the left.
    const Vector2 a(ui.mVertices[0].mPosition);
    const Vector2 c(ui.mVertices[2].mPosition);
    EXPECT_NEAR(c.x - a.x, border * scale, 1e-3f);
    EXPECT_NEAR(c.y - a.y, border * scale, 1e-3f);
    EXPECT_NEAR(ui.mVertices[2].mUv.x, border / 64.0f, 1e-5f);
}

TEST_F(RenderListTest, TextIsLaidOutInsideItsRectAndOutlinedWhenAsked)
{
    // The engine takes ownership of the font service. It has to be in place before the first
    // Build, since text without fonts produces no quads, as the end of this test shows.
    GetEngine().SetFonts(std::make_unique<testing_support::BoxFontService>());
    Canvas* canvas = NewCanvas("Canvas", 0);
    GameObject* label = GameObject::Create("Label", canvas->GetTransform());
    auto* rect = label->AddComponent<RectTransform>();
    rect->mSizeDelta = {400.0f, 120.0f};
    auto* text = label->AddComponent<Text>();
    text->mText = "12";
    text->mFontSize = 60;
    StepFrames(1);
    const Rect box = rect->ScreenRect();

    RenderList list = Build();
    ASSERT_EQ(list.mOverlay.size(), 1u);
    ASSERT_EQ(list.mOverlay[0].mUi.TriangleCount(), 4u); // two glyphs
    const Rect glyphs = Bounds(list.mOverlay[0].mUi);
    EXPECT_GE(glyphs.mX, box.mX);
    EXPECT_LE(glyphs.mX + glyphs.mWidth, box.mX + box.mWidth);
    EXPECT_GE(glyphs.mY, box.mY);
    EXPECT_LE(glyphs.mY + glyphs.mHeight, box.mY + box.mHeight);
    // Centred: as much room on the left as on the right (the pen's last advance is part of the width).
    const float pixels = 60.0f * canvas->ScaleFactor();
    // The layout counts a full advance for the last glyph, but its box ends earlier. The visible
    // gap on the right is therefore larger than the left one by the advance minus the box width,
    // here turned into pixels.
    const float advanceGap =
        (testing_support::BoxFontService::kAdvance - testing_support::BoxFontService::kBoxWidth) * pixels;
    EXPECT_NEAR(glyphs.mX - box.mX, box.mX + box.mWidth - (glyphs.mX + glyphs.mWidth) - advanceGap, 1.0f);

    label->AddComponent<Outline>();
    list = Build();
    // The two glyphs now appear nine times, 2 * 2 * 9 = 36 triangles. The first vertex has the
    // outline's colour, so outline quads come ahead of the text and lie beneath it.
    EXPECT_EQ(list.mOverlay[0].mUi.TriangleCount(), 4u * 9u);
    // A default Outline built on the spot supplies the expected colour, so a changed default does
    // not break the test.
    EXPECT_EQ(list.mOverlay[0].mUi.mVertices[0].mColor.r, Outline().mEffectColor.r);

    // Taking the fonts away must leave the label undrawn and the build still working.
    GetEngine().SetFonts(nullptr);
    list = Build();
    EXPECT_TRUE(list.mOverlay.empty() || list.mOverlay[0].mUi.Empty());
}

// A world canvas goes into the camera pass as mWorldUi, in world units, and leaves the screen
// overlay empty. The canvas names no camera of its own; the pass expected to hold it belongs to
// the camera tagged MainCamera.
TEST_F(RenderListTest, WorldSpaceCanvasesAreDrawnInTheWorldByTheMainCamera)
{
    Camera* main = NewCamera("Main", 0.0f);
    main->GetGameObject().SetTag("MainCamera");
    GameObject* go = NewObject("Label");
    go->GetTransform().SetPosition({3.0f, 4.0f, 0.0f});
    go->GetTransform().SetLocalScale(Vector3(0.02f));
    go->AddComponent<RectTransform>()->mSizeDelta = {100.0f, 50.0f};
    go->AddComponent<Canvas>()->mRenderMode = Canvas::RenderMode::WorldSpace;
    go->AddComponent<Image>();
    StepFrames(1);

    const RenderList list = Build();
    ASSERT_EQ(list.mCameras.size(), 1u);
    EXPECT_TRUE(list.mOverlay.empty());
    const Rect covered = Bounds(list.mCameras[0].mWorldUi);
    // The rect of 100 by 50 at scale 0.02 measures 2 by 1 world units. Centred on (3, 4), it
    // starts at x = 2 and y = 3.5.
    EXPECT_NEAR(covered.mX, 3.0f - 1.0f, 1e-4f);
    EXPECT_NEAR(covered.mY, 4.0f - 0.5f, 1e-4f);
    EXPECT_NEAR(covered.mWidth, 2.0f, 1e-4f);
    EXPECT_NEAR(covered.mHeight, 1.0f, 1e-4f);
}

// The canvas holds, in drawing order, a card, the preview and an image over it, with a box outside
// the preview as a decoy. A further box stands in the world. The test follows where each mesh ends
// up: the world's box in the camera pass, the model and its active part in the target pass, the
// decoy and the hidden part nowhere.
TEST_F(RenderListTest, AModelImageDrawsItsModelIntoItsTargetAndShowsItInItsPlaceInTheUi)
{
    Camera* main = NewCamera("Main", 0.0f);
    Camera* ui = NewCamera("UiCamera", 10.0f);
    ui->mOrthographic = true;
    Canvas* canvas = NewCanvas("Canvas", 0);
    canvas->mRenderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->mWorldCamera = Handle<Camera>(ui);
    NewImage(canvas->GetGameObject(), "Card", {300.0f, 300.0f}, Color::White());
    GameObject* preview = GameObject::Create("Preview", canvas->GetTransform());
    auto* rect = preview->AddComponent<RectTransform>();
    // The odd and fractional sizes exercise the rounding of the target's size: at a canvas scale
    // of 1, a height of 99.5 needs 100 rows of pixels.
    rect->mSizeDelta = {201.0f, 99.5f};
    rect->mAnchoredPosition = {40.0f, -30.0f};
    preview->AddComponent<CanvasGroup>()->mAlpha = 0.5f;
    auto* image = preview->AddComponent<ModelImage>();
    image->mColor = {1.0f, 0.5f, 0.25f, 1.0f};
    GameObject* model = NewBox("Model", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    model->GetTransform().SetParent(&preview->GetTransform());
    NewBox("Part", {0.0f, 0.0f, 0.0f}, Color::White())->GetTransform().SetParent(&model->GetTransform());
    GameObject* hidden = NewBox("HiddenPart", {0.0f, 0.0f, 0.0f}, Color::White());
    hidden->GetTransform().SetParent(&model->GetTransform());
    hidden->SetActive(false);
    // The handle names the root of the model. Active renderers below it are drawn along with it,
    // which is how "Part" gets into the target.
    image->mModel = Handle<Transform>(&model->GetTransform());
    // Loose in the canvas, outside any ModelImage: nobody draws it.
    NewBox("Loose", {0.0f, 0.0f, 0.0f}, Color::White())->GetTransform().SetParent(&canvas->GetTransform());
    NewImage(canvas->GetGameObject(), "Over", {50.0f, 50.0f}, Color::White());
    NewBox("World", {0.0f, 0.0f, 0.0f}, Color::White());
    StepFrames(1);

    const RenderList list = Build();
    ASSERT_EQ(list.mCameras.size(), 1u) << "the canvas camera draws no pass of its own";
    EXPECT_EQ(list.mCameras[0].mMeshes.size(), 1u) << "the world camera draws only the world's box";
    EXPECT_EQ(list.mCameras[0].mView, main->ViewMatrix());

    ASSERT_EQ(list.mTargets.size(), 1u);
    const TargetPass& pass = list.mTargets[0];
    ASSERT_NE(pass.mTarget, nullptr);
    EXPECT_EQ(pass.mTarget, image->Target());
    EXPECT_EQ(pass.mMeshes.size(), 2u) << "the model and its active part";
    // Blue is the root's colour, so the parent is listed ahead of its child.
    EXPECT_EQ(pass.mMeshes[0].mColor, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
    // The target is cleared to zero alpha so that the card beneath remains visible around the
    // model.
    EXPECT_EQ(pass.mClearColor.a, 0.0f);
    EXPECT_EQ(pass.mView, image->ViewMatrix());
    EXPECT_EQ(pass.mProjection, image->ProjectionMatrix());
    EXPECT_EQ(pass.mPosition, image->ViewerPosition());
    const Rect box = rect->ScreenRect();
    EXPECT_EQ(pass.mTarget->Width(), static_cast<int>(std::ceil(box.mWidth)));
    EXPECT_EQ(pass.mTarget->Height(), static_cast<int>(std::ceil(box.mHeight)));
    // The count covers camera and target passes together: one world box plus two model meshes.
    EXPECT_EQ(list.MeshCount(), 3u);

    // In the UI: the card, then the target's quad over the preview's rect, then the image over it.
    ASSERT_EQ(list.mOverlay.size(), 1u);
    const UiLayer& layer = list.mOverlay[0].mUi;
    // A batch has one texture. The card and the image over it both have none, but they cannot be
    // merged because the preview's quad must be drawn between them.
    ASSERT_EQ(layer.mBatches.size(), 3u);
    EXPECT_EQ(layer.mBatches[0].mTexture, nullptr);
    EXPECT_EQ(layer.mBatches[1].mTexture, pass.mTarget->Texture());
    EXPECT_EQ(layer.mBatches[2].mTexture, nullptr);
    ASSERT_EQ(layer.mBatches[1].mCount, 6u);
    Vector2 lo(1e9f);
    Vector2 hi(-1e9f);
    Vector2 uvLo(1e9f);
    Vector2 uvHi(-1e9f);
    for (std::uint32_t i = 0; i < layer.mBatches[1].mCount; ++i)
    {
        // mFirst is an offset into mIndices, not into mVertices, so the vertex is reached through
        // the index. The six indices are two triangles over one quad.
        const UiVertex& v = layer.mVertices[layer.mIndices[layer.mBatches[1].mFirst + i]];
        lo = glm::min(lo, Vector2(v.mPosition));
        hi = glm::max(hi, Vector2(v.mPosition));
        uvLo = glm::min(uvLo, v.mUv);
        uvHi = glm::max(uvHi, v.mUv);
        // The tint faded by the group and premultiplied, as the target's colours are.
        EXPECT_FLOAT_EQ(v.mColor.r, 0.5f);
        // The tint is (1, 0.5, 0.25) and the group's alpha 0.5, so green becomes 0.5 * 0.5 = 0.25
        // and blue 0.25 * 0.5 = 0.125.
        EXPECT_FLOAT_EQ(v.mColor.g, 0.25f);
        EXPECT_FLOAT_EQ(v.mColor.b, 0.125f);
        EXPECT_FLOAT_EQ(v.mColor.a, 0.5f);
    }
    EXPECT_NEAR(lo.x, box.mX, 1e-3f);
    EXPECT_NEAR(lo.y, box.mY, 1e-3f);
    EXPECT_NEAR(hi.x, box.mX + box.mWidth, 1e-3f);
    EXPECT_NEAR(hi.y, box.mY + box.mHeight, 1e-3f);
    // The quad samples the whole target, from corner to corner.
    EXPECT_EQ(uvLo, Vector2(0.0f));
    EXPECT_EQ(uvHi, Vector2(1.0f));
}

TEST_F(RenderListTest, EachModelImageHasItsOwnTargetAndTheSameOneFromFrameToFrame)
{
    Canvas* canvas = NewCanvas("Canvas", 0); // an overlay canvas: previews need no camera
    std::vector<ModelImage*> images;
    for (int i = 0; i < 2; ++i)
    {
        GameObject* preview = GameObject::Create("Preview" + std::to_string(i), canvas->GetTransform());
        // The widths are 100 and 150, so the two targets can also be told apart by their size.
        preview->AddComponent<RectTransform>()->mSizeDelta = {100.0f + 50.0f * static_cast<float>(i), 80.0f};
        auto* image = preview->AddComponent<ModelImage>();
        GameObject* model = NewBox("Model" + std::to_string(i), {0.0f, 0.0f, 0.0f}, Color::White());
        model->GetTransform().SetParent(&preview->GetTransform());
        image->mModel = Handle<Transform>(&model->GetTransform());
        images.push_back(image);
    }
    StepFrames(1);

    const RenderList first = Build();
    ASSERT_EQ(first.mTargets.size(), 2u);
    EXPECT_NE(first.mTargets[0].mTarget, first.mTargets[1].mTarget);
    EXPECT_NE(first.mTargets[0].mTarget->Width(), first.mTargets[1].mTarget->Width());
    // Holding the shared pointer keeps the first texture alive. Otherwise a new texture could be
    // given the same address, and the comparison after the resize would mean nothing.
    const std::shared_ptr<Texture2D> shown = first.mTargets[0].mTarget->Texture();
    const RenderList second = Build();
    ASSERT_EQ(second.mTargets.size(), 2u);
    EXPECT_EQ(second.mTargets[0].mTarget, first.mTargets[0].mTarget);
    EXPECT_EQ(second.mTargets[0].mTarget->Texture(), shown) << "a steady size keeps the texture";

    // A larger rect: the same target, resized, with a new texture for the UI to sample.
    images[0]->GetRectTransform()->mSizeDelta = {300.0f, 200.0f};
    // Built without stepping a frame, so the new size has to be picked up during Build.
    const RenderList grown = Build();
    ASSERT_EQ(grown.mTargets.size(), 2u);
    // The target is resized in place. The earlier lists refer to the same object, so they too
    // report the new size from here on.
    EXPECT_EQ(grown.mTargets[0].mTarget, first.mTargets[0].mTarget);
    EXPECT_EQ(grown.mTargets[0].mTarget->Width(),
              static_cast<int>(std::ceil(images[0]->GetRectTransform()->ScreenRect().mWidth)));
    EXPECT_NE(grown.mTargets[0].mTarget->Texture(), shown);
    // The quad in the same list must already sample the new texture. The target therefore has to
    // get its size before its texture is handed to the UI batch.
    EXPECT_EQ(grown.mOverlay[0].mUi.mBatches[0].mTexture, grown.mTargets[0].mTarget->Texture());
}

// Runs eight ways of hiding a preview through the same steps: build it, confirm that it shows,
// apply one change, and build again. The camera is made once, outside the loop, so there is one
// camera pass in each case.
TEST_F(RenderListTest, AModelImageShowsNothingWithoutAVisibleModelAndNoCameraDrawsItsModel)
{
    struct Case
    {
        const char* mName;
        // Makes the single change under test. It receives both objects, since some cases alter the
        // image and others the model.
        std::function<void(ModelImage&, GameObject& pModel)> mChange;
    };
    const Case cases[] = {
        {"no model", [](ModelImage& pImage, GameObject&) { pImage.mModel.Reset(); }},
        {"model inactive", [](ModelImage&, GameObject& pModel) { pModel.SetActive(false); }},
        {"renderer disabled",
         [](ModelImage&, GameObject& pModel) { pModel.GetComponent<MeshRenderer>()->SetEnabled(false); }},
        {"image disabled", [](ModelImage& pImage, GameObject&) { pImage.SetEnabled(false); }},
        {"image transparent", [](ModelImage& pImage, GameObject&) { pImage.SetAlpha(0.0f); }},
        {"faded out", [](ModelImage& pImage, GameObject&)
         { pImage.GetGameObject().AddComponent<CanvasGroup>()->mAlpha = 0.0f; }},
        {"empty rect",
         [](ModelImage& pImage, GameObject&) {
             pImage.GetRectTransform()->mSizeDelta = {0.0f, 40.0f};
         }},
        {"image inactive", [](ModelImage& pImage, GameObject&) { pImage.GetGameObject().SetActive(false); }},
    };
    NewCamera("Main", 0.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Canvas* canvas = NewCanvas("Canvas", 0);
        GameObject* preview = GameObject::Create("Preview", canvas->GetTransform());
        preview->AddComponent<RectTransform>()->mSizeDelta = {120.0f, 80.0f};
        auto* image = preview->AddComponent<ModelImage>();
        GameObject* model = NewBox("Model", {0.0f, 0.0f, 0.0f}, Color::White());
        model->GetTransform().SetParent(&preview->GetTransform());
        image->mModel = Handle<Transform>(&model->GetTransform());
        StepFrames(1);
        // Without this check a case could pass merely because its preview had not been drawn in
        // the first place.
        ASSERT_EQ(Build().mTargets.size(), 1u) << "shown before the change";

        c.mChange(*image, *model);
        const RenderList list = Build();
        EXPECT_TRUE(list.mTargets.empty());
        for (const OverlaySegment& segment : list.mOverlay)
        {
            for (const UiBatch& batch : segment.mUi.mBatches)
            {
                // Other overlay content is allowed; what must be gone is a batch that samples the
                // preview's target.
                EXPECT_NE(batch.mTexture, image->Target()->Texture());
            }
        }
        ASSERT_EQ(list.mCameras.size(), 1u);
        // A model that its image no longer shows must not turn up in the camera pass instead.
        EXPECT_TRUE(list.mCameras[0].mMeshes.empty()) << "the model is the UI's, never the world's";
        // Removes the canvas with its preview and model, then steps a frame, so that the next case
        // does not find leftovers of this one.
        Object::Destroy(&canvas->GetGameObject());
        StepFrames(1);
    }
}

// Maps points from the preview's own frame to the world and on through the image's view and
// projection. The results must not depend on the panel's scale or position. The matrices are read
// directly, with no frame stepped.
TEST_F(RenderListTest, AModelImagesViewSpansItsRectInItsOwnFrame)
{
    Canvas* canvas = NewCanvas("Canvas", 0);
    GameObject* panel = GameObject::Create("Panel", canvas->GetTransform());
    panel->AddComponent<RectTransform>()->mSizeDelta = {800.0f, 800.0f};
    GameObject* preview = GameObject::Create("Preview", panel->GetTransform());
    auto* rect = preview->AddComponent<RectTransform>();
    rect->mSizeDelta = {300.0f, 200.0f};
    // An off-centre pivot tells the pivot apart from the middle of the rect. With a size of 300 by
    // 200 the own rect starts at (-75, -100).
    rect->mPivot = {0.25f, 0.5f};
    auto* image = preview->AddComponent<ModelImage>();
    const Rect own = rect->GetRect();

    // A panel that pops (scaled) and sits elsewhere in the world: the rect still fills the target.
    for (const float scale : {1.0f, 1.15f})
    {
        SCOPED_TRACE(scale);
        panel->GetTransform().SetLocalScale(Vector3(scale));
        panel->GetTransform().SetPosition({30.0f, -7.0f, 2.0f});
        const Matrix4 toClip = image->ProjectionMatrix() * image->ViewMatrix();
        const Matrix4& toWorld = preview->GetTransform().LocalToWorldMatrix();
        // A point in the preview's frame and where it should land. For the two rect corners only
        // the x and y of mClip are compared, and for the two depth points only its z.
        struct Corner
        {
            Vector3 mOwn;
            Vector3 mClip;
        };
        for (const Corner& c : {Corner{{own.mX, own.mY, 0.0f}, {-1.0f, -1.0f, 0.0f}},
                                Corner{{own.mX + own.mWidth, own.mY + own.mHeight, 0.0f}, {1.0f, 1.0f, 0.0f}},
                                Corner{{0.0f, 0.0f, -ModelImage::kDepth}, {0.0f, 0.0f, -1.0f}},
                                Corner{{0.0f, 0.0f, ModelImage::kDepth}, {0.0f, 0.0f, 1.0f}}})
        {
            const Vector4 clip = toClip * toWorld * Vector4(c.mOwn, 1.0f);
            const Vector3 ndc = Vector3(clip) / clip.w;
            if (c.mOwn.z == 0.0f)
            {
                EXPECT_NEAR(ndc.x, c.mClip.x, 1e-4f);
                EXPECT_NEAR(ndc.y, c.mClip.y, 1e-4f);
                // The rect's plane lies strictly between the near and far limits, which leaves
                // room for a model on both sides of it.
                EXPECT_GT(ndc.z, -1.0f);
                EXPECT_LT(ndc.z, 1.0f);
            }
            else
            {
                EXPECT_NEAR(ndc.z, c.mClip.z, 1e-4f);
                // The depth points sit on the pivot, 75 units from the left edge of 300, so x = -1
                // + 2 * 75 / 300 = -0.5. The value is the same at both depths, so the view does
                // not narrow with distance.
                EXPECT_NEAR(ndc.x, -1.0f + 2.0f * (0.0f - own.mX) / own.mWidth, 1e-4f);
            }
        }
        // The viewer stands in front of the rect (toward -Z, where models stand up from their plane).
        const Vector3 viewer = Vector3(glm::inverse(toWorld) * Vector4(image->ViewerPosition(), 1.0f));
        EXPECT_NEAR(viewer.z, -ModelImage::kDepth, 1e-2f);
        EXPECT_NEAR(viewer.x, 0.0f, 1e-3f);
    }

    // A width of zero cannot be mapped onto the target, so the projection falls back to the
    // identity matrix.
    rect->mSizeDelta = {0.0f, 200.0f};
    EXPECT_EQ(image->ProjectionMatrix(), Matrix4(1.0f)) << "an empty rect has no view";
}

TEST_F(RenderListTest, PlayingParticleSystemsShowParticlesAndStoppedOnesNone)
{
    NewCamera("Main", 0.0f);
    auto* system = NewObject("Dust")->AddComponent<ParticleSystem>();
    system->mLoop = true;
    system->mRate = 30.0f;
    system->mColor = {0.5f, 0.4f, 0.3f, 1.0f};
    // Emission takes time, so several frames are stepped. The bounds below are wide on purpose:
    // they ask for more than five particles and at most kMaxParticles, not for an exact number.
    StepFrames(30);
    RenderList list = Build();
    ASSERT_EQ(list.mCameras.size(), 1u);
    const std::size_t shown = list.mCameras[0].mMeshes.size();
    EXPECT_GT(shown, 5u);
    EXPECT_LE(shown, static_cast<std::size_t>(RenderListBuilder::kMaxParticles));
    // Particles arrive as mesh draws in the camera pass, like boxes, but unlit and in the system's
    // colour.
    EXPECT_FALSE(list.mCameras[0].mMeshes[0].mLit);
    EXPECT_EQ(list.mCameras[0].mMeshes[0].mColor, system->mColor);

    // Stopping hides the particles already in the air as well, and does so in the next build
    // without a frame in between.
    system->Stop();
    list = Build();
    EXPECT_TRUE(list.mCameras[0].mMeshes.empty());
}

} // namespace

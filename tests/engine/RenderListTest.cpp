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
#include "engine/uikit/Outline.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace
{

class RenderListTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterEngineComponents();
    }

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
        canvas->mSortingOrder = pOrder;
        return canvas;
    }

    /// An image under pParent: pSize canvas units, centred.
    Image* NewImage(GameObject& pParent, const std::string& pName, Vector2 pSize, Color pColor)
    {
        GameObject* go = GameObject::Create(pName, pParent.GetTransform());
        auto* rect = go->AddComponent<RectTransform>();
        rect->mSizeDelta = pSize;
        auto* image = go->AddComponent<Image>();
        image->mColor = pColor;
        return image;
    }

    RenderList Build()
    {
        RenderList list;
        mBuilder.Build(GetEngine(), list);
        return list;
    }

    RenderListBuilder mBuilder;
};

/// The corners of the area that a layer's vertices cover.
Rect Bounds(const UiLayer& pLayer)
{
    Vector2 lo(1e9f);
    Vector2 hi(-1e9f);
    for (const UiVertex& v : pLayer.mVertices)
    {
        lo = glm::min(lo, Vector2(v.mPosition));
        hi = glm::max(hi, Vector2(v.mPosition));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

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
    EXPECT_EQ(list.mCameras[0].mClearColor, early->mBackgroundColor);
    EXPECT_EQ(list.mCameras[1].mClearColor, late->mBackgroundColor);
    EXPECT_EQ(list.mScreenSize, GetEngine().ScreenSize());
}

TEST_F(RenderListTest, OnlyEnabledRenderersOnActiveObjectsInTheCullingMaskAreDrawn)
{
    Camera* camera = NewCamera("Main", 0.0f);
    NewBox("Shown", {1.0f, 2.0f, 3.0f}, {0.2f, 0.4f, 0.6f, 1.0f});
    NewBox("Inactive", {0.0f, 0.0f, 0.0f}, Color::White())->SetActive(false);
    NewBox("Disabled", {0.0f, 0.0f, 0.0f}, Color::White())->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject* hidden = NewBox("OtherLayer", {0.0f, 0.0f, 0.0f}, Color::White());
    hidden->SetLayer(9);
    camera->mCullingMask = ~(1 << 9);
    StepFrames(1);

    RenderList list = Build();
    ASSERT_EQ(list.mCameras.size(), 1u);
    ASSERT_EQ(list.mCameras[0].mMeshes.size(), 1u);
    const MeshDraw& draw = list.mCameras[0].mMeshes[0];
    EXPECT_EQ(draw.mColor, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(Vector3(draw.mModel[3]), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(draw.mLit);
    EXPECT_GT(draw.mMesh->TriangleCount(), 0u);

    camera->mCullingMask = -1;
    list = Build();
    EXPECT_EQ(list.mCameras[0].mMeshes.size(), 2u);
}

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
        EXPECT_EQ(draw.mMesh, list.mCameras[0].mMeshes[0].mMesh);
    }
}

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
    EXPECT_FLOAT_EQ(ui.mVertices[0].mColor.a, 0.2f);
    // A disabled group does not count: only the panel's 0.5 applies.
    EXPECT_FLOAT_EQ(ui.mVertices[4].mColor.a, 0.5f);
    EXPECT_FLOAT_EQ(ui.mVertices[4].mColor.g, 1.0f);
}

TEST_F(RenderListTest, ImagesCoverTheirScreenRect)
{
    Canvas* canvas = NewCanvas("Canvas", 0);
    Image* image = NewImage(canvas->GetGameObject(), "Box", {200.0f, 100.0f}, Color::White());
    StepFrames(1);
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
    ASSERT_EQ(ui.TriangleCount(), 18u);
    ASSERT_NE(ui.mBatches[0].mTexture, nullptr);
    // The lower-left quad: the sprite's border in canvas units times the canvas scale.
    const float scale = canvas->ScaleFactor();
    const Vector2 a(ui.mVertices[0].mPosition);
    const Vector2 c(ui.mVertices[2].mPosition);
    EXPECT_NEAR(c.x - a.x, 20.0f * scale, 1e-3f);
    EXPECT_NEAR(c.y - a.y, 20.0f * scale, 1e-3f);
    EXPECT_NEAR(ui.mVertices[2].mUv.x, 20.0f / 64.0f, 1e-5f);
}

TEST_F(RenderListTest, TextIsLaidOutInsideItsRectAndOutlinedWhenAsked)
{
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
    const float advanceGap =
        (testing_support::BoxFontService::kAdvance - testing_support::BoxFontService::kBoxWidth) * pixels;
    EXPECT_NEAR(glyphs.mX - box.mX, box.mX + box.mWidth - (glyphs.mX + glyphs.mWidth) - advanceGap, 1.0f);

    label->AddComponent<Outline>();
    list = Build();
    EXPECT_EQ(list.mOverlay[0].mUi.TriangleCount(), 4u * 9u);
    EXPECT_EQ(list.mOverlay[0].mUi.mVertices[0].mColor.r, Outline().mEffectColor.r);

    GetEngine().SetFonts(nullptr);
    list = Build();
    EXPECT_TRUE(list.mOverlay.empty() || list.mOverlay[0].mUi.Empty());
}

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
    EXPECT_NEAR(covered.mX, 3.0f - 1.0f, 1e-4f);
    EXPECT_NEAR(covered.mY, 4.0f - 0.5f, 1e-4f);
    EXPECT_NEAR(covered.mWidth, 2.0f, 1e-4f);
    EXPECT_NEAR(covered.mHeight, 1.0f, 1e-4f);
}

TEST_F(RenderListTest, ModelsInsideACameraCanvasAreDrawnWithTheUiNotTheWorld)
{
    NewCamera("Main", 0.0f);
    Camera* ui = NewCamera("UiCamera", 10.0f);
    ui->mOrthographic = true;
    Canvas* canvas = NewCanvas("Canvas", 0);
    canvas->mRenderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->mWorldCamera = Handle<Camera>(ui);
    NewImage(canvas->GetGameObject(), "Card", {300.0f, 300.0f}, Color::White());
    GameObject* model = NewBox("Preview", {0.0f, 0.0f, 0.0f}, Color::White());
    model->GetTransform().SetParent(&canvas->GetTransform());
    NewImage(canvas->GetGameObject(), "Over", {50.0f, 50.0f}, Color::White());
    NewBox("World", {0.0f, 0.0f, 0.0f}, Color::White());
    StepFrames(1);

    const RenderList list = Build();
    ASSERT_EQ(list.mCameras.size(), 1u);
    EXPECT_EQ(list.mCameras[0].mMeshes.size(), 1u);
    ASSERT_EQ(list.mOverlay.size(), 2u);
    EXPECT_FALSE(list.mOverlay[0].mUi.Empty());
    EXPECT_EQ(list.mOverlay[0].mMeshes.size(), 1u);
    EXPECT_EQ(list.mOverlay[0].mProjection, ui->ProjectionMatrix());
    EXPECT_FALSE(list.mOverlay[1].mUi.Empty());
    EXPECT_TRUE(list.mOverlay[1].mMeshes.empty());
}

TEST_F(RenderListTest, PlayingParticleSystemsShowParticlesAndStoppedOnesNone)
{
    NewCamera("Main", 0.0f);
    auto* system = NewObject("Dust")->AddComponent<ParticleSystem>();
    system->mLoop = true;
    system->mRate = 30.0f;
    system->mColor = {0.5f, 0.4f, 0.3f, 1.0f};
    StepFrames(30);
    RenderList list = Build();
    ASSERT_EQ(list.mCameras.size(), 1u);
    const std::size_t shown = list.mCameras[0].mMeshes.size();
    EXPECT_GT(shown, 5u);
    EXPECT_LE(shown, static_cast<std::size_t>(RenderListBuilder::kMaxParticles));
    EXPECT_FALSE(list.mCameras[0].mMeshes[0].mLit);
    EXPECT_EQ(list.mCameras[0].mMeshes[0].mColor, system->mColor);

    system->Stop();
    list = Build();
    EXPECT_TRUE(list.mCameras[0].mMeshes.empty());
}

} // namespace

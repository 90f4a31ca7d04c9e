// The dig mask: how it is made and bound, what the pointer paints into it and where, the brushes, and
// the clear key.

#include "battle/camera/CreatTexture.h"
#include "battle/BattleRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

// Painted texels are recognised by an exact match with this colour, alpha included.
const Color32 kGreen{0, 255, 0, 255};
// The red, green and blue values differ, so a fill that mixed up channels would not match, and the
// colour cannot be mistaken for paint.
const Color kPlane{0.2f, 0.4f, 0.6f, 1.0f};

/// The texture as rows of '#' (painted green) and '.' (anything else), top row first.
std::vector<std::string> Picture(const Texture2D& pTex)
{
    std::vector<std::string> rows;
    // Texture row 0 is the bottom one, so y counts down to put the top row first; in a texture 6
    // high, rows[5] is y = 0.
    for (int y = pTex.Height() - 1; y >= 0; --y)
    {
        std::string row;
        for (int x = 0; x < pTex.Width(); ++x)
        {
            row += pTex.GetPixel32(x, y) == kGreen ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

/// Texels painted green.
int GreenCount(const Texture2D& pTex)
{
    int count = 0;
    for (int y = 0; y < pTex.Height(); ++y)
    {
        for (int x = 0; x < pTex.Width(); ++x)
        {
            count += pTex.GetPixel32(x, y) == kGreen ? 1 : 0;
        }
    }
    return count;
}

/// Whether every texel holds pColor.
bool FilledWith(const Texture2D& pTex, Color pColor)
{
    // The colour is converted once and compared as bytes, so float channels such as 0.2 need no
    // tolerance.
    const Color32 expected = Texture2D::ToColor32(pColor);
    for (int y = 0; y < pTex.Height(); ++y)
    {
        for (int x = 0; x < pTex.Width(); ++x)
        {
            if (pTex.GetPixel32(x, y) != expected)
            {
                return false;
            }
        }
    }
    return true;
}

/// A board under an orthographic main camera: a 4 x 8 box from (-1.5, -4) to (2.5, 4) carrying the painter
/// with a 40 x 80 mask, ten texels a world unit, so texel (x, y) covers world (-1.5 + x / 10, -4 + y / 10).
class CreatTextureTest : public testing_support::HeadlessFixture
{
protected:
    // 40 texels over 4 world units and 80 over 8 both give ten per unit; changing a size or the
    // box's half size means changing the 10.0f in ScreenOfTexel too.
    static constexpr int kWidth = 40;
    static constexpr int kHeight = 80;

    /// Builds the camera and the board in the current engine.
    void BuildBoard(bool pWithMaterial = true, const std::string& pShader = "Mask")
    {
        // A board built without a material must not keep the pointer from an earlier board,
        // because tests use null to tell that there is none.
        mMaterial = nullptr;
        GameObject* cameraObject = NewObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        mCamera = cameraObject->AddComponent<Camera>();
        mCamera->mOrthographic = true;
        mCamera->mOrthographicSize = 5.0f;

        GameObject* board = NewObject("Board");
        board->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
        mBoard = board->AddComponent<Collider>();
        mBoard->mShape = ShapeKind::Box;
        mBoard->mHalfSize = {2.0f, 4.0f};
        if (pWithMaterial)
        {
            mMaterial = board->AddComponent<Material>();
            mMaterial->mShader = pShader;
        }
        mPainter = board->AddComponent<CreatTexture>();
        // This is the shader name the painter expects. A pShader other than Mask makes the check
        // in its first frame fail.
        mPainter->sd = "Mask";
        mPainter->TextureSize_X = kWidth;
        mPainter->TextureSize_Y = kHeight;
        mPainter->PlaneColor = kPlane;
        // A block of size 1 covers a single texel, which lets the tests count paint exactly; the
        // default of 32 would cover most of this small mask's width.
        mPainter->brushSize = 1;
    }

    /// The screen pixel over the centre of texel (pX, pY) of the board's mask.
    Vector2 ScreenOfTexel(int pX, int pY) const
    {
        // Half a texel is added to aim at the centre, so rounding on the way to the screen and
        // back cannot tip the point into a neighbour. Texel (10, 10) gives world (-0.45, -2.95).
        const Vector3 world(-1.5f + (static_cast<float>(pX) + 0.5f) / 10.0f,
                            -4.0f + (static_cast<float>(pY) + 0.5f) / 10.0f, 0.0f);
        const Vector3 screen = mCamera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    /// Builds a board to find the screen points, then an engine that plays pScript (built from them) on a
    /// board built the same way.
    template <class MakeScript>
    void PlayOnBoard(MakeScript pMakeScript, bool pWithMaterial = true, const std::string& pShader = "Mask")
    {
        // This first board serves to give ScreenOfTexel a camera. It takes the default arguments,
        // since its material plays no part in the screen points.
        BuildBoard();
        // The script has to be made before UseInput, while the camera that ScreenOfTexel reads
        // still exists.
        ScriptedInput script = pMakeScript();
        UseInput(std::move(script));
        // The second call points the members at the new engine's objects, so tests can change the
        // painter's settings after PlayOnBoard and before the first frame.
        BuildBoard(pWithMaterial, pShader);
    }

    // These point into the current engine and are set again by each BuildBoard call; they do not
    // own the objects.
    Camera* mCamera = nullptr;
    Collider* mBoard = nullptr;
    Material* mMaterial = nullptr;
    CreatTexture* mPainter = nullptr;
};

TEST_F(CreatTextureTest, StartMakesAFreshAppliedMaskAndBindsItUnderTheShaderProperty)
{
    struct Case
    {
        const char* mProperty;
    };
    // The first case relies on the painter's default property name, and the second sets another
    // name to show that the binding follows the field.
    for (const Case& c : {Case{"_MaskTex"}, Case{"_DigMask"}})
    {
        SCOPED_TRACE(c.mProperty);
        Rebuild();
        Logs().Clear();
        BuildBoard();
        const bool defaultProperty = std::string(c.mProperty) == "_MaskTex";
        if (!defaultProperty)
        {
            // The name has to be set before the first frame, because that is when the mask is
            // bound.
            mPainter->GetShaderTextureName = c.mProperty;
        }
        StepFrames(1);
        const std::shared_ptr<Texture2D>& mask = mPainter->MaskTex;
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->Width(), kWidth);
        EXPECT_EQ(mask->Height(), kHeight);
        EXPECT_TRUE(FilledWith(*mask, kPlane));
        EXPECT_GT(mask->Revision(), 0u);
        // Equal revisions mean that nothing was written to the mask after its last upload.
        EXPECT_EQ(mask->AppliedRevision(), mask->Revision());
        EXPECT_EQ(Logs().Count("Is Create"), 1);
        EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
        EXPECT_EQ(mPainter->Mat.Get(), mMaterial);
        EXPECT_EQ(mMaterial->GetTexture(c.mProperty), mask);
        // One texture in total shows that with _DigMask the default property is not bound as well.
        EXPECT_EQ(mMaterial->Textures().size(), 1u);
    }
}

TEST_F(CreatTextureTest, AMaterialWithoutTheShaderIsAnErrorAndThePainterThenDoesNothing)
{
    struct Case
    {
        const char* mName;
        bool mWithMaterial;
        const char* mShader;
    };
    // The empty shader name in the last case goes unused, because BuildBoard then adds no
    // material.
    const Case cases[] = {
        {"another shader", true, "Standard"}, {"no shader", true, ""}, {"no material", false, ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        PlayOnBoard(
            [this]
            {
                ScriptedInput script;
                // The script holds the pointer over the board and presses Space, so a working
                // painter would both paint and clear; the unchanged mask below therefore means
                // something.
                script.Hold(2, 6, ScreenOfTexel(10, 10)).KeyDown(4, KeyCode::Space);
                return script;
            },
            c.mWithMaterial, c.mShader);
        // Clearing here, after both boards are built, leaves just the lines of the first frame to
        // be checked.
        Logs().Clear();
        StepFrames(1);
        EXPECT_EQ(Logs().Texts(LogLevel::Error), std::vector<std::string>{"This Shader Mask,is Error"});
        EXPECT_EQ(Logs().Count("Is Create"), 1) << "the mask is made before the check";
        // The pointer is copied, not referenced, so that a later replacement of MaskTex would show
        // up in the comparison below.
        const std::shared_ptr<Texture2D> mask = mPainter->MaskTex;
        ASSERT_NE(mask, nullptr);
        if (mMaterial != nullptr)
        {
            EXPECT_TRUE(mMaterial->Textures().empty());
        }
        const std::uint64_t revision = mask->Revision();
        const std::uint64_t applies = mask->ApplyCount();

        // Frames 2 to 7 cover the whole hold, its release and the Space key.
        StepFrames(6);
        EXPECT_EQ(mPainter->MaskTex, mask) << "no clear";
        EXPECT_EQ(mask->Revision(), revision) << "no painting";
        EXPECT_EQ(mask->ApplyCount(), applies) << "no upload";
        // The error comes once at the start and is not repeated in each frame.
        EXPECT_EQ(Logs().Texts(LogLevel::Error).size(), 1u);
    }
}

TEST_F(CreatTextureTest, WhileThePointerIsHeldTheTexelUnderItIsPaintedAndTheMaskUploaded)
{
    // (x, y) texels the pointer is over in frames 2 to 7; it goes down in 2 and up in 6.
    const int path[][2] = {{3, 5}, {4, 40}, {20, 79}, {39, 0}, {12, 12}, {30, 60}};
    PlayOnBoard(
        [&]
        {
            ScriptedInput script;
            script.Press(2, ScreenOfTexel(path[0][0], path[0][1]));
            script.Move(3, ScreenOfTexel(path[1][0], path[1][1]));
            script.Move(4, ScreenOfTexel(path[2][0], path[2][1]));
            script.Move(5, ScreenOfTexel(path[3][0], path[3][1]));
            script.Release(6, ScreenOfTexel(path[4][0], path[4][1]));
            script.Move(7, ScreenOfTexel(path[5][0], path[5][1]));
            return script;
        });
    StepFrames(1);
    const std::shared_ptr<Texture2D> mask = mPainter->MaskTex;
    ASSERT_NE(mask, nullptr);
    // The single upload so far is the one made when the mask was created, and the counts in the
    // loop build on it.
    ASSERT_EQ(mask->ApplyCount(), 1u);

    for (int frame = 2; frame <= 7; ++frame)
    {
        SCOPED_TRACE(frame);
        const std::uint64_t revision = mask->Revision();
        StepFrames(1);
        const int* texel = path[frame - 2];
        // The pointer goes up in frame 6, and that frame already counts as not held: texel (12,
        // 12) must stay unpainted.
        const bool held = frame <= 5;
        EXPECT_EQ(mask->GetPixel32(texel[0], texel[1]) == kGreen, held);
        EXPECT_EQ(mask->Revision(), revision + (held ? 1u : 0u)) << "a size-1 block is one texel";
        // One upload from the start plus one per held frame: 2 after frame 2, 5 after frame 5, and
        // still 5 after frames 6 and 7.
        EXPECT_EQ(mask->ApplyCount(), 1u + static_cast<std::uint64_t>(std::min(frame, 5) - 1));
        EXPECT_EQ(mask->AppliedRevision(), mask->Revision()) << "uploaded after painting";
    }
    // Four held frames over four different texels; nothing is filled in between them, although the
    // pointer jumps far across the mask.
    EXPECT_EQ(GreenCount(*mask), 4);
    EXPECT_EQ(mPainter->MaskTex, mask);
    EXPECT_EQ(mMaterial->GetTexture("_MaskTex"), mask);
}

TEST_F(CreatTextureTest, AHitsTextureCoordinateIsWhereItLiesInTheCollidersBounds)
{
    GetEngine().SetScreenSize({1080, 1920});
    GameObject* cameraObject = NewObject("Camera");
    cameraObject->GetTransform().SetPosition({0, 0, -20});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->mOrthographic = true;
    camera->mOrthographicSize = 10.0f;

    // A box on a scaled object with an offset: centre (3, 1), half size (2, 0.5).
    GameObject* plate = NewObject("Plate");
    // The scale of 2 acts on offset and half width alike: 2 + 0.5 * 2 = 3 and 1 * 2 = 2, so the
    // box runs from (1, 0.5) to (5, 1.5).
    plate->GetTransform().SetPosition({2, 1, 0});
    plate->GetTransform().SetLocalScale({2, 1, 1});
    auto* box = plate->AddComponent<Collider>();
    box->mShape = ShapeKind::Box;
    box->mHalfSize = {1.0f, 0.5f};
    box->mOffset = {0.5f, 0.0f};
    // A circle of radius 1 at (-3, 0): its bounding square runs from (-4, -1) to (-2, 1).
    GameObject* disc = NewObject("Disc");
    disc->GetTransform().SetPosition({-3, 0, 0});
    // The shape is left at its default, and the last case below holds only if that default is a
    // circle.
    disc->AddComponent<Collider>()->mRadius = 1.0f;

    struct Case
    {
        Vector2 mWorld;
        bool mHit;
        Vector2 mUv;
    };
    // The coordinate is the distance from the lower left corner of the bounds divided by their
    // size. For (4.6, 0.6) on the box that is 3.6 / 4 = 0.9 and 0.1 / 1 = 0.1; for (-3.5, 0.5) on
    // the disc it is 0.5 / 2 = 0.25 and 1.5 / 2 = 0.75. The point (-2.2, 0.9) is about 1.2 from
    // the disc's centre, so it misses.
    const Case cases[] = {
        {{3.0f, 1.0f}, true, {0.5f, 0.5f}},   {{2.0f, 1.25f}, true, {0.25f, 0.75f}},
        {{4.6f, 0.6f}, true, {0.9f, 0.1f}},   {{-3.5f, 0.5f}, true, {0.25f, 0.75f}},
        {{-3.0f, -0.8f}, true, {0.5f, 0.1f}}, {{0.0f, 0.0f}, false, {}},
        {{-2.2f, 0.9f}, false, {}}, // inside the square, outside the circle
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mWorld.x << ", " << c.mWorld.y);
        const Vector3 screen = camera->WorldToScreenPoint(Vector3(c.mWorld, 0.0f));
        const std::optional<Vector2> uv =
            CreatTexture::TextureCoord(Physics::Raycast(*camera, {screen.x, screen.y}));
        // A miss must give an empty result rather than (0, 0), which would look like a hit in the
        // corner.
        ASSERT_EQ(uv.has_value(), c.mHit);
        if (uv)
        {
            // The point travels through screen space and back, so the result is compared with a
            // tolerance.
            EXPECT_NEAR(uv->x, c.mUv.x, 1e-4f);
            EXPECT_NEAR(uv->y, c.mUv.y, 1e-4f);
        }
    }
}

TEST_F(CreatTextureTest, BrushesPaintTheirShapeAtTheTruncatedTexelPoint)
{
    struct Case
    {
        const char* mName;
        PAINTTYPE mBrush;
        int mSize;
        Vector2 mPoint;
        std::vector<std::string> mPicture; // 7 x 6, top row first
    };
    // A circle paints texel (x - i, y - k) where i * i + k * k is at most size squared, with i and
    // k from -size to size - 1. At size 1 the offset (-1, -1) gives 2 > 1 and is dropped, which
    // leaves three texels. A block runs from x - size + 1 to x, and the same in y: size 3 at (5,
    // 4) covers columns 3 to 5 and rows 2 to 4. Circles skip column 0 and row 0, blocks do not.
    const std::vector<Case> cases = {
        {"circle of size 1: the point, right of it and above it",
         PAINTTYPE::CIRCULAR,
         1,
         {2.0f, 2.0f},
         {".......", ".......", "..#....", "..##...", ".......", "......."}},
        {"circle of size 2: i and k run from -2 to 1, so it reaches two texels right and up but one left and "
         "down",
         PAINTTYPE::CIRCULAR,
         2,
         {3.0f, 2.0f},
         {".......", "...#...", "..###..", "..####.", "..###..", "......."}},
        {"circle at (1, 1) never reaches column 0 or row 0",
         PAINTTYPE::CIRCULAR,
         2,
         {1.0f, 1.0f},
         {".......", ".......", ".#.....", ".##....", ".###...", "......."}},
        {"circle at the top-right corner keeps to the texture",
         PAINTTYPE::CIRCULAR,
         1,
         {6.0f, 5.0f},
         {"......#", ".......", ".......", ".......", ".......", "......."}},
        {"block of size 2 reaches column 0 and row 0",
         PAINTTYPE::BLOCK,
         2,
         {1.0f, 1.0f},
         {".......", ".......", ".......", ".......", "##.....", "##....."}},
        {"block of size 3 extends down and left",
         PAINTTYPE::BLOCK,
         3,
         {5.0f, 4.0f},
         {".......", "...###.", "...###.", "...###.", ".......", "......."}},
        {"block past the top-right corner keeps to the texture",
         PAINTTYPE::BLOCK,
         3,
         {7.0f, 6.0f},
         {".....##", ".....##", ".......", ".......", ".......", "......."}},
        {"fractions truncate: (2.9, 2.9) is texel (2, 2)",
         PAINTTYPE::CIRCULAR,
         1,
         {2.9f, 2.9f},
         {".......", ".......", "..#....", "..##...", ".......", "......."}},
        {"towards zero, not down: (-0.5, -0.5) is texel (0, 0)",
         PAINTTYPE::BLOCK,
         1,
         {-0.5f, -0.5f},
         {".......", ".......", ".......", ".......", ".......", "#......"}},
        {"size 0 paints nothing",
         PAINTTYPE::BLOCK,
         0,
         {3.0f, 3.0f},
         {".......", ".......", ".......", ".......", ".......", "......."}},
        {"a brush far beyond the texture paints nothing",
         PAINTTYPE::CIRCULAR,
         32,
         {-1.0e9f, 1.0e9f},
         {".......", ".......", ".......", ".......", ".......", "......."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Width and height differ, so a brush that swapped x and y or used the wrong limit would
        // give another picture.
        Texture2D tex(7, 6);
        // The fill gives a known background without green, so each '#' in the picture comes from
        // the brush.
        tex.Fill(Color::Black());
        CreatTexture::PaintAt(tex, c.mPoint, c.mBrush, c.mSize);
        EXPECT_EQ(Picture(tex), c.mPicture);
        // PaintAt leaves the upload to its caller, as the fresh texture's applied revision is
        // still 0.
        EXPECT_EQ(tex.AppliedRevision(), 0u) << "painting does not upload";
    }
}

TEST_F(CreatTextureTest, TheBrushAndItsSizeComeFromThePainter)
{
    PlayOnBoard(
        [this]
        {
            ScriptedInput script;
            script.Hold(2, 3, ScreenOfTexel(10, 10));
            return script;
        });
    // These are changed after the board is built, so the test also shows that the painter reads
    // its brush when it paints.
    mPainter->pPAINTTYPE = PAINTTYPE::CIRCULAR;
    mPainter->brushSize = 3;
    // Frame 1 makes the mask and frame 2 is the one held frame.
    StepFrames(2);
    const Texture2D& mask = *mPainter->MaskTex;
    Texture2D expected(kWidth, kHeight);
    // The pointer is over the centre of texel (10, 10), which lies at 10.5 in texel units and
    // truncates to 10. The background of this texture does not matter, since Picture marks green
    // alone.
    CreatTexture::PaintAt(expected, {10.5f, 10.5f}, PAINTTYPE::CIRCULAR, 3);
    EXPECT_EQ(GreenCount(mask), GreenCount(expected));
    EXPECT_EQ(Picture(mask), Picture(expected));
}

TEST_F(CreatTextureTest, NothingIsPaintedWhenThePointerRayFindsNoCollider)
{
    struct Case
    {
        const char* mName;
        bool mOffBoard;
        int mBoardLayer;
        int mLayerMask;
        bool mCameraIsMain;
        bool mPaints;
    };
    // A layer mask has one bit per layer: 1 << 8 admits layer 8, ~(1 << 8) admits the others, -1
    // admits all and 0 none. For the off-board case, the centre of column 42 lies at -1.5 + 4.25 =
    // 2.75, beyond the board's right edge at 2.5.
    const Case cases[] = {
        {"over the board", false, 0, -1, true, true},
        {"off the board", true, 0, -1, true, false},
        {"the board's layer is in the mask", false, 8, 1 << 8, true, true},
        {"the board's layer is not in the mask", false, 8, ~(1 << 8), true, false},
        {"an empty mask", false, 0, 0, true, false},
        {"no main camera", false, 0, -1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        PlayOnBoard(
            [&]
            {
                ScriptedInput script;
                // Column 42 lies right of the board's last column, 39.
                script.Hold(2, 3, c.mOffBoard ? ScreenOfTexel(42, 10) : ScreenOfTexel(10, 10));
                return script;
            });
        mBoard->GetGameObject().SetLayer(c.mBoardLayer);
        mPainter->layerMask = c.mLayerMask;
        if (!c.mCameraIsMain)
        {
            // The camera still exists but no longer carries the tag that BuildBoard gave it, so it
            // is not found as the main camera.
            mCamera->GetGameObject().SetTag("Untagged");
        }
        StepFrames(1);
        const std::shared_ptr<Texture2D> mask = mPainter->MaskTex;
        StepFrames(1);
        EXPECT_EQ(GreenCount(*mask), c.mPaints ? 1 : 0);
        // One upload comes from making the mask and one from the held frame, whether or not the
        // ray hit.
        EXPECT_EQ(mask->ApplyCount(), 2u) << "the held frame uploads either way";
    }
}

TEST_F(CreatTextureTest, TheSpaceKeyPutsAFreshMaskOnTheMaterial)
{
    PlayOnBoard(
        [this]
        {
            ScriptedInput script;
            script.Hold(2, 3, ScreenOfTexel(10, 10));
            script.KeyDown(4, KeyCode::Space).KeyUp(5, KeyCode::Space);
            // Painting and clearing in one frame: the paint goes to the old mask, the new one is clean.
            script.Hold(6, 7, ScreenOfTexel(20, 20)).KeyDown(6, KeyCode::Space);
            return script;
        });
    // Frame 1 makes the mask, frame 2 paints one texel and frame 3 is the release.
    StepFrames(3);
    const std::shared_ptr<Texture2D> painted = mPainter->MaskTex;
    ASSERT_EQ(GreenCount(*painted), 1);
    // The clear reads the size at the moment of the clear.
    mPainter->TextureSize_X = 20;

    // Frame 4 is the Space press. The painted mask is still held by this test, so it can be
    // compared after the painter has let go of it.
    StepFrames(1);
    const std::shared_ptr<Texture2D> cleared = mPainter->MaskTex;
    ASSERT_NE(cleared, nullptr);
    EXPECT_NE(cleared, painted);
    EXPECT_EQ(cleared->Width(), 20);
    EXPECT_EQ(cleared->Height(), kHeight);
    EXPECT_TRUE(FilledWith(*cleared, kPlane));
    EXPECT_EQ(mMaterial->GetTexture("_MaskTex"), cleared) << "the fresh mask is rebound";
    EXPECT_EQ(GreenCount(*painted), 1) << "the old mask is left as it was";
    EXPECT_EQ(Logs().Count("Is Create"), 1) << "a clear is not a NewTexture";

    StepFrames(1);
    EXPECT_EQ(mPainter->MaskTex, cleared) << "a held key clears once";

    // Setting the width back before frame 6 affects the mask made by that frame's clear, while the
    // mask being painted first is still 20 wide.
    mPainter->TextureSize_X = kWidth;
    StepFrames(1);
    // One painted texel means that the hit was scaled by the old mask's own width: 20.5 / 40 =
    // 0.5125, times 20 is 10.25, so column 10. Scaled by the restored 40 it would be column 20,
    // past the last column 19, and nothing would be painted.
    EXPECT_EQ(GreenCount(*cleared), 1) << "painted before the clear";
    EXPECT_NE(mPainter->MaskTex, cleared);
    // Painting after the clear would leave a green texel here instead.
    EXPECT_EQ(GreenCount(*mPainter->MaskTex), 0);
    EXPECT_EQ(mMaterial->GetTexture("_MaskTex"), mPainter->MaskTex);
}

TEST_F(CreatTextureTest, NewTextureMakesFillsAppliesAndLogsAndClearTextureOnlyFills)
{
    // No frame is stepped in this test, so the painter's own start-up adds neither a mask nor a
    // log line to the counts.
    CreatTexture* painter = NewObject("Painter")->AddComponent<CreatTexture>();
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};

    std::shared_ptr<Texture2D> square;
    // The texture is handed back twice, through the reference argument and as the return value,
    // and both must be the same object.
    const std::shared_ptr<Texture2D> made = painter->NewTexture(square, red);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(made, square);
    EXPECT_EQ(square->Width(), CreatTexture::kDefaultTextureSize);
    EXPECT_EQ(square->Height(), CreatTexture::kDefaultTextureSize);
    EXPECT_TRUE(FilledWith(*square, red));
    EXPECT_EQ(square->AppliedRevision(), square->Revision());
    EXPECT_EQ(square->ApplyCount(), 1u);
    EXPECT_EQ(Logs().Count("Is Create"), 1);

    // Both pointers start on the same texture, so the call shows that the argument is redirected
    // to a new one and the first is not resized or refilled.
    std::shared_ptr<Texture2D> sized = square;
    EXPECT_EQ(painter->NewTexture(3, 2, sized, kPlane), sized);
    EXPECT_NE(sized, square) << "a new texture, not a refill";
    EXPECT_EQ(sized->Width(), 3);
    EXPECT_EQ(sized->Height(), 2);
    EXPECT_TRUE(FilledWith(*sized, kPlane));
    EXPECT_EQ(sized->ApplyCount(), 1u);
    // The log is not cleared in between, so the count includes the line from the first call.
    EXPECT_EQ(Logs().Count("Is Create"), 2);

    std::shared_ptr<Texture2D> cleared;
    CreatTexture::ClearTexture(5, 4, cleared, red);
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(cleared->Width(), 5);
    EXPECT_EQ(cleared->Height(), 4);
    EXPECT_TRUE(FilledWith(*cleared, red));
    // ClearTexture also makes the texture when given an empty pointer, but it neither uploads nor
    // logs; a caller that wants the result shown has to apply it.
    EXPECT_EQ(cleared->ApplyCount(), 0u);
    EXPECT_EQ(Logs().Count("Is Create"), 2);
}

TEST_F(CreatTextureTest, ATemplateSetsThePainterAndItsMaterial)
{
    // The component types must be registered before the load, so that the type names in the
    // template can be turned into components.
    RegisterBattleComponents();
    // mShader and sd hold the same name, which lets the painter pass its shader check. The values
    // given differ from the painter's defaults, apart from none being left to chance: 256 is the
    // bit of layer 8, and the brush is written by its enumerator name.
    Files().Add("Resources/Prefabs/DigPlane.json", R"({"name": "DigPlane", "components": [
        {"type": "Material", "mShader": "Custom/Dig"},
        {"type": "CreatTexture", "layerMask": 256, "pPAINTTYPE": "CIRCULAR", "brushSize": 8,
         "PlaneColor": [1, 1, 1, 1], "TextureSize_X": 16, "TextureSize_Y": 8, "sd": "Custom/Dig",
         "GetShaderTextureName": "_Dig"}]})");
    Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/DigPlane");
    ASSERT_TRUE(prefab);
    GameObject* plane = Instantiate(*prefab);
    ASSERT_NE(plane, nullptr);
    auto* painter = plane->GetComponent<CreatTexture>();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->layerMask, 256);
    EXPECT_EQ(painter->pPAINTTYPE, PAINTTYPE::CIRCULAR);
    EXPECT_EQ(painter->brushSize, 8);
    EXPECT_EQ(painter->PlaneColor, Color::White());
    EXPECT_EQ(painter->sd, "Custom/Dig");
    // The mask is made in the first frame, from the template's sizes and colour.
    StepFrames(1);
    ASSERT_NE(painter->MaskTex, nullptr);
    EXPECT_EQ(painter->MaskTex->Width(), 16);
    EXPECT_EQ(painter->MaskTex->Height(), 8);
    EXPECT_TRUE(FilledWith(*painter->MaskTex, Color::White()));
    EXPECT_EQ(plane->GetComponent<Material>()->GetTexture("_Dig"), painter->MaskTex);
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

TEST_F(CreatTextureTest, TheDefaultsAreTheGamesOwn)
{
    CreatTexture* painter = NewObject("Painter")->AddComponent<CreatTexture>();
    // The values are read straight after the component is added, before a frame could change them.
    EXPECT_EQ(painter->pPAINTTYPE, PAINTTYPE::BLOCK);
    // The numbers are pinned as well as the names, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(PAINTTYPE::BLOCK), 0);
    EXPECT_EQ(static_cast<int>(PAINTTYPE::CIRCULAR), 1);
    EXPECT_EQ(painter->brushSize, 32);
    EXPECT_EQ(painter->PlaneColor, Color::Black());
    EXPECT_EQ(painter->TextureSize_X, 1024);
    EXPECT_EQ(painter->TextureSize_Y, 1024);
    EXPECT_EQ(painter->GetShaderTextureName, "_MaskTex");
    // -1 has all bits set, so by default the pointer ray can hit a collider on any layer.
    EXPECT_EQ(painter->layerMask, -1);
}

} // namespace

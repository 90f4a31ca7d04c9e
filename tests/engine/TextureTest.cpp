// Textures kept for the renderer: texel layout, writes and their revisions, uploads, and the material
// that binds them.

#include "tests/testing/HeadlessFixture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <cmath>
#include <limits>
#include <memory>

using namespace engine;

namespace
{

class TextureTest : public testing_support::HeadlessFixture
{
};

TEST_F(TextureTest, ANewTextureIsTransparentBlackAndRowsRunFromTheBottomUp)
{
    // Unequal sides make a mix-up of width and height visible: texel (2, 1) starts at byte (1 * 3
    // + 2) * 4 = 20 of 24, while (0, 0) starts at 0.
    Texture2D tex(3, 2);
    EXPECT_EQ(tex.Width(), 3);
    EXPECT_EQ(tex.Height(), 2);
    ASSERT_EQ(tex.Pixels().size(), 3u * 2u * 4u);
    for (std::uint8_t byte : tex.Pixels())
    {
        EXPECT_EQ(byte, 0);
    }
    // The initial zero fill is not counted as a write, so both revisions start equal.
    EXPECT_EQ(tex.Revision(), 0u);
    EXPECT_EQ(tex.AppliedRevision(), 0u);

    tex.SetPixel(2, 1, Color{1.0f, 0.0f, 0.0f, 1.0f});
    tex.SetPixel(0, 0, Color{0.0f, 0.0f, 1.0f, 1.0f});
    // (x, y) is at byte (y * width + x) * 4: texel (0, 0) first, (2, 1) last.
    const std::vector<std::uint8_t>& bytes = tex.Pixels();
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)),
              (std::vector<std::uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.end() - 4, bytes.end())),
              (std::vector<std::uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(tex.GetPixel(2, 1), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // A neighbour in the same row as the red texel must stay clear, which shows that a write
    // touches only its own four bytes.
    EXPECT_EQ(tex.GetPixel(1, 1), Color::Clear());
}

TEST_F(TextureTest, ChannelsAreLimitedAndRoundedToBytes)
{
    struct Case
    {
        float mChannel;
        std::uint8_t mByte;
    };
    // The channel is limited to 0..1, scaled by 255 and rounded to the nearest byte: 0.5 gives
    // 127.5 and becomes 128, while 0.499 / 255 gives 0.499 and becomes 0. NaN needs a defined
    // result because converting it straight to an integer is undefined behaviour in C++.
    const Case cases[] = {
        {0.0f, 0},
        {1.0f, 255},
        {0.5f, 128},
        {0.2f, 51},
        {1.0f / 255.0f, 1},
        {0.499f / 255.0f, 0},
        {-1.0f, 0},
        {7.0f, 255},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 255},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mChannel);
        Texture2D tex(1, 1);
        // Red and alpha both carry the tested value, so alpha must follow the same rule as colour;
        // green and blue stay fixed to catch swapped channels.
        tex.SetPixel(0, 0, Color{c.mChannel, 1.0f, 0.0f, c.mChannel});
        EXPECT_EQ(tex.GetPixel32(0, 0), (Color32{c.mByte, 255, 0, c.mByte}));
        // Reading returns the stored byte over 255, not the float written: 0.5 comes back as 128 /
        // 255, about 0.502.
        EXPECT_FLOAT_EQ(tex.GetPixel(0, 0).r, static_cast<float>(c.mByte) / 255.0f);
    }
}

TEST_F(TextureTest, EveryWriteBumpsTheRevisionAndApplyMarksWhatTheRendererUploads)
{
    Texture2D tex(4, 4);
    // Filling all 16 texels counts as one write, not one for each texel.
    tex.Fill(Color::Black());
    EXPECT_EQ(tex.Revision(), 1u);
    // Apply brings the applied revision up to the current one and counts the call; it does not add
    // a revision itself.
    tex.Apply();
    EXPECT_EQ(tex.AppliedRevision(), 1u);
    EXPECT_EQ(tex.ApplyCount(), 1u);

    tex.SetPixel(1, 1, Color::White());
    tex.SetPixel(1, 1, Color::White());
    EXPECT_EQ(tex.Revision(), 3u) << "a write of the same colour is still a write";
    EXPECT_EQ(tex.AppliedRevision(), 1u) << "not uploaded until applied";

    struct Case
    {
        int mX;
        int mY;
    };
    // One point past each edge, then one far away. Each axis needs its own range check: with width
    // 4, the offset formula would place (4, 0) on texel (0, 1), inside the buffer but wrong.
    for (const Case& c : {Case{-1, 0}, Case{0, -1}, Case{4, 0}, Case{0, 4}, Case{100000, -100000}})
    {
        SCOPED_TRACE(testing::Message() << c.mX << ", " << c.mY);
        tex.SetPixel(c.mX, c.mY, Color::White());
        EXPECT_EQ(tex.Revision(), 3u) << "outside: no write";
        // Reading outside gives a default Color32 instead of touching the buffer.
        EXPECT_EQ(tex.GetPixel32(c.mX, c.mY), Color32{});
    }
    // The two writes since the last Apply are covered by a single call, which moves the applied
    // revision from 1 to 3.
    tex.Apply();
    EXPECT_EQ(tex.AppliedRevision(), tex.Revision());
    EXPECT_EQ(tex.ApplyCount(), 2u);
}

TEST_F(TextureTest, ASizeOutsideTheLimitsIsLoggedAndClamped)
{
    struct Case
    {
        int mWidth;
        int mHeight;
        int mUsedWidth;
        int mUsedHeight;
        bool mError;
    };
    // Zero and kMaxSize are both inside the limits and log nothing. Negative sides become 0 and
    // larger ones kMaxSize. The last row breaks both limits at once and still expects a single
    // error.
    const Case cases[] = {
        {0, 0, 0, 0, false},
        {Texture2D::kMaxSize, 1, Texture2D::kMaxSize, 1, false},
        {-3, 2, 0, 2, true},
        {2, Texture2D::kMaxSize + 1, 2, Texture2D::kMaxSize, true},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), Texture2D::kMaxSize, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mWidth << " x " << c.mHeight);
        // Emptied for each row so the error count below belongs to this constructor alone.
        Logs().Clear();
        Texture2D tex(c.mWidth, c.mHeight);
        EXPECT_EQ(tex.Width(), c.mUsedWidth);
        EXPECT_EQ(tex.Height(), c.mUsedHeight);
        // The cast comes first so that the whole product is computed in std::size_t rather than
        // int.
        EXPECT_EQ(tex.Pixels().size(), static_cast<std::size_t>(c.mUsedWidth) * c.mUsedHeight * 4u);
        EXPECT_EQ(Logs().Texts(LogLevel::Error).size(), c.mError ? 1u : 0u);
        // Both writes must also get through on textures with a zero side, where (0, 0) is already
        // outside and there are no texels to fill.
        tex.Fill(Color::White());
        tex.SetPixel(0, 0, Color::White());
    }
}

TEST_F(TextureTest, AMaterialBindsOneTextureAPropertyAndCopiesStartWithNone)
{
    Files().Add("Resources/Prefabs/Masked.json",
                R"({"name": "Masked", "components": [{"type": "Material", "mShader": "Custom/Mask"}]})");
    // The load path leaves out the "Resources/" folder and the ".json" ending of the file added
    // above.
    Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Masked");
    ASSERT_TRUE(prefab);
    GameObject* object = Instantiate(*prefab);
    ASSERT_NE(object, nullptr);
    auto* material = object->GetComponent<Material>();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->mShader, "Custom/Mask");
    // The prefab sets only the shader name, so the material begins with no bindings and an unknown
    // property reads as null.
    EXPECT_TRUE(material->Textures().empty());
    EXPECT_EQ(material->GetTexture("_MaskTex"), nullptr);

    // Two textures of equal size, told apart below by pointer and not by content.
    auto first = std::make_shared<Texture2D>(2, 2);
    auto second = std::make_shared<Texture2D>(2, 2);
    material->SetTexture("_MaskTex", first);
    material->SetTexture("_Other", first);
    // Setting a property again replaces its texture, and one texture may serve several properties:
    // three calls leave two bindings.
    material->SetTexture("_MaskTex", second);
    EXPECT_EQ(material->GetTexture("_MaskTex"), second);
    EXPECT_EQ(material->GetTexture("_Other"), first);
    EXPECT_EQ(material->Textures().size(), 2u);
    // Null removes the binding rather than storing an empty one, so the count drops from 2 to 1.
    material->SetTexture("_Other", nullptr);
    EXPECT_EQ(material->GetTexture("_Other"), nullptr);
    EXPECT_EQ(material->Textures().size(), 1u);

    // The source still has "_MaskTex" bound here, so the empty list on the copy shows that
    // bindings are left behind while the described mShader is carried over.
    GameObject* copy = Instantiate(*object);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Material>()->mShader, "Custom/Mask");
    EXPECT_TRUE(copy->GetComponent<Material>()->Textures().empty());
}

} // namespace

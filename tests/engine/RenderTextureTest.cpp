// RenderTexture: its size within the allowed range, and the blank texture the UI samples.

#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

TEST(RenderTextureTest, SidesStayWithinOneAndTheLargestTexture)
{
    struct Case
    {
        int mWidth;
        int mHeight;
        int mExpectedWidth;
        int mExpectedHeight;
    };
    // Each side is clamped on its own. Zero and a negative both come up to 1, and one past the
    // maximum comes down to it while the 7 beside it stays as it is.
    for (const Case& c : {Case{300, 200, 300, 200}, Case{0, -5, 1, 1},
                          Case{Texture2D::kMaxSize + 1, 7, Texture2D::kMaxSize, 7}})
    {
        SCOPED_TRACE(testing::Message() << c.mWidth << " x " << c.mHeight);
        RenderTexture target(c.mWidth, c.mHeight);
        EXPECT_EQ(target.Width(), c.mExpectedWidth);
        EXPECT_EQ(target.Height(), c.mExpectedHeight);
        ASSERT_NE(target.Texture(), nullptr);
        EXPECT_EQ(target.Texture()->Width(), c.mExpectedWidth);
        EXPECT_EQ(target.Texture()->Height(), c.mExpectedHeight);

        // Resizing has to keep the same range as the constructor. No case expects 2 x 2, so a
        // SetSize that did nothing would fail here.
        RenderTexture resized(2, 2);
        resized.SetSize(c.mWidth, c.mHeight);
        EXPECT_EQ(resized.Width(), c.mExpectedWidth);
        EXPECT_EQ(resized.Texture()->Height(), c.mExpectedHeight);
    }
}

TEST(RenderTextureTest, TheTextureIsBlankAndChangesOnlyWithTheSize)
{
    RenderTexture target(4, 3);
    // Held as a shared pointer so that the first texture outlives the resize below. Its address
    // then cannot be reused, which keeps the pointer comparisons meaningful.
    const std::shared_ptr<Texture2D> first = target.Texture();
    EXPECT_EQ(first->GetPixel32(0, 0), Color32{});
    EXPECT_EQ(first->GetPixel32(3, 2), Color32{});

    // Setting the size it already has must not replace the texture.
    target.SetSize(4, 3);
    EXPECT_EQ(target.Texture(), first);

    target.SetSize(5, 3);
    ASSERT_NE(target.Texture(), first);
    EXPECT_EQ(target.Texture()->Width(), 5);
    // Column 4 did not exist at the old width of 4, so this reads a texel that only the new
    // texture has.
    EXPECT_EQ(target.Texture()->GetPixel32(4, 2), Color32{});
    EXPECT_EQ(first->Width(), 4) << "a sampler holding the old texture keeps a valid one";
}

} // namespace

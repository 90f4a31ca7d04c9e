// A window resized far beyond what the GL driver can draw keeps running and drawing: its drawable stays
// within the driver's limits.

#include "tests/window/WindowFixture.h"

#include <gtest/gtest.h>

namespace
{

class WindowSizeLimitTest : public window_testing::WindowFixture
{
};

TEST_F(WindowSizeLimitTest, AHugeWindowKeepsDrawing)
{
    StartGame(5);
    ASSERT_TRUE(mEngine);
    Step(5);
    // The largest size X11 takes; Mesa's software driver alone stops at 16384 pixels on a side.
    mWindow->Resize({32767.0f, 32767.0f});
    Step(3);
    const engine::Vector2 drawable = mWindow->DrawableSize();
    EXPECT_GT(drawable.x, 540.0f);
    EXPECT_LE(drawable.x, static_cast<float>(Renderer().LargestDrawableSide()));
    EXPECT_LE(drawable.y, static_cast<float>(Renderer().LargestDrawableSide()));
    EXPECT_EQ(GetEngine().ScreenSize(), drawable);

    const engine::Screenshot& shot = Shoot();
    ASSERT_FALSE(shot.Empty());
    EXPECT_EQ(shot.mWidth, static_cast<int>(drawable.x));
    EXPECT_EQ(shot.mHeight, static_cast<int>(drawable.y));
    // The home screen is drawn over the whole of it: the camera's dark blue behind, the UI on it.
    int background = 0;
    int samples = 0;
    for (int y = 3; y < shot.mHeight; y += 7)
    {
        for (int x = 3; x < shot.mWidth; x += 7)
        {
            background += window_testing::Near(shot.At(x, y), {48, 77, 120, 255}, 8) ? 1 : 0;
            ++samples;
        }
    }
    EXPECT_GT(background, samples / 2);
    EXPECT_LT(background, samples);
}

} // namespace

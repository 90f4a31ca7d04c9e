// scripts/screenshots, which makes the README's pictures: run into a fresh folder, it writes each picture
// as a PNG of the window's size showing its screen.

#include "tests/window/PngImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

namespace
{

/// Share of pShot's pixels for which pTest holds.
double Share(const engine::Screenshot& pShot, const std::function<bool(engine::Color32)>& pTest)
{
    long count = 0;
    for (int y = 0; y < pShot.mHeight; ++y)
    {
        for (int x = 0; x < pShot.mWidth; ++x)
        {
            count += pTest(pShot.At(x, y)) ? 1 : 0;
        }
    }
    return static_cast<double>(count) / (static_cast<double>(pShot.mWidth) * pShot.mHeight);
}

bool HomeBlue(engine::Color32 pPixel)
{
    return std::abs(pPixel.r - 48) < 8 && std::abs(pPixel.g - 77) < 8 && std::abs(pPixel.b - 120) < 8;
}

bool BoardGreen(engine::Color32 pPixel)
{
    return pPixel.g > pPixel.r + 40 && pPixel.g > pPixel.b + 30;
}

TEST(ScreenshotsScriptTest, ItWritesThePicturesOfTheHomeScreenAndTwoBattles)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
    {
        GTEST_SKIP() << "No display: window tests run under a virtual X server (scripts/test uses xvfb-run).";
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fortdig-screenshots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The program is already built; the quick run takes the mid-battle picture earlier.
    const std::string command = std::string("SKIP_SETUP=1 SKIP_BUILD=1 SHOTS_QUICK=1 FORTDIG=") +
                                FORTDIG_PROGRAM + " " + FORTDIG_SOURCE_DIR + "/scripts/screenshots " +
                                dir.string() + " > " + (dir.string() + ".log") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << dir.string() << ".log";

    struct Picture
    {
        const char* mName;
        std::function<bool(engine::Color32)> mMostly;
    };
    for (const Picture& picture : {Picture{"home", HomeBlue}, Picture{"battle-start", BoardGreen},
                                   Picture{"battle-midway", BoardGreen}})
    {
        SCOPED_TRACE(picture.mName);
        const std::filesystem::path png = dir / (std::string(picture.mName) + ".png");
        ASSERT_TRUE(std::filesystem::exists(png));
        const engine::Screenshot shot = window_testing::ReadPng(png.string());
        ASSERT_FALSE(shot.Empty()) << "not a readable PNG: " << png;
        EXPECT_EQ(shot.mWidth, 540);
        EXPECT_EQ(shot.mHeight, 960);
        EXPECT_GT(Share(shot, picture.mMostly), 0.5) << "the picture shows its screen";
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove(dir.string() + ".log");
}

} // namespace

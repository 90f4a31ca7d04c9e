// scripts/screenshots, which makes the README's pictures: run into a fresh folder, it writes each picture
// as a PNG of the window's size showing its screen, the panels with their colours over the screen behind.

#include "tests/window/PngImage.h"
#include "tests/window/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

namespace
{

using window_testing::Near;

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

bool CardWhite(engine::Color32 pPixel)
{
    return pPixel.r > 240 && pPixel.g > 240 && pPixel.b > 240;
}

/// Share of the pixels of pShot's part between the fractions pLeft..pRight of its width and pTop..pBottom
/// of its height (from the top) for which pTest holds.
double ShareIn(const engine::Screenshot& pShot, double pLeft, double pTop, double pRight, double pBottom,
               const std::function<bool(engine::Color32)>& pTest)
{
    long count = 0;
    long total = 0;
    for (int y = static_cast<int>(pTop * pShot.mHeight); y < static_cast<int>(pBottom * pShot.mHeight); ++y)
    {
        for (int x = static_cast<int>(pLeft * pShot.mWidth); x < static_cast<int>(pRight * pShot.mWidth); ++x)
        {
            ++total;
            count += pTest(pShot.At(x, pShot.mHeight - 1 - y)) ? 1 : 0;
        }
    }
    return total == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(total);
}

TEST(ScreenshotsScriptTest, ItWritesThePicturesOfTheHomeScreenItsPanelsAndTwoBattles)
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
        std::function<void(const engine::Screenshot&)> mCheck;
    };
    const Picture pictures[] = {
        {"home", [](const engine::Screenshot& pShot) { EXPECT_GT(Share(pShot, HomeBlue), 0.5); }},
        {"settings",
         [](const engine::Screenshot& pShot)
         {
             // The white card over the middle, its two green switches, the home screen dimmed around it.
             EXPECT_GT(ShareIn(pShot, 0.2, 0.3, 0.8, 0.65, CardWhite), 0.5) << "the panel's card";
             EXPECT_GT(ShareIn(pShot, 0.55, 0.35, 0.85, 0.5,
                               [](engine::Color32 p) {
                                   return Near(p, {39, 174, 96, 255}, 16);
                               }),
                       0.3)
                 << "its switches, on";
             EXPECT_LT(Share(pShot, HomeBlue), 0.1) << "the home screen behind it is dimmed";
             EXPECT_GT(Share(pShot,
                             [](engine::Color32 p) {
                                 return Near(p, {48, 77, 120, 255}, 60);
                             }),
                       0.1)
                 << "but still there";
         }},
        {"new-monster",
         [](const engine::Screenshot& pShot)
         {
             // The card over the board, the monster in its preview box and the progress bar's purple.
             EXPECT_GT(ShareIn(pShot, 0.1, 0.15, 0.9, 0.8, CardWhite), 0.4) << "the panel's card";
             EXPECT_GT(ShareIn(pShot, 0.25, 0.2, 0.75, 0.46, window_testing::IsBlueish), 0.15)
                 << "the monster in its preview";
             EXPECT_GT(ShareIn(pShot, 0.1, 0.48, 0.75, 0.55,
                               [](engine::Color32 p) {
                                   return Near(p, {155, 89, 182, 255}, 16);
                               }),
                       0.05)
                 << "the progress made";
         }},
        {"battle-start", [](const engine::Screenshot& pShot) { EXPECT_GT(Share(pShot, BoardGreen), 0.5); }},
        {"battle-midway", [](const engine::Screenshot& pShot) { EXPECT_GT(Share(pShot, BoardGreen), 0.5); }},
        {"battle-capture", [](const engine::Screenshot& pShot) { EXPECT_GT(Share(pShot, BoardGreen), 0.5); }},
        {"first-match-guide",
         [](const engine::Screenshot& pShot)
         {
             // The rules' dark card, in a band of the board between the forts, and the white hand.
             const auto dark = [](engine::Color32 p) { return p.r < 60 && p.g < 60 && p.b < 60; };
             double band = 0.15;
             double darkest = 0.0;
             for (double top = 0.15; top < 0.9; top += 0.01)
             {
                 if (const double share = ShareIn(pShot, 0.1, top, 0.9, top + 0.1, dark); share > darkest)
                 {
                     darkest = share;
                     band = top;
                 }
             }
             EXPECT_GT(darkest, 0.5) << "the rules' card";
             EXPECT_GT(ShareIn(pShot, 0.1, band, 0.9, band + 0.1, CardWhite), 0.03)
                 << "the rules written on it";
             EXPECT_GT(ShareIn(pShot, 0.0, 0.1, 1.0, 0.8, CardWhite), 0.004) << "the hand on the board";
             EXPECT_GT(Share(pShot, BoardGreen), 0.4);
         }},
        {"win",
         [](const engine::Screenshot& pShot)
         {
             // The card, and confetti in the look's colours above it, over the dimmed board.
             EXPECT_GT(ShareIn(pShot, 0.1, 0.25, 0.9, 0.7, CardWhite), 0.5) << "the panel's card";
             EXPECT_GT(ShareIn(pShot, 0.0, 0.0, 1.0, 0.2,
                               [](engine::Color32 p)
                               {
                                   return Near(p, {47, 128, 237, 255}, 30) ||
                                          Near(p, {235, 87, 87, 255}, 30) || Near(p, {39, 174, 96, 255}, 30);
                               }),
                       0.003)
                 << "confetti";
         }},
        {"loss",
         [](const engine::Screenshot& pShot)
         {
             // The card with its red title and, under it, the grey line that says why.
             EXPECT_GT(ShareIn(pShot, 0.1, 0.3, 0.9, 0.65, CardWhite), 0.4) << "the panel's card";
             EXPECT_GT(ShareIn(pShot, 0.25, 0.36, 0.75, 0.42,
                               [](engine::Color32 p) {
                                   return Near(p, {79, 79, 79, 255}, 40);
                               }),
                       0.03)
                 << "the reason line";
         }},
    };
    for (const Picture& picture : pictures)
    {
        SCOPED_TRACE(picture.mName);
        const std::filesystem::path png = dir / (std::string(picture.mName) + ".png");
        ASSERT_TRUE(std::filesystem::exists(png));
        const engine::Screenshot shot = window_testing::ReadPng(png.string());
        ASSERT_FALSE(shot.Empty()) << "not a readable PNG: " << png;
        EXPECT_EQ(shot.mWidth, 540);
        EXPECT_EQ(shot.mHeight, 960);
        picture.mCheck(shot);
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove(dir.string() + ".log");
}

} // namespace

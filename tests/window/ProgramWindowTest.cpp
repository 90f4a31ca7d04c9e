// The program in its window: --screenshot writes what the window showed, --debug shows the debug console
// from the start, and without a display the program says so in one line and exits.

#include "tests/window/PngImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{

/// A fresh folder for one test's files.
std::filesystem::path TestFolder(const std::string& pName)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("fortdig-window-" + pName + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// Runs the program with pArguments (after pPrefix, such as an env call); its exit status, and what it
/// printed to the error stream in pErrors.
int RunProgram(const std::string& pArguments, const std::filesystem::path& pDir, std::string& pErrors,
               const std::string& pPrefix = "")
{
    const std::filesystem::path errors = pDir / "stderr.txt";
    const std::string command = pPrefix + std::string(FORTDIG_PROGRAM) + " " + pArguments + " > " +
                                (pDir / "stdout.txt").string() + " 2> " + errors.string();
    const int status = std::system(command.c_str());
    pErrors.clear();
    if (FILE* file = std::fopen(errors.string().c_str(), "r"))
    {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, file) != nullptr)
        {
            pErrors += buffer;
        }
        std::fclose(file);
    }
    return status;
}

TEST(ProgramWindowTest, TheScreenshotShowsTheHomeScreen)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
    {
        GTEST_SKIP() << "No display: window tests run under a virtual X server (scripts/test uses xvfb-run).";
    }
    const std::filesystem::path dir = TestFolder("shot");
    const std::filesystem::path png = dir / "home.png";
    std::string errors;
    const int status = RunProgram("--frames 20 --seed 4 --window 360x640 --data-dir " +
                                      (dir / "data").string() + " --screenshot " + png.string(),
                                  dir, errors);
    ASSERT_EQ(status, 0) << errors;
    const engine::Screenshot shot = window_testing::ReadPng(png.string());
    ASSERT_FALSE(shot.Empty()) << "no readable PNG at " << png;
    EXPECT_EQ(shot.mWidth, 360);
    EXPECT_EQ(shot.mHeight, 640);
    // The home camera's dark blue behind, the UI on it: both show.
    int background = 0;
    int other = 0;
    for (int y = 0; y < shot.mHeight; ++y)
    {
        for (int x = 0; x < shot.mWidth; ++x)
        {
            const engine::Color32 p = shot.At(x, y);
            const bool dark = std::abs(p.r - 48) < 8 && std::abs(p.g - 77) < 8 && std::abs(p.b - 120) < 8;
            (dark ? background : other) += 1;
        }
    }
    EXPECT_GT(background, shot.mWidth * shot.mHeight / 2);
    EXPECT_GT(other, shot.mWidth * shot.mHeight / 50);
    std::filesystem::remove_all(dir);
}

TEST(ProgramWindowTest, DebugShowsTheConsoleFromTheStart)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
    {
        GTEST_SKIP() << "No display: window tests run under a virtual X server (scripts/test uses xvfb-run).";
    }
    // The console is set up only when it first opens: with --debug, that is before the first frame.
    const std::filesystem::path dir = TestFolder("debug");
    engine::Screenshot shots[2];
    for (int debug = 0; debug < 2; ++debug)
    {
        const std::filesystem::path png = dir / (debug ? "debug.png" : "plain.png");
        std::string errors;
        const int status = RunProgram(
            std::string(debug ? "--debug " : "") + "--frames 3 --seed 4 --window 360x640 --data-dir " +
                (dir / (debug ? "debug" : "plain")).string() + " --screenshot " + png.string(),
            dir, errors);
        ASSERT_EQ(status, 0) << errors;
        shots[debug] = window_testing::ReadPng(png.string());
        ASSERT_FALSE(shots[debug].Empty()) << "no readable PNG at " << png;
    }
    // The console's group title line, on its near-black body (its title bar is nearly the home's blue).
    int changed = 0;
    int count = 0;
    for (int y = 510; y < 535; ++y)
    {
        for (int x = 12; x < 120; ++x, ++count)
        {
            const engine::Color32 a = shots[0].At(x, y);
            const engine::Color32 b = shots[1].At(x, y);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, count / 2) << "the console is drawn over the home screen";
    std::filesystem::remove_all(dir);
}

TEST(ProgramWindowTest, WithoutADisplayTheProgramSaysSoAndStops)
{
    const std::filesystem::path dir = TestFolder("nodisplay");
    // No display at all: the window cannot open, and the one error line suggests the way out.
    std::string errors;
    const int status = RunProgram("--frames 5 --data-dir " + (dir / "data").string(), dir, errors,
                                  "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ");
    EXPECT_NE(status, 0);
    EXPECT_NE(errors.find("--headless"), std::string::npos) << errors;
    std::filesystem::remove_all(dir);
}

} // namespace

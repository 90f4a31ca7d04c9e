/*
 * Checks the rotating log file in a temporary folder of its own, made before each test and removed
 * after it. The main test writes more than the files may hold together, closes the log and then
 * reads sizes and contents back. A LogCapture listens alongside, to show that captures do not
 * depend on the file.
 */
#include "engine/log/Debug.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace
{

class LogFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Debug::SetConsoleEnabled(false);
        mDir = fs::temp_directory_path() / ("fortdig-logfile-" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override
    {
        Debug::CloseLogFile();
        fs::remove_all(mDir);
    }
    static std::string Read(const fs::path& pPath)
    {
        std::ifstream in(pPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path mDir;
};

TEST_F(LogFileTest, KeepsEveryLevelInFilesOfBoundedSize)
{
    const fs::path path = mDir / "game.log";
    std::string error;
    // Each file may hold 4000 bytes, and two older copies are kept.
    ASSERT_TRUE(Debug::OpenLogFile(path.string(), 4000, 2, error)) << error;
    LogCapture capture;
    // The messages alone are 9890 bytes, and the level mark and line break add at least 7 to each:
    // 12690 or more in all, beyond what three files of 4000 can hold, so the oldest lines must go.
    for (int i = 0; i < 400; ++i)
    {
        Debug::Log("debug line {} of the run", i);
    }
    Debug::LogWarning("a warning");
    Debug::CloseLogFile();
    Debug::Log("after the close");

    // The newest lines in game.log, the older ones in two copies, the oldest gone; none past the bound.
    ASSERT_TRUE(fs::exists(path));
    EXPECT_TRUE(fs::exists(mDir / "game.1.log"));
    EXPECT_TRUE(fs::exists(mDir / "game.2.log"));
    EXPECT_FALSE(fs::exists(mDir / "game.3.log"));
    for (const char* name : {"game.log", "game.1.log", "game.2.log"})
    {
        EXPECT_LE(fs::file_size(mDir / name), 4000u) << name;
    }
    const std::string newest = Read(path);
    EXPECT_NE(newest.find("] [D] debug line 399 of the run\n"), std::string::npos) << newest;
    EXPECT_NE(newest.find("] [W] a warning\n"), std::string::npos);
    EXPECT_EQ(newest.find("after the close"), std::string::npos);
    EXPECT_EQ(Read(mDir / "game.2.log").find("debug line 0 of"), std::string::npos);
    // Captures still hear every line.
    EXPECT_EQ(capture.Count("of the run"), 400);
    EXPECT_TRUE(capture.Contains("after the close"));
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedIsRefusedWithAReason)
{
    std::string error;
    // A folder of that name makes opening a file there fail.
    fs::create_directories(mDir / "folder.log");
    EXPECT_FALSE(Debug::OpenLogFile((mDir / "folder.log").string(), 4000, 2, error));
    EXPECT_FALSE(error.empty());
}

} // namespace

// Several instances of the game start at once on one damaged database: exactly one moves it aside, and
// every instance ends up on the same fresh file.

#include "engine/backends/SqliteStorage.h"
#include "engine/log/LogCapture.h"
#include "engine/random/RandomSource.h"
#include "tests/storage_crash/ChildProcess.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using crashtest::Clock;

constexpr int kInstances = 4;
constexpr int kRounds = 8; // the race is a matter of timing, so it gets several chances to show

std::string ReadBytes(const fs::path& pPath)
{
    std::ifstream in(pPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(StorageRecoveryRaceTest, InstancesStartingOnADamagedFileRecoverItOnceAndShareTheFreshOne)
{
    engine::Debug::SetConsoleEnabled(false);
    engine::LogCapture logs;
    const fs::path root =
        fs::temp_directory_path() / fmt::format("fortdig-race-{:x}", std::random_device{}());
    // The fixed seed gives the same garbage on every run, while the folder name comes from
    // random_device so that separate runs do not share files.
    engine::RandomSource random(4242);

    for (int round = 0; round < kRounds; ++round)
    {
        SCOPED_TRACE(fmt::format("round {}", round));
        // Each round has its own folder, so files set aside in an earlier round are not counted
        // again.
        const fs::path dir = root / std::to_string(round);
        fs::create_directories(dir);
        std::string garbage(30000, '\0');
        for (char& c : garbage)
        {
            c = static_cast<char>(random.NextU64());
        }
        // The temporary stream is closed at the end of this statement, so the garbage is written
        // out before any child starts.
        std::ofstream(dir / engine::SqliteStorage::FileName, std::ios::binary) << garbage;

        int go[2];
        // This pipe is the starting gate: the children get its read end and nothing is ever
        // written to it. Close-on-exec keeps them from inheriting the write end; a child that held
        // it would stop the others from seeing the end of input when the parent closes its copy.
        ASSERT_EQ(pipe2(go, O_CLOEXEC), 0);
        std::vector<crashtest::Child> children;
        for (int i = 0; i < kInstances; ++i)
        {
            auto child = crashtest::Spawn(FORTDIG_RECOVERY_CHILD, {dir.string(), std::to_string(i)}, go[0]);
            ASSERT_TRUE(child.has_value()) << "could not start " << FORTDIG_RECOVERY_CHILD;
            children.push_back(std::move(*child));
        }
        close(go[0]);
        close(go[1]); // every child sees the end of its input now

        int setAside = 0;
        for (crashtest::Child& child : children)
        {
            child.ReadUntil(Clock::now() + std::chrono::seconds(60));
            close(child.mOut);
            int status = 0;
            ASSERT_EQ(waitpid(child.mPid, &status, 0), child.mPid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << child.mText;
            EXPECT_NE(child.mText.find("persistent 1\n"), std::string::npos) << child.mText;
            // An instance that moved nothing prints "aside " with an empty path. Three such
            // outputs and one with a path give a count of 1.
            setAside += child.mText.find("aside \n") == std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(setAside, 1);

        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(dir))
        {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            {
                copies.push_back(entry.path());
            }
        }
        ASSERT_EQ(copies.size(), 1u) << "the damaged file must be moved aside once";
        // The damaged file must survive the move byte for byte.
        EXPECT_EQ(ReadBytes(copies[0]), garbage);

        // Opened only after every child has been reaped. An empty aside path here means the file
        // they left behind needed no further recovery.
        auto storage = engine::SqliteStorage::Open(dir.string());
        ASSERT_TRUE(storage->IsPersistent());
        EXPECT_TRUE(storage->SetAsidePath().empty());
        for (int i = 0; i < kInstances; ++i)
        {
            // Finding the record and the preference of every instance in one file shows that none
            // of them wrote to a database that was then moved away. The doubled braces are format
            // escapes: instance 0 gives {"n":"0"}.
            EXPECT_EQ(storage->SaveData().Load(fmt::format("Instance{}", i)),
                      fmt::format("{{\"n\":\"{}\"}}", i));
            EXPECT_EQ(storage->Preferences().GetString(fmt::format("Seen{}", i)), std::to_string(i));
        }
    }
    std::error_code ignored;
    // The error_code overload keeps a failed cleanup from throwing.
    fs::remove_all(root, ignored);
}

} // namespace

// Kills a process in the middle of saving, hundreds of times, and checks that the stored record is
// always whole and is the last value saved or the one in flight.

#include "engine/backends/SqliteStorage.h"
#include "engine/log/LogCapture.h"
#include "engine/random/RandomSource.h"
#include "tests/storage_crash/ChildProcess.h"
#include "tests/storage_crash/CounterRecord.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using crashtest::Clock;

constexpr int kRounds = 220;

/// What one child printed: the value it continued from and the last value whose save returned.
struct Report
{
    std::optional<long> mStart;
    std::optional<long> mLastSaved;
    int mSaves = 0;
};

Report Parse(const std::string& pText)
{
    Report report;
    std::istringstream lines(pText);
    std::string line;
    while (std::getline(lines, line))
    {
        if (lines.eof())
        {
            break; // a line without its newline was cut by the kill
        }
        long value = 0;
        if (std::sscanf(line.c_str(), "start %ld", &value) == 1)
        {
            report.mStart = value;
        }
        else if (std::sscanf(line.c_str(), "saved %ld", &value) == 1)
        {
            report.mLastSaved = value;
            ++report.mSaves;
        }
    }
    return report;
}

TEST(StorageCrashTest, KilledWhileSavingLeavesTheLastOrTheNextRecordWhole)
{
    engine::Debug::SetConsoleEnabled(false);
    engine::LogCapture logs;
    const fs::path dir =
        fs::temp_directory_path() / fmt::format("fortdig-crash-{:x}", std::random_device{}());
    fs::create_directories(dir);
    engine::RandomSource random(20261223);

    long stored = 0; // the counter after the previous round; 0 while there is none
    int kills = 0;
    int midRun = 0;          // killed after at least one save of its round
    int beforeFirstSave = 0; // opened the database, killed before its first save returned
    int duringStartUp = 0;   // killed before it reported the value it continues from
    int inFlight = 0;        // the stored value was one the child had not yet reported
    int absent = 0;          // no record yet after the kill
    const auto began = Clock::now();

    for (int round = 0; round < kRounds; ++round)
    {
        SCOPED_TRACE(fmt::format("round {}", round));
        auto child = crashtest::Spawn(FORTDIG_CRASH_CHILD, {dir.string()});
        ASSERT_TRUE(child.has_value()) << "could not start " << FORTDIG_CRASH_CHILD;

        // Most rounds count the delay from the child's start line, so they land while it saves; every
        // fourth counts from the spawn, so some land while it opens and recovers the database.
        const auto delay = std::chrono::milliseconds(random.Range(1, 31));
        bool ended = false;
        if (round % 4 != 0)
        {
            ended = child->ReadUntil(Clock::now() + std::chrono::seconds(30), true);
        }
        if (!ended)
        {
            ended = child->ReadUntil(Clock::now() + delay);
        }
        kill(child->mPid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child->mPid, &status, 0), child->mPid);
        child->ReadUntil(Clock::now() + std::chrono::seconds(10));
        close(child->mOut);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself, status " << status << ", output:\n"
            << child->mText;
        ++kills;

        const Report report = Parse(child->mText);
        if (report.mStart)
        {
            ASSERT_EQ(*report.mStart, stored) << "the child must continue from the stored value";
        }
        const long last = report.mLastSaved.value_or(stored);
        if (report.mSaves > 0)
        {
            ++midRun;
        }
        else if (report.mStart)
        {
            ++beforeFirstSave;
        }
        else
        {
            ++duringStartUp;
        }

        auto storage = engine::SqliteStorage::Open(dir.string());
        ASSERT_TRUE(storage->IsPersistent());
        ASSERT_TRUE(storage->SetAsidePath().empty()) << "a killed database must never count as damaged";
        const auto text = storage->SaveData().Load("Counter");
        storage.reset();
        if (!text)
        {
            ASSERT_EQ(last, 0) << "the record vanished";
            ++absent;
            continue;
        }
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << "torn record: " << *text;
        ASSERT_TRUE(json.contains("n") && json["n"].is_number_integer()) << *text;
        ASSERT_TRUE(json.contains("pad") && json["pad"].is_string()) << *text;
        ASSERT_TRUE(json.contains("check") && json["check"].is_string()) << *text;
        const long n = json["n"].get<long>();
        const std::string pad = json["pad"].get<std::string>();
        ASSERT_EQ(pad, crashtest::Pad(n)) << "mixed record";
        ASSERT_EQ(json["check"].get<std::string>(), crashtest::Check(n, pad)) << "mixed record";
        ASSERT_TRUE(n == last || (n == last + 1 && report.mStart))
            << "stored " << n << ", last reported " << last;
        if (n == last + 1)
        {
            ++inFlight;
        }
        stored = n;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();

    std::cout << fmt::format("kills: {}, mid-run: {}, before the first save: {}, during start-up: {}, "
                             "record one ahead of the last report: {}, no record yet: {}, final value: {}, "
                             "{:.1f} s\n",
                             kills, midRun, beforeFirstSave, duringStartUp, inFlight, absent, stored,
                             seconds);
    RecordProperty("kills", kills);
    RecordProperty("midRun", midRun);
    RecordProperty("finalValue", static_cast<int>(stored));

    EXPECT_GE(kills, 200);
    EXPECT_GT(midRun, 0);
    EXPECT_GT(stored, static_cast<long>(midRun)); // values kept growing across rounds
    EXPECT_TRUE(logs.Texts(engine::LogLevel::Error).empty());
    for (const auto& entry : fs::directory_iterator(dir))
    {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

} // namespace

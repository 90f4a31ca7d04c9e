// The event log on its file: events are queued and written together at the end of a frame, a killed run
// loses only the events since the last write, and another program's lock is waited for once, not every
// frame. Time is a counting clock: it passes only when the log sleeps or the test moves it on.

#include "engine/backends/SqliteEventLog.h"
#include "engine/backends/SqliteStorageLock.h"
#include "engine/core/Engine.h"
#include "engine/log/LogCapture.h"
#include "tests/engine/CountingWaitClock.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace engine
{
// Failures name the events instead of dumping their bytes.
void PrintTo(const LoggedEvent& pEvent, std::ostream* pOut)
{
    *pOut << pEvent.mService << "/" << pEvent.mName;
}
} // namespace engine

using namespace engine;
namespace fs = std::filesystem;

namespace
{

using testing_support::CountingWaitClock;

constexpr std::int64_t kBusyTimeoutMs = 3000;
constexpr std::int64_t kFrameMs = 16;

LoggedEvent Event(int pN)
{
    return LoggedEvent{
        "2027-01-04 12:00:00", "Umeng", fmt::format("event_{}", pN), {{"n", std::to_string(pN)}}};
}

std::vector<LoggedEvent> Events(int pFrom, int pTo)
{
    std::vector<LoggedEvent> events;
    for (int n = pFrom; n < pTo; ++n)
    {
        events.push_back(Event(n));
    }
    return events;
}

class SqliteEventLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Debug::SetConsoleEnabled(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mDir = fs::temp_directory_path() / fmt::format("fortdig-{}-{}-{:x}", info->test_suite_name(),
                                                       info->name(), std::random_device{}());
        fs::create_directories(mDir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(mDir, ignored);
    }

    std::string DbPath() const { return (mDir / "analytics.db").string(); }
    /// The events in the file, read as another program would.
    std::vector<LoggedEvent> Stored() const
    {
        std::string error;
        const auto events = SqliteEventLog::ReadFile(DbPath(), error);
        EXPECT_TRUE(events.has_value()) << error;
        return events.value_or(std::vector<LoggedEvent>{});
    }
    /// pFrames frames of kFrameMs, each ending with the log's frame write.
    void Frames(IEventLog& pLog, int pFrames)
    {
        for (int i = 0; i < pFrames; ++i)
        {
            mClock->Advance(kFrameMs);
            pLog.EndFrame();
        }
    }

    fs::path mDir;
    std::shared_ptr<CountingWaitClock> mClock = std::make_shared<CountingWaitClock>();
    LogCapture mLogs;
};

TEST_F(SqliteEventLogTest, EventsAreQueuedAndWrittenInOneTransactionAtTheEndOfAFrame)
{
    auto log = SqliteEventLog::Open(DbPath(), mClock);
    ASSERT_TRUE(log->OnDisk());
    // A frame that sends many events: all of them are listed at once, none is written yet.
    for (int n = 0; n < 20; ++n)
    {
        EXPECT_TRUE(log->Append(Event(n)));
    }
    EXPECT_EQ(log->Events(), Events(0, 20));
    log->EndFrame();
    EXPECT_EQ(log->Writes(), 0u);
    EXPECT_TRUE(Stored().empty());

    // Half a second of frames later, one frame writes them all, in one transaction.
    Frames(*log, 31);
    EXPECT_EQ(log->Writes(), 0u);
    Frames(*log, 1);
    EXPECT_EQ(log->Writes(), 1u);
    EXPECT_EQ(Stored(), Events(0, 20));

    // Events of later frames, one a frame, go out together once the oldest has waited half a second.
    for (int n = 20; n < 60; ++n)
    {
        log->Append(Event(n));
        Frames(*log, 1);
    }
    EXPECT_EQ(log->Writes(), 2u);
    EXPECT_EQ(Stored(), Events(0, 52));
    EXPECT_EQ(log->Events(), Events(0, 60));

    // A read by other means flushes first; the close writes what is left.
    EXPECT_TRUE(log->Flush());
    EXPECT_EQ(log->Writes(), 3u);
    EXPECT_EQ(Stored(), Events(0, 60));
    log->Append(Event(60));
    log.reset();
    EXPECT_EQ(Stored(), Events(0, 61));
    EXPECT_EQ(mClock->SleptMs(), 0);
    EXPECT_TRUE(mLogs.Texts(LogLevel::Warning).empty());
    EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty());
}

TEST_F(SqliteEventLogTest, AKilledRunLosesOnlyTheEventsSinceTheLastWrite)
{
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        // The child writes five events with a frame's write, queues three more and dies without its quit.
        auto log = SqliteEventLog::Open(DbPath(), mClock);
        for (int n = 0; n < 5; ++n)
        {
            log->Append(Event(n));
        }
        Frames(*log, 40);
        for (int n = 5; n < 8; ++n)
        {
            log->Append(Event(n));
        }
        Frames(*log, 1);
        kill(getpid(), SIGKILL);
        _exit(1); // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    EXPECT_EQ(Stored(), Events(0, 5));
    // The file is whole: the next run opens it without a word and adds to it.
    auto log = SqliteEventLog::Open(DbPath(), mClock);
    log->Append(Event(5));
    EXPECT_TRUE(log->Flush());
    EXPECT_EQ(Stored(), Events(0, 6));
    EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty());
}

TEST_F(SqliteEventLogTest, WhileAnotherProgramHoldsTheLockEventsWaitQueuedAndOnlyOneFrameWaits)
{
    auto log = SqliteEventLog::Open(DbPath(), mClock);
    log->Append(Event(0));
    ASSERT_TRUE(log->Flush());
    mLogs.Clear();

    std::string error;
    auto lock = SqliteStorageLock::Take(DbPath(), error);
    ASSERT_NE(lock, nullptr) << error;
    // Two seconds of frames, each sending an event: only the first write waits, once, for the busy timeout.
    for (int n = 1; n <= 120; ++n)
    {
        log->Append(Event(n));
        Frames(*log, 1);
    }
    EXPECT_EQ(mClock->SleptMs(), kBusyTimeoutMs);
    EXPECT_EQ(log->Events(), Events(0, 121));
    EXPECT_EQ(Stored(), Events(0, 1));
    EXPECT_FALSE(log->Flush()); // tried within a second of the last try: not at all
    EXPECT_EQ(mClock->SleptMs(), kBusyTimeoutMs);
    const auto warnings = mLogs.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], testing::HasSubstr("locked by another program"));
    EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty()) << mLogs.Texts(LogLevel::Error).front();

    // Once it lets go, a frame within the next second writes every queued event, in one transaction.
    lock.reset();
    const std::uint64_t writes = log->Writes();
    log->Append(Event(121));
    Frames(*log, 63);
    EXPECT_EQ(log->Writes(), writes + 1);
    EXPECT_EQ(Stored(), Events(0, 122));
    EXPECT_EQ(mLogs.Count("is free again"), 1);
    EXPECT_EQ(mClock->SleptMs(), kBusyTimeoutMs);

    // A lock that outlasts the run: the next write waits once again, the last one at the close once more,
    // and one line says what is lost.
    lock = SqliteStorageLock::Take(DbPath(), error);
    ASSERT_NE(lock, nullptr) << error;
    log->Append(Event(122));
    EXPECT_FALSE(log->Flush());
    EXPECT_EQ(mClock->SleptMs(), 2 * kBusyTimeoutMs);
    log->Append(Event(123));
    log.reset();
    EXPECT_EQ(mClock->SleptMs(), 3 * kBusyTimeoutMs);
    const auto errors = mLogs.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("2 events could not be stored"));
    lock.reset();
    EXPECT_EQ(Stored(), Events(0, 122));
}

/// A log that only counts the engine's frame ends.
class FrameCountingLog final : public IEventLog
{
public:
    bool Append(const LoggedEvent&) override { return true; }
    std::vector<LoggedEvent> Events() const override { return {}; }
    bool OnDisk() const override { return false; }
    void EndFrame() override { ++mFrameEnds; }

    int mFrameEnds = 0;
};

TEST(FrameEventLogTest, TheEngineEndsEachFrameOnTheWatchedLogWithoutKeepingItAlive)
{
    Engine engine(EngineServices::Headless(nullptr));
    auto log = std::make_shared<FrameCountingLog>();
    engine.State<FrameEventLog>().Watch(log);
    engine.RunFrames(3);
    EXPECT_EQ(log->mFrameEnds, 3);
    const std::weak_ptr<FrameCountingLog> watched = log;
    log.reset();
    EXPECT_TRUE(watched.expired());
    engine.RunFrames(1); // nothing to end
}

} // namespace

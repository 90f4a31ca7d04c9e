/*
 * Sends log lines through one shared spdlog logger to a distributing sink, which passes each line
 * to the console, the log file and the installed captures. All of it lives in a single Channels
 * object, and the functions here attach or detach sinks on it. mListeners must change together
 * with those sinks, because Write and the formatting calls drop a line early when the count is
 * zero.
 */
#include "engine/log/Debug.h"

#include "engine/log/LogCapture.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

namespace engine
{

struct LogCapture::Sink final : spdlog::sinks::base_sink<std::mutex>
{
    std::vector<LogLine> mLines;

protected:
    void sink_it_(const spdlog::details::log_msg& pMsg) override
    {
        // Levels below warn stay Debug, and anything above err, such as critical, becomes Error.
        LogLevel level = LogLevel::Debug;
        if (pMsg.level == spdlog::level::warn)
        {
            level = LogLevel::Warning;
        }
        else if (pMsg.level >= spdlog::level::err)
        {
            level = LogLevel::Error;
        }
        // The payload is only a view into the message, so the text is copied. It is the bare text,
        // without the pattern a console or file line gets.
        mLines.push_back({level, std::string(pMsg.payload.data(), pMsg.payload.size())});
    }
    void flush_() override {}
};

namespace
{
struct Channels
{
    std::shared_ptr<spdlog::sinks::dist_sink_mt> mDist = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> mConsole =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    /// The log file, while one is open.
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> mFile;
    std::shared_ptr<spdlog::logger> mLogger;
    /// The console (while enabled), the log file (while open) and every installed capture.
    std::atomic<int> mListeners{1};
    // Starts true, with mListeners at 1, to match the console sink the constructor attaches.
    bool mConsoleOn = true;

    Channels()
    {
        mConsole->set_pattern("[%L] %v");
        mDist->add_sink(mConsole);
        mLogger = std::make_shared<spdlog::logger>("game", mDist);
        // The logger itself lets everything through, so that SetConsoleLevel filters the console
        // alone.
        mLogger->set_level(spdlog::level::trace);
        // Debug lines reach the file in blocks; a warning or an error, and what came before it, at once.
        mLogger->flush_on(spdlog::level::warn);
    }
};

Channels& Get()
{
    static Channels channels;
    return channels;
}

spdlog::level::level_enum ToSpd(LogLevel pLevel)
{
    switch (pLevel)
    {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::err;
}
} // namespace

void Debug::SetConsoleLevel(LogLevel pLevel)
{
    Get().mConsole->set_level(ToSpd(pLevel));
}

void Debug::SetConsoleEnabled(bool pEnabled)
{
    Channels& channels = Get();
    // Removing first keeps a repeated enable from attaching the console twice and doubling its
    // lines. The count moves only on a real change: disabling twice takes it from 1 to 0 once.
    channels.mDist->remove_sink(channels.mConsole);
    if (pEnabled)
    {
        channels.mDist->add_sink(channels.mConsole);
    }
    if (pEnabled != channels.mConsoleOn)
    {
        channels.mConsoleOn = pEnabled;
        channels.mListeners += pEnabled ? 1 : -1;
    }
}

bool Debug::OpenLogFile(const std::string& pPath, std::size_t pMaxBytes, std::size_t pKeptFiles,
                        std::string& pError)
{
    // The old file is closed before the new one is tried, so after a failed open no log file is
    // active.
    CloseLogFile();
    Channels& channels = Get();
    try
    {
        channels.mFile = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            pPath, std::max<std::size_t>(pMaxBytes, 1), pKeptFiles);
    }
    catch (const std::exception& e)
    {
        pError = e.what();
        return false;
    }
    // The pattern is set before the sink is attached, so no line reaches the file in another
    // format.
    channels.mFile->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%L] %v");
    channels.mDist->add_sink(channels.mFile);
    ++channels.mListeners;
    return true;
}

void Debug::CloseLogFile()
{
    Channels& channels = Get();
    if (!channels.mFile)
    {
        return;
    }
    // Detached first, so no further line arrives while the file is flushed and released.
    channels.mDist->remove_sink(channels.mFile);
    --channels.mListeners;
    try
    {
        channels.mFile->flush();
    }
    catch (...)
    {
        // A log that cannot be written out must not take the game down either.
    }
    channels.mFile.reset();
}

bool Debug::Heard()
{
    return Get().mListeners.load(std::memory_order_relaxed) > 0;
}

void Debug::Write(LogLevel pLevel, std::string_view pText)
{
    if (!Heard())
    {
        return;
    }
    try
    {
        // The text goes in as an argument, not as the format, so braces in it are printed as they
        // are.
        Get().mLogger->log(ToSpd(pLevel), "{}", pText);
    }
    catch (...)
    {
        // A log line must never take the game down.
    }
}

LogCapture::LogCapture() : mSink(std::make_shared<Sink>())
{
    Get().mDist->add_sink(mSink);
    ++Get().mListeners;
}

LogCapture::~LogCapture()
{
    Get().mDist->remove_sink(mSink);
    --Get().mListeners;
}

// Returns the live list, not a copy: it grows with later lines, Clear empties it, and the
// reference must not outlive the capture.
const std::vector<LogLine>& LogCapture::Lines() const
{
    return mSink->mLines;
}

std::vector<std::string> LogCapture::Texts(LogLevel pLevel) const
{
    std::vector<std::string> out;
    for (const auto& line : mSink->mLines)
    {
        if (line.mLevel == pLevel)
        {
            out.push_back(line.mText);
        }
    }
    return out;
}

int LogCapture::Count(std::string_view pFragment) const
{
    int n = 0;
    for (const auto& line : mSink->mLines)
    {
        // A line counts once however often it contains the fragment, and an empty fragment matches
        // every line.
        if (line.mText.find(pFragment) != std::string::npos)
        {
            ++n;
        }
    }
    return n;
}

void LogCapture::Clear()
{
    mSink->mLines.clear();
}

} // namespace engine

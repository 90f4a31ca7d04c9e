#pragma once
/// Game and engine logging over spdlog. Log texts that designers and testers follow are behaviour:
/// tests read them back through LogCapture.

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace engine
{

enum class LogLevel
{
    Debug,
    Warning,
    Error,
};

/// The three log channels every part of the program writes to.
class Debug
{
public:
    /// Writes one debug line; never throws.
    static void Log(std::string_view pText) { Write(LogLevel::Debug, pText); }
    /// Writes one warning line; never throws.
    static void LogWarning(std::string_view pText) { Write(LogLevel::Warning, pText); }
    /// Writes one error line; never throws.
    static void LogError(std::string_view pText) { Write(LogLevel::Error, pText); }

    /// Formats with fmt syntax and writes one debug line.
    template <class... Args> static void Log(fmt::format_string<Args...> pFormat, Args&&... pArgs)
    {
        if (Heard())
        {
            Write(LogLevel::Debug, fmt::format(pFormat, std::forward<Args>(pArgs)...));
        }
    }
    /// Formats with fmt syntax and writes one warning line.
    template <class... Args> static void LogWarning(fmt::format_string<Args...> pFormat, Args&&... pArgs)
    {
        if (Heard())
        {
            Write(LogLevel::Warning, fmt::format(pFormat, std::forward<Args>(pArgs)...));
        }
    }
    /// Formats with fmt syntax and writes one error line.
    template <class... Args> static void LogError(fmt::format_string<Args...> pFormat, Args&&... pArgs)
    {
        if (Heard())
        {
            Write(LogLevel::Error, fmt::format(pFormat, std::forward<Args>(pArgs)...));
        }
    }

    /// Lowest level that reaches the console (captures and the log file see every level). Default: Debug.
    static void SetConsoleLevel(LogLevel pLevel);
    /// Turns the console output on or off (tests read their lines from a capture instead).
    static void SetConsoleEnabled(bool pEnabled);
    /// From now on also writes every line, with its time, to the file pPath (appended to). When the file
    /// reaches pMaxBytes it is renamed to the first older copy (game.1.log for game.log), older copies move
    /// up by one and the oldest beyond pKeptFiles is deleted. Replaces a log file opened before; false, with
    /// pError saying why, when the file cannot be opened.
    static bool OpenLogFile(const std::string& pPath, std::size_t pMaxBytes, std::size_t pKeptFiles,
                            std::string& pError);
    /// Writes out and closes the log file, if one is open.
    static void CloseLogFile();

    /// Sends one line to the console and to every installed capture.
    static void Write(LogLevel pLevel, std::string_view pText);
    /// Whether a line would reach anyone (the console is on, or a capture is installed); the formatting
    /// calls skip their formatting when not, which keeps bulk runs (fuzzing, benchmarks) cheap.
    static bool Heard();

    /// Called on every file name, path or value from outside before it goes into a line: control
    /// characters and bytes that are not UTF-8 become visible escapes (\0, \t, \n, \r, \xNN, \u0085),
    /// printable UTF-8 stays as it is, so the text can neither cut nor forge a line.
    static std::string Escaped(std::string_view pText);
};

} // namespace engine

#pragma once
/// Records every log line written while it exists; tests assert on the texts.

#include "engine/log/Debug.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

struct LogLine
{
    LogLevel mLevel;
    std::string mText;
};

class LogCapture
{
public:
    /// Starts recording; several captures may be installed at once.
    LogCapture();
    /// Stops recording.
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every line recorded so far, in order.
    const std::vector<LogLine>& Lines() const;
    /// Lines of one level, in order.
    std::vector<std::string> Texts(LogLevel pLevel) const;
    /// Number of recorded lines that contain pFragment.
    int Count(std::string_view pFragment) const;
    /// Whether any recorded line contains pFragment.
    bool Contains(std::string_view pFragment) const { return Count(pFragment) > 0; }
    /// Forgets what was recorded.
    void Clear();

    struct Sink;

private:
    std::shared_ptr<Sink> mSink;
};

} // namespace engine

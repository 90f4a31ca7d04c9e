#pragma once
// What every fuzz program needs beside its harness: a property check that libFuzzer reports as a crash,
// and quiet logs.

#include "engine/log/Debug.h"

#include <cstdlib>

namespace fuzzing
{

/// A property the input broke: abort, so libFuzzer keeps the input and reports it.
inline void Check(bool pHolds)
{
    if (!pHolds)
    {
        std::abort();
    }
}

/// Called at the start of every input: turns the console off once, since one error or warning line per bad
/// input would drown the fuzzer's own output.
inline void QuietLogs()
{
    [[maybe_unused]] static const bool kQuiet = []
    {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
}

} // namespace fuzzing

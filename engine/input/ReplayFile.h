#pragma once
/// ReplayFile: what a run needs to be played again, as text lines (format 1):
///
///   fortdig replay 1             the format, always the first line
///   rules R                      the rules the run was played under; another program's rules are refused
///   seed S                       the seed of the game's random streams
///   option NAME [VALUE]          an option that changes play (level 1, autoplay, matches 3, ...)
///   screen W H                   the screen in pixels, which pointer points are given in
///   step F SECONDS               frame F lasted SECONDS (only frames that did not last the fixed 1/60 s)
///   input F EVENT...             a pointer or key event of frame F, as an input script line ("press X Y")
///   check F TEXT                 what the run logged at frame F (a dig order, a result): the replay must too
///   frames N                     the run's length in frames
///   end HASH                     FNV-1a (64 bits, 16 hex digits) of every byte before this line
///
/// The end line comes last: a file cut short has none, and a changed byte breaks the hash.

#include "engine/input/ScriptedInput.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

struct ReplayFile
{
    static constexpr int kFormat = 1;

    struct Check
    {
        long mFrame = 0;
        std::string mText;
        bool operator==(const Check&) const = default;
    };

    std::string mRules;
    std::uint64_t mSeed = 0;
    /// Name and value ("" for a flag) in the order written.
    std::vector<std::pair<std::string, std::string>> mOptions;
    Vector2 mScreen{0.0f};
    /// Frame and its step, frames in increasing order.
    std::vector<std::pair<long, float>> mSteps;
    ScriptedInput mInput;
    std::vector<Check> mChecks;
    long mFrames = 0;

    /// The value of option pName, or nothing when it was not given.
    std::optional<std::string> Option(std::string_view pName) const;

    /// Reads pText, a whole file, for a program playing rules pRules. On a refusal returns nothing and sets
    /// pError to one sentence without a final full stop ("it was recorded under rules 3; ...").
    static std::optional<ReplayFile> Read(std::string_view pText, std::string_view pRules,
                                          std::string& pError);
};

/// FNV-1a, 64 bits, continued from pHash.
std::uint64_t ReplayHash(std::string_view pBytes, std::uint64_t pHash = 14695981039346656037ULL);

/// Writes a replay file line by line as the run goes, so that a run that stops early leaves a file
/// without its end line (refused when read).
class ReplayWriter
{
public:
    /// Opens pPath and writes the header; false with pError set when the file cannot be written.
    bool Open(const std::string& pPath, const ReplayFile& pHeader, std::string& pError);
    bool IsOpen() const { return mOut.is_open(); }
    void Step(long pFrame, float pSeconds);
    /// pEvent as an input script line without its frame ("press 10 20").
    void Input(long pFrame, std::string_view pEvent);
    void Check(long pFrame, std::string_view pText);
    /// Writes the frame count and the end line and closes the file; false when a write failed.
    bool Finish(long pFrames);

private:
    void Line(const std::string& pLine);
    std::ofstream mOut;
    std::uint64_t mHash = ReplayHash({});
};

} // namespace engine

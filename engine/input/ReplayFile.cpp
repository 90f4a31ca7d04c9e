/*
 * Reads a recorded run from text and writes one line by line. Read works from the outside in:
 * first line and format, then the end line and its hash, and only then the body, one keyword line
 * at a time. ReplayWriter sends its lines through Line, which extends a running hash as it writes,
 * and Finish closes the file with that hash. Both sides share ReplayHash and kMagic, so a change
 * to the layout on one side has to be made on the other.
 */
#include "engine/input/ReplayFile.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine
{

namespace
{

// The trailing space belongs to the prefix, so what follows it must be the format number alone.
constexpr std::string_view kMagic = "fortdig replay ";
/// As many frames as --frames allows.
constexpr long kMaxFrames = 1000000000L;

/// The next space-separated word of pRest, which loses it and the spaces before it.
std::string_view Word(std::string_view& pRest)
{
    const std::size_t start = pRest.find_first_not_of(' ');
    if (start == std::string_view::npos)
    {
        pRest = {};
        return {};
    }
    pRest.remove_prefix(start);
    // The last word has no space after it; the minimum then takes the whole rest. The space after
    // a word stays in pRest: "step 4 0.5" gives "step" and leaves " 4 0.5".
    const std::size_t end = std::min(pRest.find(' '), pRest.size());
    const std::string_view word = pRest.substr(0, end);
    pRest.remove_prefix(end);
    return word;
}

// True only when the whole text is one number that fits T: "12x" stops early and fails, as do an
// empty word and an overflow. pOut may have been changed even on failure, so callers must check
// the result first.
template <typename T> bool Number(std::string_view pText, T& pOut)
{
    const char* end = pText.data() + pText.size();
    const auto [stop, error] = std::from_chars(pText.data(), end, pOut);
    return !pText.empty() && error == std::errc() && stop == end;
}

bool Frame(std::string_view pText, long pAtLeast, long& pOut)
{
    return Number(pText, pOut) && pOut >= pAtLeast;
}

/// Adds the events of one input script line to pInput; false when the line is not one.
bool AddInput(std::string_view pLine, ScriptedInput& pInput)
{
    std::string error;
    const std::optional<ScriptedInput> one = ScriptedInput::Parse(pLine, error);
    // Exactly one event is required, so a script text that parses to none or to several is
    // refused. The parser's own message is dropped because Read reports the line itself.
    if (!one || one->Events().size() != 1)
    {
        return false;
    }
    const ScriptedInput::Event& e = one->Events().front();
    switch (e.mType)
    {
    case ScriptedInput::EventType::Press:
        pInput.Press(e.mFrame, e.mPoint);
        break;
    case ScriptedInput::EventType::Move:
        pInput.Move(e.mFrame, e.mPoint);
        break;
    case ScriptedInput::EventType::Release:
        pInput.Release(e.mFrame, e.mPoint);
        break;
    case ScriptedInput::EventType::KeyDown:
        pInput.KeyDown(e.mFrame, e.mKey);
        break;
    case ScriptedInput::EventType::KeyUp:
        pInput.KeyUp(e.mFrame, e.mKey);
        break;
    }
    return true;
}

} // namespace

// Feeding the result back as pHash continues the hash, so hashing line by line gives the same
// value as hashing the whole text at once. The writer relies on this.
std::uint64_t ReplayHash(std::string_view pBytes, std::uint64_t pHash)
{
    for (const char c : pBytes)
    {
        // The cast keeps bytes above 127 from being sign-extended, which would flip the upper bits
        // of the hash where char is signed.
        pHash ^= static_cast<unsigned char>(c);
        pHash *= 1099511628211ULL;
    }
    return pHash;
}

// When a name was given more than once, the first one in file order is returned. A flag gives an
// empty string, which is not the same as nothing.
std::optional<std::string> ReplayFile::Option(std::string_view pName) const
{
    for (const auto& [name, value] : mOptions)
    {
        if (name == pName)
        {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<ReplayFile> ReplayFile::Read(std::string_view pText, std::string_view pRules,
                                           std::string& pError)
{
    if (pText.empty())
    {
        pError = "the file is empty";
        return std::nullopt;
    }
    const std::size_t firstEnd = pText.find('\n');
    const std::string_view first = pText.substr(0, firstEnd);
    int format = 0;
    if (first.substr(0, kMagic.size()) != kMagic || !Number(first.substr(kMagic.size()), format))
    {
        pError = "it is not a fortdig replay";
        return std::nullopt;
    }
    // Checked before the end line, so a file in another format is reported as such and not as
    // damaged.
    if (format != kFormat)
    {
        pError =
            fmt::format("it is written in replay format {}; this program reads format {}", format, kFormat);
        return std::nullopt;
    }
    // The end line: the last one, closed by a newline.
    const std::size_t lastStart = pText.size() >= 2 && pText.back() == '\n'
                                      ? pText.rfind('\n', pText.size() - 2) + 1
                                      : std::string_view::npos;
    const std::string_view last = lastStart == std::string_view::npos
                                      ? std::string_view{}
                                      : pText.substr(lastStart, pText.size() - 1 - lastStart);
    // The end line is "end " and 16 hex digits, 20 characters without its newline. A start of 0
    // means the file has a single line, because rfind found no earlier newline and npos + 1 wraps
    // to 0. Past this check the first line ends before lastStart, which the cut for body needs.
    if (lastStart == std::string_view::npos || lastStart == 0 || last.substr(0, 4) != "end " ||
        last.size() != 20)
    {
        pError = "it is cut short (it has no end line)";
        return std::nullopt;
    }
    std::uint64_t hash = 0;
    const std::string_view hex = last.substr(4);
    const auto [stop, error] = std::from_chars(hex.data(), hex.data() + hex.size(), hash, 16);
    if (error != std::errc() || stop != hex.data() + hex.size() ||
        hash != ReplayHash(pText.substr(0, lastStart)))
    {
        pError = "it is damaged (its end line does not match its content)";
        return std::nullopt;
    }

    ReplayFile file;
    bool rules = false;
    bool seed = false;
    bool screen = false;
    bool frames = false;
    // Each kind of line keeps its own last frame, so an input of frame 7 may follow a check of
    // frame 9. All start at 0, below the first valid frame.
    long lastStep = 0;
    long lastInput = 0;
    long lastCheck = 0;
    std::string_view body = pText.substr(firstEnd + 1, lastStart - firstEnd - 1);
    for (int number = 2; !body.empty(); ++number)
    {
        const std::size_t end = body.find('\n');
        std::string_view rest = body.substr(0, end);
        body.remove_prefix(end + 1);
        const std::string_view line = rest;
        const std::string_view key = Word(rest);
        const auto bad = [&](std::string_view pWhy)
        {
            pError = fmt::format("line {} (\"{}\") {}", number, line.substr(0, 60), pWhy);
            return std::nullopt;
        };
        if (frames)
        {
            return bad("follows the frames line, which comes last");
        }
        // Once a line of this kind has been read, a second one fails this test and falls through
        // to the final refusal; seed and screen work the same way.
        if (key == "rules" && !rules)
        {
            file.mRules = std::string(Word(rest));
            rules = !file.mRules.empty() && rest.empty();
            if (!rules)
            {
                return bad("is not \"rules R\"");
            }
            if (file.mRules != pRules)
            {
                pError = fmt::format("it was recorded under rules {}; this program plays rules {}",
                                     file.mRules, pRules);
                return std::nullopt;
            }
        }
        else if (key == "seed" && !seed)
        {
            if (!Number(Word(rest), file.mSeed) || !rest.empty())
            {
                return bad("is not \"seed S\" with S from 0 to 18446744073709551615");
            }
            seed = true;
        }
        else if (key == "option")
        {
            // The value may be missing, which makes the option a flag, but a third word is
            // refused, so neither name nor value can hold a space.
            const std::string_view name = Word(rest);
            const std::string_view value = Word(rest);
            if (name.empty() || !rest.empty())
            {
                return bad("is not \"option NAME [VALUE]\"");
            }
            file.mOptions.emplace_back(name, value);
        }
        else if (key == "screen" && !screen)
        {
            // The ranges are written as negated conditions so that NaN, which from_chars accepts,
            // is refused too. The words are taken from left to right, width first.
            if (!Number(Word(rest), file.mScreen.x) || !Number(Word(rest), file.mScreen.y) || !rest.empty() ||
                !(file.mScreen.x >= 1.0f && file.mScreen.x <= 65536.0f) ||
                !(file.mScreen.y >= 1.0f && file.mScreen.y <= 65536.0f))
            {
                return bad("is not \"screen W H\" with sides from 1 to 65536");
            }
            screen = true;
        }
        else if (key == "step")
        {
            long frame = 0;
            float seconds = 0.0f;
            // Steps must strictly increase, one for each frame at most, hence lastStep + 1; inputs
            // and checks may share a frame.
            if (!Frame(Word(rest), lastStep + 1, frame) || !Number(Word(rest), seconds) || !rest.empty() ||
                !(seconds >= 0.0f && seconds <= 1.0f))
            {
                return bad("is not \"step F SECONDS\" for a later frame, with 0 to 1 second");
            }
            lastStep = frame;
            file.mSteps.emplace_back(frame, seconds);
        }
        else if (key == "input")
        {
            // Kept before Word removes the frame, because the script parser needs it: "input 12
            // press 10 20" passes on " 12 press 10 20".
            const std::string_view script = rest;
            long frame = 0;
            if (!Frame(Word(rest), std::max(1L, lastInput), frame) || !AddInput(script, file.mInput))
            {
                return bad(
                    "is not \"input F EVENT\" with an input script event for this frame or a later one");
            }
            lastInput = frame;
        }
        else if (key == "check")
        {
            long frame = 0;
            // After the frame, rest still begins with its separating space, so two characters mean
            // at least one of text. Only that space is cut, and further spaces in the text
            // survive.
            if (!Frame(Word(rest), std::max(1L, lastCheck), frame) || rest.size() < 2)
            {
                return bad("is not \"check F TEXT\" for this frame or a later one");
            }
            lastCheck = frame;
            file.mChecks.push_back({frame, std::string(rest.substr(1))});
        }
        else if (key == "frames")
        {
            if (!Frame(Word(rest), std::max({1L, lastStep, lastInput, lastCheck}), file.mFrames) ||
                !rest.empty() || file.mFrames > kMaxFrames)
            {
                return bad("is not \"frames N\" with N at least the last frame named and at most 1000000000");
            }
            frames = true;
        }
        else
        {
            return bad("is not a line of a replay (or repeats one that comes once)");
        }
    }
    if (!rules || !seed || !screen || !frames)
    {
        pError = fmt::format("it has no {} line", !rules    ? "rules"
                                                  : !seed   ? "seed"
                                                  : !screen ? "screen"
                                                            : "frames");
        return std::nullopt;
    }
    return file;
}

// Takes rules, seed, options and screen from pHeader; its steps, inputs, checks and frame count
// are not written here but come through the later calls.
bool ReplayWriter::Open(const std::string& pPath, const ReplayFile& pHeader, std::string& pError)
{
    // Binary mode keeps each newline a single byte, so the bytes in the file are the ones that
    // were hashed.
    mOut.open(pPath, std::ios::binary | std::ios::trunc);
    if (!mOut)
    {
        pError = "it cannot be opened for writing";
        return false;
    }
    mHash = ReplayHash({});
    Line(fmt::format("{}{}", kMagic, ReplayFile::kFormat));
    Line("rules " + pHeader.mRules);
    Line(fmt::format("seed {}", pHeader.mSeed));
    for (const auto& [name, value] : pHeader.mOptions)
    {
        Line(value.empty() ? fmt::format("option {}", name) : fmt::format("option {} {}", name, value));
    }
    // fmt writes a float with the fewest digits that read back to the same value, so the replay
    // gets the exact size; Step relies on this too.
    Line(fmt::format("screen {} {}", pHeader.mScreen.x, pHeader.mScreen.y));
    return true;
}

// Frames must increase from call to call and pSeconds lie between 0 and 1, or Read refuses the
// file.
void ReplayWriter::Step(long pFrame, float pSeconds)
{
    Line(fmt::format("step {} {}", pFrame, pSeconds));
}

void ReplayWriter::Input(long pFrame, std::string_view pEvent)
{
    Line(fmt::format("input {} {}", pFrame, pEvent));
}

void ReplayWriter::Check(long pFrame, std::string_view pText)
{
    std::string text(pText);
    for (char& c : text)
    {
        // One line each; the reader splits on newlines.
        if (c == '\n' || c == '\r')
        {
            c = ' ';
        }
    }
    Line(fmt::format("check {} {}", pFrame, text));
}

bool ReplayWriter::Finish(long pFrames)
{
    Line(fmt::format("frames {}", pFrames));
    // Written past Line, since the hash covers only what comes before this line. The zero padding
    // gives the fixed length that Read expects.
    mOut << fmt::format("end {:016x}\n", mHash);
    // Closing flushes what is still buffered, so the state is tested only afterwards; a write that
    // failed earlier still shows in it.
    mOut.close();
    return !mOut.fail();
}

void ReplayWriter::Line(const std::string& pLine)
{
    // With no open file the call does nothing, so Step, Input and Check may be called when nothing
    // is being recorded.
    if (!mOut.is_open())
    {
        return;
    }
    const std::string line = pLine + '\n';
    mHash = ReplayHash(line, mHash);
    mOut << line;
}

} // namespace engine

// Feeds arbitrary bytes to the replay reader twice: as a whole file, and as the lines of a file that the
// harness seals with the right first and end lines, since the fuzzer alone would hardly ever write a
// matching hash. Beyond "no crash, leak or UB" it checks what an accepted file promises: the program's
// rules, frames in order and within the run, steps of 0 to 1 second, a screen of 1 to 65536 pixels a side,
// and a refusal of the same file with one byte of its body changed or its end line cut.

#include "engine/input/ReplayFile.h"
#include "fuzz/FuzzCheck.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{

constexpr std::string_view kRules = "1-0123456789abcdef";

void CheckAccepted(const engine::ReplayFile& pFile, std::string_view pText)
{
    fuzzing::Check(pFile.mRules == kRules);
    fuzzing::Check(pFile.mFrames >= 1);
    fuzzing::Check(pFile.mScreen.x >= 1.0f && pFile.mScreen.x <= 65536.0f);
    fuzzing::Check(pFile.mScreen.y >= 1.0f && pFile.mScreen.y <= 65536.0f);
    long last = 0;
    for (const auto& [frame, seconds] : pFile.mSteps)
    {
        fuzzing::Check(frame > last && frame <= pFile.mFrames && seconds >= 0.0f && seconds <= 1.0f);
        last = frame;
    }
    last = 1;
    for (const engine::ScriptedInput::Event& event : pFile.mInput.Events())
    {
        fuzzing::Check(event.mFrame >= last && event.mFrame <= pFile.mFrames);
        last = event.mFrame;
    }
    last = 1;
    for (const engine::ReplayFile::Check& check : pFile.mChecks)
    {
        fuzzing::Check(check.mFrame >= last && check.mFrame <= pFile.mFrames);
        fuzzing::Check(check.mText.find('\n') == std::string::npos);
        last = check.mFrame;
    }
    // The hash covers every byte before the end line; a cut loses the end line.
    std::string error;
    const std::size_t endLine = pText.rfind("\nend ") + 1;
    std::string changed(pText);
    changed[endLine / 2] = static_cast<char>(changed[endLine / 2] ^ 0x20);
    fuzzing::Check(!engine::ReplayFile::Read(changed, kRules, error));
    fuzzing::Check(!engine::ReplayFile::Read(pText.substr(0, pText.size() - 1), kRules, error));
}

void ReadOne(std::string_view pText)
{
    std::string error;
    const std::optional<engine::ReplayFile> file = engine::ReplayFile::Read(pText, kRules, error);
    if (file)
    {
        fuzzing::Check(error.empty());
        CheckAccepted(*file, pText);
    }
    else
    {
        // One sentence, for one line on the terminal.
        fuzzing::Check(!error.empty() && error.find('\n') == std::string::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    fuzzing::QuietLogs();
    const std::string_view bytes(reinterpret_cast<const char*>(pData), pSize);
    ReadOne(bytes);
    std::string sealed = fmt::format("fortdig replay {}\n", engine::ReplayFile::kFormat);
    sealed += bytes;
    if (sealed.back() != '\n')
    {
        sealed += '\n';
    }
    sealed += fmt::format("end {:016x}\n", engine::ReplayHash(sealed));
    ReadOne(sealed);
    return 0;
}

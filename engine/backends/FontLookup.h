#pragma once
/// Finding the program's font through fontconfig: a face that covers Chinese and Japanese (and so Latin),
/// preferably Noto Sans CJK SC in a bold weight, whose digits read well small. Only back-end sources
/// include this; it names no fontconfig header itself.

#include <optional>
#include <string>

namespace engine
{

/// A font file and the face inside it (a font collection such as a .ttc holds several).
struct FontFile
{
    std::string mPath;
    int mFaceIndex = 0;
};

/// The family asked for first; any other family fontconfig offers with both languages also serves.
inline constexpr const char* kPreferredFontFamily = "Noto Sans CJK SC";

/// Asks fontconfig (on a configuration of its own, released before returning) for a scalable face
/// covering both Chinese and Japanese; empty when none is installed. Writes no log line.
std::optional<FontFile> FindCjkFont();

} // namespace engine

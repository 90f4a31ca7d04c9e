#pragma once
/// The level document: a JSON object whose member "LevelData" is an array of level strings, element k
/// being the string of level k + 1. The member may also hold that array written as JSON text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// The result of reading a level document: the strings, or what is wrong with it.
struct LevelDocument
{
    std::vector<std::string> mLevels;
    /// Empty when the document was read.
    std::string mError;
};

/// Reads pText; other members are ignored, and an element that is not a string gives its JSON text.
LevelDocument ParseLevelDocument(std::string_view pText);

} // namespace game

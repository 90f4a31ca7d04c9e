// Feeds arbitrary bytes as a level document (the remote parameter "LevelData" can be any text) and reads
// every level string in it the way the battle does; the bytes are also read as one level string, since a
// designed document carries its strings as they are. Covered: ParseLevelDocument (the nesting pre-scan,
// the JSON parse, "LevelData" as an array or as JSON text holding one, elements that are not strings
// given as their JSON text) and ParseLevelString with ParseCellNumber and IsKnownCellId. Left out: which
// document GameConfig picks (remote or shipped, a store and engine question) and what the level builder
// makes of a level. Beyond "no crash, leak or UB" it checks the readers' promises: a document either has
// levels or an error, never both; a usable level has fifteen cells with an id and an amount each, every id
// known; an unusable one says why and keeps no more than fifteen cells.

#include "fuzz/FuzzCheck.h"
#include "storage/LevelDocument.h"
#include "storage/LevelString.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace
{

void CheckLevel(std::string_view pLevel)
{
    const game::LevelCells cells = game::ParseLevelString(pLevel);
    fuzzing::Check(cells.mCells.size() <= static_cast<std::size_t>(game::kLevelCells));
    if (!cells.mError.empty())
    {
        return;
    }
    fuzzing::Check(cells.mCells.size() == static_cast<std::size_t>(game::kLevelCells));
    fuzzing::Check(cells.mIds.size() == cells.mCells.size());
    fuzzing::Check(cells.mAmounts.size() == cells.mIds.size());
    for (const int id : cells.mIds)
    {
        fuzzing::Check(game::IsKnownCellId(id));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    fuzzing::QuietLogs();
    const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
    CheckLevel(text);
    const game::LevelDocument document = game::ParseLevelDocument(text);
    fuzzing::Check(document.mError.empty() || document.mLevels.empty());
    for (const std::string& level : document.mLevels)
    {
        CheckLevel(level);
    }
    return 0;
}

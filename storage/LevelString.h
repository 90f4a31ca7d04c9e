#pragma once
/// The level string: one short text that says, for each of the 15 cells of the battle grid, what is
/// placed there and with how many troops or hit points ("label,103,12;label,104,0;...").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// Number of cells of the play area.
inline constexpr int kLevelCells = 15;

/// The id of a cell of plain diggable ground.
inline constexpr int kPlainCellId = 104;

/// Whether pId is a cell id the level builder knows (101-104, 201-203, 301).
bool IsKnownCellId(int pId);

/// pText as a whole number: optional sign, decimal digits, white space around; none for anything else,
/// including values outside int.
std::optional<int> ParseCellNumber(std::string_view pText);

/// The cell ids and amounts of a level string, cell by cell.
struct LevelCells
{
    /// The first 15 cells split at ';' (an empty last cell dropped); later cells are ignored.
    std::vector<std::string> mCells;
    /// Field 1 of every cell, in order; an unknown id reads as kPlainCellId.
    std::vector<int> mIds;
    /// Field 2 of every cell, in order.
    std::vector<int> mAmounts;
    /// Empty when the first 15 cells are usable; otherwise what is wrong, naming the cell.
    std::string mError;
    /// One line for each cell whose id is unknown (made plain ground), naming the cell and the id.
    std::vector<std::string> mWarnings;
};

/// Splits and reads pLevel. The first 15 cells must each have an id and an amount that are whole numbers;
/// a cell with an id that is not known is plain ground. Cells after the fifteenth are ignored.
LevelCells ParseLevelString(std::string_view pLevel);

} // namespace game

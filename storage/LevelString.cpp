#include "storage/LevelString.h"

#include <fmt/format.h>

#include <array>
#include <charconv>

namespace game
{

namespace
{

bool IsSpace(char pChar)
{
    return pChar == ' ' || pChar == '\t' || pChar == '\n' || pChar == '\r' || pChar == '\f' || pChar == '\v';
}

/// The next piece of pText up to pSeparator (or to its end), taken off the front of pText; pLast tells
/// whether it was the last piece. The pieces are walked rather than collected: only the first few matter.
std::string_view TakePiece(std::string_view& pText, char pSeparator, bool& pLast)
{
    const std::size_t end = pText.find(pSeparator);
    pLast = end == std::string_view::npos;
    const std::string_view piece = pText.substr(0, end);
    pText.remove_prefix(pLast ? pText.size() : end + 1);
    return piece;
}

bool IsBlank(std::string_view pText)
{
    return pText.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

/// At most this much of a field is quoted in an error line.
std::string Quoted(std::string_view pText)
{
    std::string shown(pText.substr(0, 24));
    if (pText.size() > 24)
    {
        shown += "...";
    }
    return shown;
}

} // namespace

bool IsKnownCellId(int pId)
{
    return (pId >= 101 && pId <= 104) || (pId >= 201 && pId <= 203) || pId == 301;
}

// Accepts surrounding white space and one sign, so " +12 " gives 12 and "-5" gives -5. Empty text
// gives nothing.
std::optional<int> ParseCellNumber(std::string_view pText)
{
    while (!pText.empty() && IsSpace(pText.front()))
    {
        pText.remove_prefix(1);
    }
    while (!pText.empty() && IsSpace(pText.back()))
    {
        pText.remove_suffix(1);
    }
    // std::from_chars takes a minus but no plus, so the plus is removed by hand. The check after
    // it keeps "+-5" from being read as -5.
    if (!pText.empty() && pText.front() == '+')
    {
        pText.remove_prefix(1);
        if (!pText.empty() && pText.front() == '-')
        {
            return std::nullopt;
        }
    }
    int value = 0;
    const char* end = pText.data() + pText.size();
    const auto [stop, error] = std::from_chars(pText.data(), end, value);
    // Requires the whole text to be used up: "12a" stops early and "99999999999" does not fit an
    // int, so both are refused.
    if (pText.empty() || error != std::errc() || stop != end)
    {
        return std::nullopt;
    }
    return value;
}

LevelCells ParseLevelString(std::string_view pLevel)
{
    LevelCells result;
    // The first 15 cells, and whether more follow; a blank last cell does not count. Cells after the
    // fifteenth are ignored, so they are not even split: a huge string costs one search.
    std::array<std::string_view, kLevelCells> cells;
    std::size_t count = 0;
    std::string_view rest = pLevel;
    bool last = false;
    while (!last && count < cells.size())
    {
        cells[count++] = TakePiece(rest, ';', last);
    }
    if (last && IsBlank(cells[count - 1]))
    {
        --count;
    }
    result.mCells.reserve(count);
    result.mIds.reserve(count);
    result.mAmounts.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        result.mCells.emplace_back(cells[i]);
        // A label, an id and an amount; fields after the third are ignored but counted.
        std::string_view fieldRest = cells[i];
        bool lastField = false;
        std::array<std::string_view, 3> fields;
        std::size_t fieldCount = 0;
        while (!lastField)
        {
            const std::string_view field = TakePiece(fieldRest, ',', lastField);
            if (fieldCount < 3)
            {
                fields[fieldCount] = field;
            }
            ++fieldCount;
        }
        std::string problem;
        std::optional<int> id;
        std::optional<int> amount;
        if (fieldCount < 3)
        {
            problem = fmt::format("has {} field(s), needs a label, an id and an amount", fieldCount);
        }
        else if (!(id = ParseCellNumber(fields[1])))
        {
            problem = fmt::format("id \"{}\" is not a whole number", Quoted(fields[1]));
        }
        else if (!(amount = ParseCellNumber(fields[2])))
        {
            problem = fmt::format("amount \"{}\" is not a whole number", Quoted(fields[2]));
        }
        if (problem.empty())
        {
            if (!IsKnownCellId(*id))
            {
                result.mWarnings.push_back(fmt::format("cell {}: id {} is not a known cell id", i, *id));
                id = kPlainCellId;
            }
            result.mIds.push_back(*id);
            result.mAmounts.push_back(*amount);
        }
        else
        {
            result.mError = fmt::format("cell {}: {}", i, problem);
            return result;
        }
    }
    if (count < static_cast<std::size_t>(kLevelCells))
    {
        result.mError = fmt::format("cell {}: missing, the level has {} cell(s) of 15", count, count);
    }
    return result;
}

} // namespace game

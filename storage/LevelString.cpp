/*
 * Splits a level string at semicolons into cells and each cell at commas into fields, then checks
 * the id and amount as whole numbers. Work stops at the first bad cell, and its zero-based index
 * goes into the error. The pieces are views into the caller's string, so it must stay alive during
 * the parse.
 */
#include "storage/LevelString.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace game
{

namespace
{

bool IsSpace(char pChar)
{
    return pChar == ' ' || pChar == '\t' || pChar == '\n' || pChar == '\r' || pChar == '\f' || pChar == '\v';
}

// Returns one part more than there are separators, empty parts included: "a;b;" gives "a", "b" and
// "", and empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view pText, char pSeparator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = pText.find(pSeparator, start);
        if (end == std::string_view::npos)
        {
            parts.push_back(pText.substr(start));
            return parts;
        }
        parts.push_back(pText.substr(start, end - start));
        start = end + 1;
    }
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
    std::vector<std::string_view> cells = Split(pLevel, ';');
    // A closing semicolon leaves one blank part that is not a cell. Only one is removed, so a
    // second blank at the end still counts.
    if (!cells.empty() && cells.back().find_first_not_of(" \t\r\n") == std::string_view::npos)
    {
        cells.pop_back();
    }
    // Cells after the fifteenth are ignored, so they are not even kept: a huge string costs one split.
    const std::size_t used = std::min(cells.size(), static_cast<std::size_t>(kLevelCells));
    result.mCells.reserve(used);
    for (std::size_t i = 0; i < used; ++i)
    {
        // Stored before the checks, so a bad cell is kept too: if cell 2 fails, mCells has three
        // entries while mIds and mAmounts have two.
        result.mCells.emplace_back(cells[i]);
        const std::vector<std::string_view> fields = Split(cells[i], ',');
        std::string problem;
        std::optional<int> id;
        std::optional<int> amount;
        // The tests run in order and the first failure gives the message. A cell "a,101,5" passes
        // them all with id 101 and amount 5; the label and fields after the third are not checked.
        if (fields.size() < 3)
        {
            problem = fmt::format("has {} field(s), needs a label, an id and an amount", fields.size());
        }
        else if (!(id = ParseCellNumber(fields[1])))
        {
            problem = fmt::format("id \"{}\" is not a whole number", Quoted(fields[1]));
        }
        else if (!(amount = ParseCellNumber(fields[2])))
        {
            problem = fmt::format("amount \"{}\" is not a whole number", Quoted(fields[2]));
        }
        else if (!IsKnownCellId(*id))
        {
            problem = fmt::format("id {} is not a known cell id", *id);
        }
        if (problem.empty())
        {
            result.mIds.push_back(*id);
            result.mAmounts.push_back(*amount);
        }
        else
        {
            result.mError = fmt::format("cell {}: {}", i, problem);
            return result;
        }
    }
    // The count equals the index of the first absent cell: with 12 good cells the error names cell
    // 12. An empty level string reports cell 0.
    if (cells.size() < static_cast<std::size_t>(kLevelCells))
    {
        result.mError =
            fmt::format("cell {}: missing, the level has {} cell(s) of 15", cells.size(), cells.size());
    }
    return result;
}

} // namespace game

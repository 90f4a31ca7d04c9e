/*
 * Turns the text cells of designer tables into typed lists, maps and vectors. The getters that can
 * fail run their parse inside Cell, which owns the output and the error text and logs a failure
 * once. The parses cut the cell with Split and read numeric pieces through ParseNumber, and the
 * first error ends the whole cell. Pieces are views into the caller's text, so characters are
 * copied only when a string key or value is stored.
 */
#include "storage/tables/SheetGenCommonFunc.h"

#include "engine/log/Debug.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace game
{

using namespace engine;

namespace
{

/// The pieces between separators; an empty text has none.
std::vector<std::string_view> Split(std::string_view pText, char pSplit)
{
    // These views point into pText and are valid only while its characters live.
    std::vector<std::string_view> pieces;
    if (pText.empty())
    {
        return pieces;
    }
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = pText.find(pSplit, start);
        if (end == std::string_view::npos)
        {
            // The last piece is kept even when empty: "1,2," gives "1", "2" and "", so a trailing
            // separator makes a numeric list fail.
            pieces.push_back(pText.substr(start));
            return pieces;
        }
        pieces.push_back(pText.substr(start, end - start));
        // After a trailing separator start equals the text's size, which find and substr both
        // accept; the next pass then pushes the empty piece.
        start = end + 1;
    }
}

// Strips spaces and tabs only; a line break stays and makes the number parse fail.
std::string_view TrimSpaces(std::string_view pText)
{
    const std::size_t first = pText.find_first_not_of(" \t");
    if (first == std::string_view::npos)
    {
        return {};
    }
    const std::size_t last = pText.find_last_not_of(" \t");
    return pText.substr(first, last - first + 1);
}

/// Drops one leading '+', which from_chars does not take; a sign after it stays and fails the parse.
std::string_view DropPlus(std::string_view pText)
{
    if (!pText.empty() && pText.front() == '+')
    {
        pText.remove_prefix(1);
        if (!pText.empty() && pText.front() == '-')
        {
            // A literal outlives the call, so returning a view of it is valid; its leading '+'
            // makes from_chars fail.
            return "+-"; // "+-1" is malformed, not -1
        }
    }
    return pText;
}

bool ParseNumber(std::string_view pPiece, std::int32_t& pOut, std::string& pError)
{
    const std::string_view text = DropPlus(TrimSpaces(pPiece));
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // check is what rejects "12a" or "1 2". A value past the 32-bit range, such as 2147483648,
    // comes back as an error code.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        // Quotes the piece as written, before trimming, so it can be found in the cell.
        pError = fmt::format("has a malformed integer \"{}\"", pPiece);
        return false;
    }
    pOut = value;
    return true;
}

bool ParseNumber(std::string_view pPiece, float& pOut, std::string& pError)
{
    const std::string_view text = DropPlus(TrimSpaces(pPiece));
    float value = 0.0f;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars accepts the words "inf" and "nan" as floats, which is why the finite check is
    // needed besides the error code; "1e50" is already refused as out of range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    {
        pError = fmt::format("has a malformed number \"{}\"", pPiece);
        return false;
    }
    pOut = value;
    return true;
}

/// A map value: blank is the missing value (0), anything else must be a whole number.
template <class T> bool ParseValue(std::string_view pPiece, T& pOut, std::string& pError)
{
    // Only a blank piece gets the default; "x" still goes on to ParseNumber and fails.
    if (TrimSpaces(pPiece).empty())
    {
        pOut = T{};
        return true;
    }
    return ParseNumber(pPiece, pOut, pError);
}

// A non-template overload wins over the template above, so string values skip the blank rule and
// keep their spaces.
bool ParseValue(std::string_view pPiece, std::string& pOut, std::string& /*pError*/)
{
    pOut = std::string(pPiece);
    return true;
}

/// A map key: an int key follows the value rule (blank is 0); a string key is kept verbatim.
bool ParseKey(std::string_view pPiece, std::int32_t& pOut, std::string& pError)
{
    // Blank and "0" both become key 0, so a map holding both is refused by ParseDict as a repeat.
    return ParseValue(pPiece, pOut, pError);
}

bool ParseKey(std::string_view pPiece, std::string& pOut, std::string& pError)
{
    return ParseValue(pPiece, pOut, pError);
}

// Pieces go straight to ParseNumber, not ParseValue, so "1,,2" fails where a blank map value would
// become 0. Items read before a failure remain in pOut, which Cell then discards.
template <class T>
bool ParseList(std::string_view pText, char pSplit, std::vector<T>& pOut, std::string& pError)
{
    for (const std::string_view piece : Split(pText, pSplit))
    {
        T value{};
        if (!ParseNumber(piece, value, pError))
        {
            return false;
        }
        pOut.push_back(value);
    }
    return true;
}

// An empty entry is not skipped: with ',' and ':', the int map "1:2," gains a second entry with
// key 0 and value 0, and "0:5," fails because key 0 repeats.
template <class K, class V>
bool ParseDict(std::string_view pText, char pSplit1, char pSplit2, std::map<K, V>& pOut, std::string& pError)
{
    for (const std::string_view entry : Split(pText, pSplit1))
    {
        // With ':' as the key separator, "1:2:3" splits at offset 1 into key "1" and value "2:3".
        // Without a separator, npos makes the next substr take the whole entry as the key.
        const std::size_t split = entry.find(pSplit2);
        const std::string_view keyText = entry.substr(0, split);
        const std::string_view valueText =
            split == std::string_view::npos ? std::string_view() : entry.substr(split + 1);
        K key{};
        V value{};
        if (!ParseKey(keyText, key, pError) || !ParseValue(valueText, value, pError))
        {
            return false;
        }
        // emplace leaves an existing key alone and reports it through second. The key is copied
        // rather than moved because the error message still needs it.
        if (!pOut.emplace(key, std::move(value)).second)
        {
            pError = fmt::format("repeats the key \"{}\"", key);
            return false;
        }
    }
    return true;
}

// Names the same types as the engine's Vector2, Vector3 and Vector4 for N of 2, 3 and 4, so the
// parsers can write straight into the getters' outputs.
template <int N> using VectorN = glm::vec<N, float, glm::defaultp>;

template <int N> bool ParseVector(std::string_view pText, char pSplit, VectorN<N>& pOut, std::string& pError)
{
    const std::vector<std::string_view> pieces = Split(pText, pSplit);
    // Only too few pieces are an error. An empty cell splits into none and so fails here, while
    // for N = 2 "1,2,x" gives (1, 2) because the third piece is never parsed.
    if (pieces.size() < static_cast<std::size_t>(N))
    {
        pError = fmt::format("has {} {} where a vector of {} needs {}", pieces.size(),
                             pieces.size() == 1 ? "piece" : "pieces", N, N);
        return false;
    }
    for (int i = 0; i < N; ++i)
    {
        if (!ParseNumber(pieces[static_cast<std::size_t>(i)], pOut[i], pError))
        {
            return false;
        }
    }
    return true;
}

// An empty cell gives no pieces and so an empty list, but a trailing outer separator gives an
// empty piece, which ParseVector refuses for having 0 components.
template <int N>
bool ParseVectorList(std::string_view pText, char pSplit1, char pSplit2, std::vector<VectorN<N>>& pOut,
                     std::string& pError)
{
    for (const std::string_view piece : Split(pText, pSplit1))
    {
        VectorN<N> value{};
        if (!ParseVector<N>(piece, pSplit2, value, pError))
        {
            return false;
        }
        pOut.push_back(value);
    }
    return true;
}

/// Runs one parse and turns its failure into the single error line of the cell.
template <class T, class Parse> std::optional<T> Cell(std::string_view pText, Parse pParse)
{
    T out{};
    std::string error;
    if (!pParse(out, error))
    {
        // The error text continues this sentence, so each parser's message starts with a verb: the
        // int list "1,x" logs that table cell "1,x" has a malformed integer "x".
        Debug::LogError("Table cell \"{}\" {}.", pText, error);
        return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<std::vector<std::int32_t>> SheetGenCommonFunc::GetListInt(std::string_view pText, char pSplit)
{
    // The match is exact: "null" or " NULL" goes on to the parser and fails as a malformed
    // integer.
    if (pText == "NULL")
    {
        return std::vector<std::int32_t>();
    }
    // Capturing by reference is fine because Cell runs the lambda before it returns and does not
    // keep it.
    return Cell<std::vector<std::int32_t>>(pText, [&](auto& pOut, std::string& pError)
                                           { return ParseList(pText, pSplit, pOut, pError); });
}

// "NULL" has no special meaning here and fails as a malformed number.
std::optional<std::vector<float>> SheetGenCommonFunc::GetListFloat(std::string_view pText, char pSplit)
{
    return Cell<std::vector<float>>(pText, [&](auto& pOut, std::string& pError)
                                    { return ParseList(pText, pSplit, pOut, pError); });
}

// Bypasses Cell because splitting cannot fail; each view is copied into an owned string, so the
// result outlives pText.
std::optional<std::vector<std::string>> SheetGenCommonFunc::GetListString(std::string_view pText, char pSplit)
{
    std::vector<std::string> out;
    for (const std::string_view piece : Split(pText, pSplit))
    {
        out.emplace_back(piece);
    }
    return out;
}

// With ';' and ':', "1:10;2" gives 1 → 10 and 2 → 0. The type given to Cell fixes the map type,
// from which ParseDict deduces its key and value types.
std::optional<std::map<std::int32_t, std::int32_t>>
SheetGenCommonFunc::GetDictIntInt(std::string_view pText, char pSplit1, char pSplit2)
{
    return Cell<std::map<std::int32_t, std::int32_t>>(
        pText,
        [&](auto& pOut, std::string& pError) { return ParseDict(pText, pSplit1, pSplit2, pOut, pError); });
}

std::optional<std::map<std::int32_t, float>> SheetGenCommonFunc::GetDictIntFloat(std::string_view pText,
                                                                                 char pSplit1, char pSplit2)
{
    return Cell<std::map<std::int32_t, float>>(pText, [&](auto& pOut, std::string& pError)
                                               { return ParseDict(pText, pSplit1, pSplit2, pOut, pError); });
}

// Spaces around the key are trimmed but those in the value are kept: "1: a" stores " a".
std::optional<std::map<std::int32_t, std::string>>
SheetGenCommonFunc::GetDictIntString(std::string_view pText, char pSplit1, char pSplit2)
{
    return Cell<std::map<std::int32_t, std::string>>(
        pText,
        [&](auto& pOut, std::string& pError) { return ParseDict(pText, pSplit1, pSplit2, pOut, pError); });
}

// Keys are not trimmed, so "a" and " a" are two different keys.
std::optional<std::map<std::string, std::int32_t>>
SheetGenCommonFunc::GetDictStringInt(std::string_view pText, char pSplit1, char pSplit2)
{
    return Cell<std::map<std::string, std::int32_t>>(
        pText,
        [&](auto& pOut, std::string& pError) { return ParseDict(pText, pSplit1, pSplit2, pOut, pError); });
}

std::optional<std::map<std::string, float>> SheetGenCommonFunc::GetDictStringFloat(std::string_view pText,
                                                                                   char pSplit1, char pSplit2)
{
    return Cell<std::map<std::string, float>>(pText, [&](auto& pOut, std::string& pError)
                                              { return ParseDict(pText, pSplit1, pSplit2, pOut, pError); });
}

// With no numbers to parse, a repeated key is the only way this can fail.
std::optional<std::map<std::string, std::string>>
SheetGenCommonFunc::GetDictStringString(std::string_view pText, char pSplit1, char pSplit2)
{
    return Cell<std::map<std::string, std::string>>(
        pText,
        [&](auto& pOut, std::string& pError) { return ParseDict(pText, pSplit1, pSplit2, pOut, pError); });
}

std::optional<Vector2> SheetGenCommonFunc::GetVector2(std::string_view pText, char pSplit)
{
    return Cell<Vector2>(pText, [&](auto& pOut, std::string& pError)
                         { return ParseVector<2>(pText, pSplit, pOut, pError); });
}

std::optional<Vector3> SheetGenCommonFunc::GetVector3(std::string_view pText, char pSplit)
{
    return Cell<Vector3>(pText, [&](auto& pOut, std::string& pError)
                         { return ParseVector<3>(pText, pSplit, pOut, pError); });
}

std::optional<Vector4> SheetGenCommonFunc::GetVector4(std::string_view pText, char pSplit)
{
    return Cell<Vector4>(pText, [&](auto& pOut, std::string& pError)
                         { return ParseVector<4>(pText, pSplit, pOut, pError); });
}

// With ';' and ',', "1,2;3,4" gives (1, 2) and (3, 4). One bad piece fails the whole list.
std::optional<std::vector<Vector2>> SheetGenCommonFunc::GetListVector2(std::string_view pText, char pSplit1,
                                                                       char pSplit2)
{
    return Cell<std::vector<Vector2>>(pText, [&](auto& pOut, std::string& pError)
                                      { return ParseVectorList<2>(pText, pSplit1, pSplit2, pOut, pError); });
}

std::optional<std::vector<Vector3>> SheetGenCommonFunc::GetListVector3(std::string_view pText, char pSplit1,
                                                                       char pSplit2)
{
    return Cell<std::vector<Vector3>>(pText, [&](auto& pOut, std::string& pError)
                                      { return ParseVectorList<3>(pText, pSplit1, pSplit2, pOut, pError); });
}

// Extra components in a piece are ignored as in GetVector4: "1,2,3,4,5" gives (1, 2, 3, 4).
std::optional<std::vector<Vector4>> SheetGenCommonFunc::GetListVector4(std::string_view pText, char pSplit1,
                                                                       char pSplit2)
{
    return Cell<std::vector<Vector4>>(pText, [&](auto& pOut, std::string& pError)
                                      { return ParseVectorList<4>(pText, pSplit1, pSplit2, pOut, pError); });
}

} // namespace game

#pragma once
/// Parsers for the text cells of designer tables: lists, maps and vectors split by separator characters.
///
/// Numbers use the invariant decimal form whatever the locale: ASCII digits, an optional sign, '.' as
/// the decimal point, an exponent for floats ("1e3"); spaces around a number are allowed, anything else
/// around it is not, and non-finite floats ("inf", "nan") or values out of range are malformed.
/// Every parser returns nothing and logs one error line quoting the cell when the cell is bad.
/// Empty cells: an empty list or map for every list and map parser; an error for the vector parsers.
/// Inside a cell, an empty piece is kept by GetListString and is a malformed number elsewhere.
/// Map entries split at their first key separator, so a string value may contain it.

#include "engine/math/Math.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// Stateless cell parsers; safe on any text, however malformed.
class SheetGenCommonFunc
{
public:
    /// Integers split by pSplit; the cell "NULL" is the empty list.
    static std::optional<std::vector<std::int32_t>> GetListInt(std::string_view pText, char pSplit);
    /// Floats split by pSplit.
    static std::optional<std::vector<float>> GetListFloat(std::string_view pText, char pSplit);
    /// The pieces between separators, verbatim; never fails.
    static std::optional<std::vector<std::string>> GetListString(std::string_view pText, char pSplit);

    /// Entries split by pSplit1, each "key pSplit2 value"; an empty key is 0, a missing value 0;
    /// a repeated key is an error.
    static std::optional<std::map<std::int32_t, std::int32_t>> GetDictIntInt(std::string_view pText,
                                                                             char pSplit1, char pSplit2);
    /// As GetDictIntInt with float values (a missing value is 0).
    static std::optional<std::map<std::int32_t, float>> GetDictIntFloat(std::string_view pText, char pSplit1,
                                                                        char pSplit2);
    /// As GetDictIntInt with string values (a missing value is "").
    static std::optional<std::map<std::int32_t, std::string>> GetDictIntString(std::string_view pText,
                                                                               char pSplit1, char pSplit2);
    /// Entries as GetDictIntInt with string keys kept verbatim (an empty key is the key "").
    static std::optional<std::map<std::string, std::int32_t>> GetDictStringInt(std::string_view pText,
                                                                               char pSplit1, char pSplit2);
    /// String keys, float values (a missing value is 0).
    static std::optional<std::map<std::string, float>> GetDictStringFloat(std::string_view pText,
                                                                          char pSplit1, char pSplit2);
    /// String keys, string values (a missing value is "").
    static std::optional<std::map<std::string, std::string>> GetDictStringString(std::string_view pText,
                                                                                 char pSplit1, char pSplit2);

    /// The first 2 pieces split by pSplit as floats; fewer pieces is an error, later pieces are ignored.
    static std::optional<engine::Vector2> GetVector2(std::string_view pText, char pSplit);
    /// The first 3 pieces as floats.
    static std::optional<engine::Vector3> GetVector3(std::string_view pText, char pSplit);
    /// The first 4 pieces as floats.
    static std::optional<engine::Vector4> GetVector4(std::string_view pText, char pSplit);

    /// Pieces split by pSplit1, each read by GetVector2 with pSplit2.
    static std::optional<std::vector<engine::Vector2>> GetListVector2(std::string_view pText, char pSplit1,
                                                                      char pSplit2);
    /// Pieces split by pSplit1, each read by GetVector3 with pSplit2.
    static std::optional<std::vector<engine::Vector3>> GetListVector3(std::string_view pText, char pSplit1,
                                                                      char pSplit2);
    /// Pieces split by pSplit1, each read by GetVector4 with pSplit2.
    static std::optional<std::vector<engine::Vector4>> GetListVector4(std::string_view pText, char pSplit1,
                                                                      char pSplit2);
};

} // namespace game

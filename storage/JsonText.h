#pragma once
/// Parsing JSON text without exceptions, with a message that says where the text breaks.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace game
{

/// The result of ParseJsonText: a value, or an error message (then mValue is null).
// The implicit moves are noexcept; the check only sees the JSON value's internal assertion.
struct ParsedJson // NOLINT(bugprone-exception-escape)
{
    nlohmann::json mValue;
    std::string mError;

    /// Whether the text parsed.
    bool Ok() const { return mError.empty(); }
};

/// Parses pText as one JSON document; never throws. The error names the line and column of the break.
ParsedJson ParseJsonText(std::string_view pText);

/// pValue as compact JSON text; never throws (invalid UTF-8 in strings is replaced).
std::string DumpJson(const nlohmann::json& pValue);

} // namespace game

#pragma once
/// One-pass JSON parsing that hands back the parser's first error instead of throwing it. A parser
/// exception unwinds through every level of the parser, which costs more than the parse itself; text that
/// fails to parse is common (truncated or hand-edited files, and nearly every fuzz input).

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// The first error nlohmann::json::parse would have thrown.
struct JsonParseError
{
    /// The exception's what(): "[json.exception.parse_error.101] ...", or out_of_range.406 for a number
    /// too large for a double.
    std::string mWhat;
    /// The exception's byte, for a parse_error (a syntax error); none for the other kinds.
    std::optional<std::size_t> mSyntaxByte;
};

/// What ParseJson read: the value, or (with a null value) the first error.
// The implicit moves are noexcept; the check only sees the JSON value's internal assertion.
struct JsonParseResult // NOLINT(bugprone-exception-escape)
{
    nlohmann::json mValue;
    std::optional<JsonParseError> mError;
};

/// Parses pText as one JSON document, exactly as nlohmann::json::parse(pText) does, but keeps its first
/// error rather than throwing it.
JsonParseResult ParseJson(std::string_view pText);

} // namespace engine

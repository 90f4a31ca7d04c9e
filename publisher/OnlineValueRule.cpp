/*
 * Decides whether a text value fits the rule of its online parameter and turns such values into
 * numbers. ForParam picks the rule by key; Refusal checks the length, then the shape, and for the
 * ranged kinds asks WholeValue or NumberValue, so a check and a later conversion agree on what is
 * acceptable. The parsers trim the text first and accept it only when all of it is a number.
 * ShortenedForLog stands apart and prepares values for log lines.
 */
#include "publisher/OnlineValueRule.h"

#include "engine/log/Debug.h"
#include "storage/LevelDocument.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace game
{

namespace
{

constexpr std::size_t kLogLength = 40;

// Cuts surrounding blanks and one leading '+', so " +12 " becomes "12". "+-5" keeps its '+', which
// makes from_chars refuse it instead of reading -5. The result is a view into pText and lives no
// longer than that text.
std::string_view Trimmed(std::string_view pText)
{
    const auto first = pText.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
    {
        return {};
    }
    const auto last = pText.find_last_not_of(" \t\r\n");
    std::string_view trimmed = pText.substr(first, last - first + 1);
    // from_chars rejects a leading '+', which a number typed into the remote console may carry.
    if (trimmed.size() > 1 && trimmed.front() == '+' && trimmed[1] != '-')
    {
        trimmed.remove_prefix(1);
    }
    return trimmed;
}

bool IsDigit(char pChar)
{
    return pChar >= '0' && pChar <= '9';
}

// Digits with an optional fraction: from_chars alone would also take exponents, "inf" and "nan".
bool IsPlainDecimal(std::string_view pText)
{
    if (!pText.empty() && pText.front() == '-')
    {
        pText.remove_prefix(1);
    }
    // Requiring a digit keeps out "-", "." and the empty text, while "5." and ".5" pass.
    bool digits = false;
    bool point = false;
    for (const char c : pText)
    {
        if (IsDigit(c))
        {
            digits = true;
        }
        else if (c == '.' && !point)
        {
            point = true;
        }
        else
        {
            return false;
        }
    }
    return digits;
}

std::optional<long long> ParseWhole(std::string_view pText)
{
    const std::string_view text = Trimmed(pText);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "12abc" parses as 12 but stops before the 'a'. A number
    // too large for long long comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseDecimal(std::string_view pText)
{
    const std::string_view text = Trimmed(pText);
    if (!IsPlainDecimal(text))
    {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    {
        return std::nullopt;
    }
    return value;
}

} // namespace

OnlineValueRule OnlineValueRule::ForParam(std::string_view pKey)
{
    for (const std::string_view count : {"NewUserAdsCount", "IV1_PreTimesN", "IV1_PerM", "IV2_PreTimesN",
                                         "IV2_PerM", "NewUserRVCount", "NewUserPassXLevel"})
    {
        if (pKey == count)
        {
            return Count();
        }
    }
    if (pKey == "IV1_MinTimeL" || pKey == "IV2_MinTimeL")
    {
        return Seconds();
    }
    if (pKey == "LevelData")
    {
        return Document();
    }
    return Text();
}

std::optional<std::string> OnlineValueRule::Refusal(std::string_view pValue) const
{
    // Tested before any parsing, so an oversized document is never parsed; a value of exactly
    // mMaxLength bytes passes.
    if (pValue.size() > mMaxLength)
    {
        return fmt::format("longer than {} bytes", mMaxLength);
    }
    switch (mKind)
    {
    case Kind::Text:
        return std::nullopt;
    case Kind::Levels:
    {
        // Taking an unreadable document would cache it over the last one that read.
        if (pValue.empty())
        {
            return std::nullopt;
        }
        const LevelDocument document = ParseLevelDocument(pValue);
        if (!document.mError.empty())
        {
            return "not a level document (" + engine::Debug::Escaped(document.mError) + ")";
        }
        return std::nullopt;
    }
    case Kind::Whole:
        if (!WholeValue(pValue))
        {
            return fmt::format("not a whole number from {} to {}", mMin, mMax);
        }
        return std::nullopt;
    case Kind::Decimal:
        if (!NumberValue(pValue))
        {
            return fmt::format("not a number from {} to {}", mMin, mMax);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> OnlineValueRule::WholeValue(std::string_view pValue) const
{
    const std::optional<long long> value = ParseWhole(pValue);
    if (!value)
    {
        return std::nullopt;
    }
    // Text and document rules carry 0 for both bounds, so applying mMin and mMax would refuse
    // nearly every number; the limits of int take their place. A double holds those limits
    // exactly, and the range check keeps the cast to int from changing the value.
    const bool ranged = mKind == Kind::Whole || mKind == Kind::Decimal;
    const double low = ranged ? mMin : std::numeric_limits<int>::min();
    const double high = ranged ? mMax : std::numeric_limits<int>::max();
    if (static_cast<double>(*value) < low || static_cast<double>(*value) > high)
    {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<float> OnlineValueRule::NumberValue(std::string_view pValue) const
{
    // Counts go through the whole-number parser, so "2.5" is none here too.
    if (mKind == Kind::Whole)
    {
        const std::optional<int> whole = WholeValue(pValue);
        return whole ? std::optional<float>(static_cast<float>(*whole)) : std::nullopt;
    }
    const std::optional<double> value = ParseDecimal(pValue);
    if (!value)
    {
        return std::nullopt;
    }
    const bool ranged = mKind == Kind::Decimal;
    // A finite double can still lie beyond float's range, where the cast below would be undefined;
    // these limits refuse it.
    const double low = ranged ? mMin : -std::numeric_limits<float>::max();
    const double high = ranged ? mMax : std::numeric_limits<float>::max();
    if (*value < low || *value > high)
    {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

std::string ShortenedForLog(std::string_view pValue)
{
    std::size_t cut = pValue.size();
    if (cut > kLogLength)
    {
        // With a three-byte character at bytes 39 to 41, byte 40 is a continuation byte, so cut
        // steps back to 39 and the whole character is left out.
        cut = kLogLength;
        // Never split a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(pValue[cut]) & 0xC0U) == 0x80U)
        {
            --cut;
        }
    }
    std::string shown;
    shown.reserve(cut);
    for (const char c : pValue.substr(0, cut))
    {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
        shown.push_back(byte < 0x20U || byte == 0x7FU ? '?' : c);
    }
    if (cut < pValue.size())
    {
        shown += fmt::format("... ({} bytes)", pValue.size());
    }
    return shown;
}

} // namespace game

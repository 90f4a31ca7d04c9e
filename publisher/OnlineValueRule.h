#pragma once
/// OnlineValueRule: what a value of one online parameter must look like (a whole number in a range, a
/// plain decimal number in a range, a level document, or any text) and how long it may be. Remote and
/// cached values are checked against it before the game uses them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

struct OnlineValueRule
{
    /// The shapes a value can be required to have.
    enum class Kind
    {
        Text,    ///< anything within the length bound
        Whole,   ///< a decimal whole number, optionally signed, between mMin and mMax
        Decimal, ///< a plain decimal number (digits, an optional fraction, no exponent) between mMin and mMax
        Levels,  ///< a level document that reads (storage/LevelDocument.h), or empty for none
    };

    /// Length bound of an ordinary value, in bytes.
    static constexpr std::size_t kOrdinaryLength = 256;
    /// Length bound of a level document, in bytes.
    static constexpr std::size_t kDocumentLength = std::size_t{256} * 1024;

    /// Counts (ads, reaches, levels): a whole number from 0 to 10,000.
    static OnlineValueRule Count() { return {Kind::Whole, 0.0, 10000.0, kOrdinaryLength}; }
    /// Seconds: a plain decimal number from 0 to 86,400 (one day).
    static OnlineValueRule Seconds() { return {Kind::Decimal, 0.0, 86400.0, kOrdinaryLength}; }
    /// Ordinary text of at most kOrdinaryLength bytes.
    static OnlineValueRule Text() { return {Kind::Text, 0.0, 0.0, kOrdinaryLength}; }
    /// A level document of at most kDocumentLength bytes that reads as one; empty means none.
    static OnlineValueRule Document() { return {Kind::Levels, 0.0, 0.0, kDocumentLength}; }

    /// The rule of the online parameter named pKey: Count, Seconds or Document for the known parameters,
    /// Text for any other key. The parameters are made with it, and the fuzz target checks by it.
    static OnlineValueRule ForParam(std::string_view pKey);

    /// Called on every value before it is taken or used: none when pValue fits, else why not, in words
    /// (e.g. "not a whole number from 0 to 10000").
    std::optional<std::string> Refusal(std::string_view pValue) const;
    /// pValue as a whole number when it is one within the range (any int for text and documents); none
    /// otherwise.
    std::optional<int> WholeValue(std::string_view pValue) const;
    /// pValue as a number when it fits the rule (a finite float for text and documents); none otherwise.
    std::optional<float> NumberValue(std::string_view pValue) const;

    Kind mKind = Kind::Text;
    double mMin = 0.0;
    double mMax = 0.0;
    std::size_t mMaxLength = kOrdinaryLength;
};

/// Called when a value goes into a log line: at most 40 bytes of pValue (cut on a character boundary,
/// control characters shown as '?'), with its full length when it was cut.
std::string ShortenedForLog(std::string_view pValue);

} // namespace game

// Feeds arbitrary bytes as the text of remote_config.json to the remote-configuration reader, then puts
// every value it reads through the checks an online parameter makes on arrival: the rule of its key
// (a count, a wait in seconds, the level document, or text) with its length bound, the number it is read
// as, and the shortened copy a log line shows. The bytes themselves are also checked as one value under
// every rule, since the JSON string escapes make it slow for the fuzzer to build values through the file.
// Beyond "no crash, leak or UB" it checks the promises: what was read writes back to a document that
// reads the same; a value is refused exactly when it has no reading under its rule, and a reading lies
// within the rule's range; an accepted document reads as a level document; a logged copy is short and
// free of control characters. Left out: the parameter objects around the rules (their cache, events and
// once-per-value warnings need an engine and are tested in tests/publisher).

#include "fuzz/FuzzCheck.h"
#include "publisher/OnlineValueRule.h"
#include "publisher/backends/RemoteConfigPlugin.h"
#include "storage/LevelDocument.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace
{

using game::OnlineValueRule;

void CheckValue(const OnlineValueRule& pRule, std::string_view pValue)
{
    const std::optional<std::string> refusal = pRule.Refusal(pValue);
    const std::optional<int> whole = pRule.WholeValue(pValue);
    const std::optional<float> number = pRule.NumberValue(pValue);
    if (pValue.size() > pRule.mMaxLength)
    {
        fuzzing::Check(refusal.has_value());
        return;
    }
    switch (pRule.mKind)
    {
    case OnlineValueRule::Kind::Text:
        fuzzing::Check(!refusal.has_value());
        break;
    case OnlineValueRule::Kind::Levels:
        // Empty means "no document"; anything else is taken only when it reads.
        fuzzing::Check(refusal.has_value() ==
                       (!pValue.empty() && !game::ParseLevelDocument(pValue).mError.empty()));
        break;
    case OnlineValueRule::Kind::Whole:
        fuzzing::Check(refusal.has_value() != whole.has_value());
        if (whole)
        {
            fuzzing::Check(*whole >= pRule.mMin && *whole <= pRule.mMax);
            fuzzing::Check(number.has_value() && *number == static_cast<float>(*whole));
        }
        break;
    case OnlineValueRule::Kind::Decimal:
        fuzzing::Check(refusal.has_value() != number.has_value());
        if (number)
        {
            fuzzing::Check(std::isfinite(*number) && *number >= pRule.mMin && *number <= pRule.mMax);
        }
        break;
    }
    // The copy in a warning line.
    const std::string shown = game::ShortenedForLog(pValue);
    fuzzing::Check(shown.size() <= 40 + std::string_view("... (4294967296 bytes)").size());
    for (const char c : shown)
    {
        const auto byte = static_cast<unsigned char>(c);
        fuzzing::Check(byte >= 0x20U && byte != 0x7FU);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    fuzzing::QuietLogs();
    const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
    for (const OnlineValueRule& rule : {OnlineValueRule::Count(), OnlineValueRule::Seconds(),
                                        OnlineValueRule::Document(), OnlineValueRule::Text()})
    {
        CheckValue(rule, text);
    }
    const auto values = game::RemoteConfigPlugin::ParseValues(text);
    if (!values)
    {
        return 0;
    }
    nlohmann::json again = nlohmann::json::object();
    for (const auto& [key, value] : *values)
    {
        CheckValue(OnlineValueRule::ForParam(key), value);
        again[key] = value;
    }
    fuzzing::Check(game::RemoteConfigPlugin::ParseValues(again.dump()) == values);
    return 0;
}

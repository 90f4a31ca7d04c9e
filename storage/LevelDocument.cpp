/*
 * Turns JSON text into a list of level strings, or into an error with no levels. Both the document
 * and an array stored as text inside it go through ParseShallow, which measures nesting before the
 * parser runs.
 */
#include "storage/LevelDocument.h"

#include "engine/resources/JsonNesting.h"
#include "storage/JsonText.h"

#include <fmt/format.h>

namespace game
{

namespace
{

// A level document is an object holding an array of strings; anything deeper is not one, and the check
// keeps a hostile remote value from driving the parser's recursion.
constexpr int kMaxDepth = 16;

// Callers take an empty mError as success, so pError must not be empty.
LevelDocument Failed(std::string pError)
{
    LevelDocument document;
    document.mError = std::move(pError);
    return document;
}

ParsedJson ParseShallow(std::string_view pText)
{
    if (const auto at = engine::FindExcessNesting(pText, kMaxDepth))
    {
        ParsedJson parsed;
        parsed.mError = fmt::format("nested deeper than {} levels at byte {}", kMaxDepth, *at);
        return parsed;
    }
    return ParseJsonText(pText);
}

} // namespace

LevelDocument ParseLevelDocument(std::string_view pText)
{
    const ParsedJson parsed = ParseShallow(pText);
    if (!parsed.Ok())
    {
        return Failed(parsed.mError);
    }
    if (!parsed.mValue.is_object())
    {
        return Failed("not a JSON object");
    }
    const auto member = parsed.mValue.find("LevelData");
    if (member == parsed.mValue.end())
    {
        return Failed("no member \"LevelData\"");
    }
    const nlohmann::json* array = &*member;
    // Declared outside the branch because array may point into it until the last element is
    // copied.
    ParsedJson inner;
    if (member->is_string())
    {
        // Unwrapped once only: the text "[\"a\",\"b\"]" gives two levels, but text that holds
        // another string fails the array test below. The depth limit starts afresh for this text.
        inner = ParseShallow(member->get_ref<const std::string&>());
        if (!inner.Ok())
        {
            return Failed("\"LevelData\" holds text that is not a JSON array: " + inner.mError);
        }
        array = &inner.mValue;
    }
    if (!array->is_array())
    {
        return Failed("\"LevelData\" is not an array");
    }
    LevelDocument document;
    document.mLevels.reserve(array->size());
    for (const nlohmann::json& element : *array)
    {
        // Every element yields one entry, even a number or null, so later levels keep their
        // numbers. An element 5 becomes "5".
        document.mLevels.push_back(element.is_string() ? element.get<std::string>() : DumpJson(element));
    }
    return document;
}

} // namespace game

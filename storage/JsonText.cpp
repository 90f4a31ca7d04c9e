#include "storage/JsonText.h"

#include "engine/resources/JsonParse.h"

namespace game
{

using nlohmann::json;

ParsedJson ParseJsonText(std::string_view pText)
{
    engine::JsonParseResult parsed = engine::ParseJson(pText);
    ParsedJson out;
    if (!parsed.mError)
    {
        out.mValue = std::move(parsed.mValue);
        return out;
    }
    // The message quotes the last token read, which can be long; one log line is enough.
    constexpr std::size_t MaxMessage = 200;
    out.mError = parsed.mError->mWhat.empty() ? std::string("not valid JSON") : parsed.mError->mWhat;
    if (out.mError.size() > MaxMessage)
    {
        out.mError = out.mError.substr(0, MaxMessage) + "...";
    }
    return out;
}

std::string DumpJson(const json& pValue)
{
    return pValue.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace game

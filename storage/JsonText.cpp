#include "storage/JsonText.h"

namespace game
{

using nlohmann::json;

namespace
{
/// Accepts every event; only remembers the parse error, so the message comes without an exception.
class ErrorOnlySax final : public nlohmann::json_sax<json>
{
public:
    bool null() override { return true; }
    bool boolean(bool /*pValue*/) override { return true; }
    bool number_integer(number_integer_t /*pValue*/) override { return true; }
    bool number_unsigned(number_unsigned_t /*pValue*/) override { return true; }
    bool number_float(number_float_t /*pValue*/, const string_t& /*pText*/) override { return true; }
    bool string(string_t& /*pValue*/) override { return true; }
    bool binary(binary_t& /*pValue*/) override { return true; }
    bool start_object(std::size_t /*pCount*/) override { return true; }
    bool key(string_t& /*pValue*/) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t /*pCount*/) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t /*pPosition*/, const std::string& /*pToken*/,
                     const nlohmann::detail::exception& pError) override
    {
        mMessage = pError.what();
        return false;
    }

    std::string mMessage;
};
} // namespace

ParsedJson ParseJsonText(std::string_view pText)
{
    ParsedJson out;
    out.mValue = json::parse(pText.begin(), pText.end(), nullptr, false);
    if (!out.mValue.is_discarded())
    {
        return out;
    }
    out.mValue = nullptr;
    ErrorOnlySax sax;
    json::sax_parse(pText.begin(), pText.end(), &sax, json::input_format_t::json, true);
    // The message quotes the last token read, which can be long; one log line is enough.
    constexpr std::size_t MaxMessage = 200;
    out.mError = sax.mMessage.empty() ? std::string("not valid JSON") : sax.mMessage;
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

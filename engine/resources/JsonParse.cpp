/*
 * Parses JSON text into a value and hands back a syntax or number error as data instead of letting
 * the parser throw it. The parser's events pass through a thin adapter to the library's own tree
 * builder; only the error event is handled here, which stores the error and stops the parse.
 */
#include "engine/resources/JsonParse.h"

namespace engine
{

using nlohmann::json;

namespace
{
/// The parser's own value builder, with the first error kept where it would have thrown.
class KeepingErrorSax
{
public:
    // Builds straight into pRoot, which must outlive this object. The false turns off the
    // builder's own throwing on parse errors.
    explicit KeepingErrorSax(json& pRoot) : mBuilder(pRoot, false) {}

    // NOLINTBEGIN(readability-identifier-naming): the names nlohmann::json::sax_parse calls.
    bool null() { return mBuilder.null(); }
    bool boolean(bool pValue) { return mBuilder.boolean(pValue); }
    bool number_integer(json::number_integer_t pValue) { return mBuilder.number_integer(pValue); }
    bool number_unsigned(json::number_unsigned_t pValue) { return mBuilder.number_unsigned(pValue); }
    bool number_float(json::number_float_t pValue, const json::string_t& pText)
    {
        return mBuilder.number_float(pValue, pText);
    }
    bool string(json::string_t& pValue) { return mBuilder.string(pValue); }
    bool binary(json::binary_t& pValue) { return mBuilder.binary(pValue); }
    bool start_object(std::size_t pCount) { return mBuilder.start_object(pCount); }
    bool key(json::string_t& pValue) { return mBuilder.key(pValue); }
    bool end_object() { return mBuilder.end_object(); }
    bool start_array(std::size_t pCount) { return mBuilder.start_array(pCount); }
    bool end_array() { return mBuilder.end_array(); }
    bool parse_error(std::size_t /*pPosition*/, const std::string& /*pToken*/,
                     const nlohmann::detail::exception& pError)
    {
        JsonParseError error{pError.what(), std::nullopt};
        // The library also reports numbers too large for a double this way, as out_of_range, which
        // carries no byte position. mSyntaxByte then stays empty.
        if (const auto* syntax = dynamic_cast<const json::parse_error*>(&pError))
        {
            error.mSyntaxByte = syntax->byte;
        }
        mError = std::move(error);
        // Returning false ends the parse, so no later error can replace this one.
        return false;
    }
    // NOLINTEND(readability-identifier-naming)

    std::optional<JsonParseError> mError;

private:
    nlohmann::detail::json_sax_dom_parser<json> mBuilder;
};
} // namespace

JsonParseResult ParseJson(std::string_view pText)
{
    JsonParseResult result;
    KeepingErrorSax sax(result.mValue);
    json::sax_parse(pText.begin(), pText.end(), &sax);
    if (sax.mError)
    {
        // Drops the part of the tree built before the error, so a failed parse leaves null and not
        // half a document.
        result.mValue = nullptr;
        result.mError = std::move(sax.mError);
    }
    return result;
}

} // namespace engine

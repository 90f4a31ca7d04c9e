/*
 * Runs ParseJson and json::parse over the same texts and demands the same outcome, with the
 * library itself as the reference. Where json::parse returns, ParseJson must hold the equal value
 * and no error; where it throws, ParseJson must hold the same message and a null value. A separate
 * test pins one error position by number, so the byte count is also checked without the reference.
 */
#include "engine/resources/JsonParse.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>

using namespace engine;
using nlohmann::json;

namespace
{

struct ParseCase
{
    std::string mName;
    std::string mText;
};

void PrintTo(const ParseCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.mName;
}

class JsonParseTest : public testing::TestWithParam<ParseCase>
{
};

// ParseJson stands in for json::parse in the asset and record loaders: same value, and the error it keeps
// is the one json::parse throws, text and byte alike.
TEST_P(JsonParseTest, MatchesWhatJsonParseThrows)
{
    const std::string& text = GetParam().mText;
    const JsonParseResult parsed = ParseJson(text);
    try
    {
        const json expected = json::parse(text);
        ASSERT_FALSE(parsed.mError.has_value()) << parsed.mError->mWhat;
        EXPECT_EQ(parsed.mValue, expected);
    }
    catch (const json::parse_error& e)
    {
        // json::parse_error derives from json::exception, so this handler has to come first; these
        // are the errors that carry a byte.
        ASSERT_TRUE(parsed.mError.has_value());
        EXPECT_EQ(parsed.mError->mWhat, e.what());
        EXPECT_EQ(parsed.mError->mSyntaxByte, e.byte);
        EXPECT_TRUE(parsed.mValue.is_null());
    }
    catch (const json::exception& e)
    {
        // Reached by number_overflow: 1e999 is well-formed but fits no double, which the library
        // reports as out_of_range, without a byte.
        ASSERT_TRUE(parsed.mError.has_value());
        EXPECT_EQ(parsed.mError->mWhat, e.what());
        EXPECT_FALSE(parsed.mError->mSyntaxByte.has_value());
        EXPECT_TRUE(parsed.mValue.is_null());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonParseTest,
    testing::Values(ParseCase{"object", R"({"name": "X", "children": [{"layer": 3}, {}], "scale": 2.5})"},
                    ParseCase{"scalar", "-12"}, ParseCase{"empty", ""}, ParseCase{"blank", "  \n\t"},
                    ParseCase{"truncated", R"({"name": "X",)"}, ParseCase{"trailing", R"({"a": 1} x)"},
                    ParseCase{"second_document", R"({} {})"}, ParseCase{"bad_escape", R"(["\q"])"},
                    ParseCase{"control_in_string", std::string("[\"a\x01\"]")},
                    ParseCase{"bad_utf8", std::string("[\"\xff\"]")},
                    ParseCase{"lone_surrogate", R"(["\ud800"])"}, ParseCase{"comment", "[1] // no"},
                    ParseCase{"number_overflow", "[1e999]"}, ParseCase{"missing_colon", R"({"a" 1})"}),
    [](const testing::TestParamInfo<ParseCase>& pInfo) { return pInfo.param.mName; });

TEST(JsonParse, ASyntaxErrorNamesTheByteWhereTheTextBreaks)
{
    const JsonParseResult parsed = ParseJson(R"({"a": tru})");
    ASSERT_TRUE(parsed.mError.has_value());
    // Bytes count from 1: in {"a": tru} the t is byte 7 and the closing brace, where "true" breaks
    // off, is byte 10.
    EXPECT_EQ(parsed.mError->mSyntaxByte, 10u);
    EXPECT_THAT(parsed.mError->mWhat, testing::HasSubstr("syntax error"));
}

} // namespace

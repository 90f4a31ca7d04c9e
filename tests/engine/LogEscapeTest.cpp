/*
 * Makes sure text from files cannot break a log line or hide characters in it. The parameterised
 * test feeds Debug::Escaped one string per case and compares the result exactly. The fixture test
 * then sends a NUL and a newline through real resource loading and reads the logged errors.
 * Together they cover both the escaping and its use in messages.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>

using namespace engine;

namespace
{

struct EscapeCase
{
    std::string mText;
    std::string mLogged;
};

// Prints the expected, already escaped form, so no raw control bytes reach the test output.
void PrintTo(const EscapeCase& pCase, std::ostream* pOut)
{
    *pOut << '"' << pCase.mLogged << '"';
}

class EscapedTest : public testing::TestWithParam<EscapeCase>
{
};

TEST_P(EscapedTest, MakesControlCharactersVisible)
{
    EXPECT_EQ(Debug::Escaped(GetParam().mText), GetParam().mLogged);
}

using namespace std::string_literals;

// The s suffix keeps the text after an embedded NUL, where a plain literal would end. Bytes C2 85
// decode to U+0085 and are shown as one code point, while invalid sequences are shown byte by
// byte. A backslash already in the text stays single.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapedTest,
    testing::Values(EscapeCase{"Prefabs/Unit", "Prefabs/Unit"}, EscapeCase{"a\0b"s, "a\\0b"},
                    EscapeCase{"one\ntwo\r\n", "one\\ntwo\\r\\n"}, EscapeCase{"tab\there", "tab\\there"},
                    EscapeCase{"\x01\x1F\x7F", "\\x01\\x1F\\x7F"},
                    // Printable UTF-8 of two, three and four bytes stays as it is.
                    EscapeCase{"h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9D\x84\x9E",
                               "h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9D\x84\x9E"},
                    // U+0085 (next line) is a control character too.
                    EscapeCase{"a\xC2\x85z", "a\\u0085z"},
                    // Bytes that are not UTF-8: a stray continuation, a cut sequence, an overlong form, a
                    // surrogate.
                    EscapeCase{"\x80", "\\x80"}, EscapeCase{"\xE2\x82", "\\xE2\\x82"},
                    EscapeCase{"\xC0\xAF", "\\xC0\\xAF"}, EscapeCase{"\xED\xA0\x80", "\\xED\\xA0\\x80"},
                    EscapeCase{"\\n stays", "\\n stays"}));

class LogEscapeTest : public testing_support::HeadlessFixture
{
};

TEST_F(LogEscapeTest, PathsFromFilesAreLoggedAsOneVisibleLine)
{
    // This is a raw literal, so the JSON parser is what turns the escapes into a real NUL and
    // newline.
    Files().Add("Resources/Holder.json", R"({"children": [{"prefab": "Ghost\u0000\nForged line"}]})");
    EXPECT_FALSE(Resources::Load<GameObject>("Holder"));
    EXPECT_FALSE(Resources::Load<TextAsset>("../up\0\nForged line"s));

    const auto errors = Logs().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Failed to load \"Resources/Holder.json\": root.children[0].prefab: prefab "
                         "\"Ghost\\0\\nForged line\" could not be loaded");
    EXPECT_EQ(errors[1], "Resource path \"../up\\0\\nForged line\" is not a plain relative path.");
}

} // namespace

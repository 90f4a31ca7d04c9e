/*
 * Checks the parsers that turn the text of a table cell into lists, maps and vectors. The caller
 * passes the separators: the first splits the cell into entries, and a second splits an entry into
 * key and value or into the parts of a vector. Good cells are compared with the expected value.
 * Bad cells must give no value and log one error line that quotes the cell and names the fault.
 * The parsers return optionals, so comparing one with a plain container also fails when there is
 * no value.
 */
#include "tests/testing/HeadlessFixture.h"

#include "storage/tables/SheetGenCommonFunc.h"

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace game;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace
{

using Sheet = SheetGenCommonFunc;

class SheetGenCommonFuncTest : public testing_support::HeadlessFixture
{
protected:
    // The fixture collects the log, which is how a test sees the complaints of a parser that
    // reports nothing but a missing value to its caller.
    std::vector<std::string> Errors() { return Logs().Texts(engine::LogLevel::Error); }
};

TEST_F(SheetGenCommonFuncTest, IntLists)
{
    // Both "NULL" and an empty cell mean an empty list. Spaces and tabs around a number are
    // dropped, a plus sign is accepted, and "007" is read as decimal 7. Both ends of the 32-bit
    // range still fit.
    const struct
    {
        std::string_view mText;
        char mSplit;
        std::vector<std::int32_t> mExpected;
    } cases[] = {
        {"NULL", ',', {}},         {"", ',', {}},
        {"1,2,3", ',', {1, 2, 3}}, {"-4", ',', {-4}},
        {" 5 ;\t+6", ';', {5, 6}}, {"2147483647|-2147483648|0", '|', {INT_MAX, INT_MIN, 0}},
        {"007", ',', {7}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mText);
        EXPECT_EQ(Sheet::GetListInt(c.mText, c.mSplit), c.mExpected);
    }
    // Checked once after the loop, because none of the cells above may log an error.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SheetGenCommonFuncTest, FloatLists)
{
    // A number may lack digits before or after the point, and the exponent letter may be in either
    // case. The results are compared exactly, so "0.1" has to give the same float as the literal
    // 0.1f.
    const struct
    {
        std::string_view mText;
        char mSplit;
        std::vector<float> mExpected;
    } cases[] = {
        {"", ',', {}},
        {"1e3,-0.25", ',', {1000.0f, -0.25f}},
        {".5;2.;+3", ';', {0.5f, 2.0f, 3.0f}},
        {"0.1, 1E-2 ,-7", ',', {0.1f, 0.01f, -7.0f}},
        {"1,5", ',', {1.0f, 5.0f}}, // the comma is a separator, never a decimal point
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mText);
        EXPECT_EQ(Sheet::GetListFloat(c.mText, c.mSplit), c.mExpected);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SheetGenCommonFuncTest, StringListsKeepPiecesVerbatim)
{
    // Pieces are not trimmed, and "NULL" is ordinary text here, unlike in integer lists. A lone
    // separator gives two empty strings, while an empty cell gives no piece at all. Bytes outside
    // ASCII come through unchanged.
    const struct
    {
        std::string_view mText;
        char mSplit;
        std::vector<std::string> mExpected;
    } cases[] = {
        {"", ',', {}},
        {"a", ',', {"a"}},
        {"a,,b", ',', {"a", "", "b"}},
        {" x |y ", '|', {" x ", "y "}},
        {"NULL", ',', {"NULL"}},
        {"gr\xC3\xBCn;\xE6\xA3\xAE", ';', {"gr\xC3\xBCn", "\xE6\xA3\xAE"}},
        {",", ',', {"", ""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mText);
        EXPECT_EQ(Sheet::GetListString(c.mText, c.mSplit), c.mExpected);
    }
}

TEST_F(SheetGenCommonFuncTest, IntKeyMaps)
{
    // A missing key or value counts as 0: "1:5,:7" maps 1 to 5 and 0 to 7, and "3" gives the same
    // map as "3:". Spaces around keys and values are ignored.
    const struct
    {
        std::string_view mText;
        std::map<std::int32_t, std::int32_t> mExpected;
    } ints[] = {
        {"1:5,:7", {{1, 5}, {0, 7}}},         {"", {}}, {"3", {{3, 0}}}, {"3:", {{3, 0}}},
        {"-2:-9, 4 : 8", {{-2, -9}, {4, 8}}},
    };
    for (const auto& c : ints)
    {
        SCOPED_TRACE(c.mText);
        EXPECT_EQ(Sheet::GetDictIntInt(c.mText, ',', ':'), c.mExpected);
    }
    EXPECT_EQ(Sheet::GetDictIntFloat("1:2.5;2:;:1e3", ';', ':'),
              (std::map<std::int32_t, float>{{1, 2.5f}, {2, 0.0f}, {0, 1000.0f}}));
    // Just the first separator of an entry splits it, so "1=a=b" has the key 1 and the value
    // "a=b". A missing value becomes an empty string.
    EXPECT_EQ(Sheet::GetDictIntString("1=a=b|2=|3|=z", '|', '='),
              (std::map<std::int32_t, std::string>{{1, "a=b"}, {2, ""}, {3, ""}, {0, "z"}}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SheetGenCommonFuncTest, StringKeyMapsKeepTheEmptyKey)
{
    // An empty text key stays empty and does not become "0". The entry "b" has no separator, so it
    // is a key with the value 0.
    EXPECT_EQ(Sheet::GetDictStringInt("a:1,:2,b", ',', ':'),
              (std::map<std::string, std::int32_t>{{"a", 1}, {"", 2}, {"b", 0}}));
    EXPECT_EQ(Sheet::GetDictStringFloat("x:1e3,y:-0.25,z:", ',', ':'),
              (std::map<std::string, float>{{"x", 1000.0f}, {"y", -0.25f}, {"z", 0.0f}}));
    EXPECT_EQ(Sheet::GetDictStringString("k=v;0=\xC3\xA9;e=", ';', '='),
              (std::map<std::string, std::string>{{"k", "v"}, {"0", "\xC3\xA9"}, {"e", ""}}));
    // An empty cell is a valid empty map and not an error.
    EXPECT_EQ(Sheet::GetDictStringString("", ';', '='), (std::map<std::string, std::string>{}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SheetGenCommonFuncTest, Vectors)
{
    EXPECT_EQ(Sheet::GetVector2("1,-2.5", ','), Vector2(1.0f, -2.5f));
    // Pieces beyond the two needed are ignored, even when they are not numbers.
    EXPECT_EQ(Sheet::GetVector2("1,2,not read", ','), Vector2(1.0f, 2.0f));
    EXPECT_EQ(Sheet::GetVector3("1e3|0|.5", '|'), Vector3(1000.0f, 0.0f, 0.5f));
    EXPECT_EQ(Sheet::GetVector4("1,2,3,4", ','), Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    // The first separator splits the vectors and the second their components: "1,2;3,4" gives two
    // vectors of two.
    EXPECT_EQ(Sheet::GetListVector2("1,2;3,4", ';', ','),
              (std::vector<Vector2>{Vector2(1.0f, 2.0f), Vector2(3.0f, 4.0f)}));
    EXPECT_EQ(Sheet::GetListVector3("0,0,1|-1,2,3", '|', ','),
              (std::vector<Vector3>{Vector3(0.0f, 0.0f, 1.0f), Vector3(-1.0f, 2.0f, 3.0f)}));
    EXPECT_EQ(Sheet::GetListVector4("1 2 3 4", ';', ' '),
              (std::vector<Vector4>{Vector4(1.0f, 2.0f, 3.0f, 4.0f)}));
    // An empty cell is a valid empty list here, although a single vector rejects it because pieces
    // are missing.
    EXPECT_EQ(Sheet::GetListVector2("", ';', ','), (std::vector<Vector2>{}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SheetGenCommonFuncTest, BadCellsGiveNothingAndOneErrorLineQuotingTheCell)
{
    struct Case
    {
        std::string mText;
        // The parsers return different types, so a case keeps just the answer to whether a value
        // came back.
        std::function<bool(std::string_view)> mParses; // whether the parser returned a value
        // The full text of the log line, so a change in the wording of the parsers has to be made
        // here too.
        std::string mError;
    };
    const auto intList = [](std::string_view pText) { return Sheet::GetListInt(pText, ',').has_value(); };
    const auto floatList = [](std::string_view pText) { return Sheet::GetListFloat(pText, ',').has_value(); };
    // With ';' as separator the cell "1,5" stays one piece, and the number parser must reject the
    // comma instead of reading it as a decimal point.
    const auto floatListSemi = [](std::string_view pText)
    { return Sheet::GetListFloat(pText, ';').has_value(); };
    // Keys are compared after parsing. In ":1,0:2" the missing key reads as 0 and then clashes
    // with the written 0. In "1:2:3" the split at the first colon leaves "2:3", which is not an
    // integer.
    const auto intInt = [](std::string_view pText)
    { return Sheet::GetDictIntInt(pText, ',', ':').has_value(); };
    const auto intFloat = [](std::string_view pText)
    { return Sheet::GetDictIntFloat(pText, ',', ':').has_value(); };
    const auto intString = [](std::string_view pText)
    { return Sheet::GetDictIntString(pText, ',', ':').has_value(); };
    const auto stringInt = [](std::string_view pText)
    { return Sheet::GetDictStringInt(pText, ',', ':').has_value(); };
    const auto stringFloat = [](std::string_view pText)
    { return Sheet::GetDictStringFloat(pText, ',', ':').has_value(); };
    const auto stringString = [](std::string_view pText)
    { return Sheet::GetDictStringString(pText, ',', ':').has_value(); };
    // Too few pieces are reported by count, but an empty piece still counts as one. So "1,2,3,"
    // has the four pieces a vector of 4 needs and fails on its empty last number.
    const auto vector2 = [](std::string_view pText) { return Sheet::GetVector2(pText, ',').has_value(); };
    const auto vector3 = [](std::string_view pText) { return Sheet::GetVector3(pText, ',').has_value(); };
    const auto vector4 = [](std::string_view pText) { return Sheet::GetVector4(pText, ',').has_value(); };
    // In "1,2;3" the first vector is complete and the second has one piece, and that alone makes
    // the whole list fail.
    const auto vectors2 = [](std::string_view pText)
    { return Sheet::GetListVector2(pText, ';', ',').has_value(); };
    const auto vectors3 = [](std::string_view pText)
    { return Sheet::GetListVector3(pText, ';', ',').has_value(); };
    const auto vectors4 = [](std::string_view pText)
    { return Sheet::GetListVector4(pText, ';', ',').has_value(); };

    // The integers 2147483648 and -2147483649 lie one step outside the 32-bit range, and 1e39 is
    // too large for a float. All three count as malformed and are not clamped. The text "null" in
    // small letters is no empty list, and a float list does not accept "NULL" either.
    const Case cases[] = {
        {"1,1.5,3", intList, "Table cell \"1,1.5,3\" has a malformed integer \"1.5\"."},
        {"1,,2", intList, "Table cell \"1,,2\" has a malformed integer \"\"."},
        {"1,2,", intList, "Table cell \"1,2,\" has a malformed integer \"\"."},
        {"2147483648", intList, "Table cell \"2147483648\" has a malformed integer \"2147483648\"."},
        {"-2147483649", intList, "Table cell \"-2147483649\" has a malformed integer \"-2147483649\"."},
        {"1a", intList, "Table cell \"1a\" has a malformed integer \"1a\"."},
        {"0x10", intList, "Table cell \"0x10\" has a malformed integer \"0x10\"."},
        {"+-1", intList, "Table cell \"+-1\" has a malformed integer \"+-1\"."},
        {"++1", intList, "Table cell \"++1\" has a malformed integer \"++1\"."},
        {"1 2", intList, "Table cell \"1 2\" has a malformed integer \"1 2\"."},
        {"null", intList, "Table cell \"null\" has a malformed integer \"null\"."},
        {"NULL", floatList, "Table cell \"NULL\" has a malformed number \"NULL\"."},
        {"1,5", floatListSemi, "Table cell \"1,5\" has a malformed number \"1,5\"."},
        {"inf", floatList, "Table cell \"inf\" has a malformed number \"inf\"."},
        {"nan", floatList, "Table cell \"nan\" has a malformed number \"nan\"."},
        {"1e39", floatList, "Table cell \"1e39\" has a malformed number \"1e39\"."},
        {"1e", floatList, "Table cell \"1e\" has a malformed number \"1e\"."},
        {"1.2.3", floatList, "Table cell \"1.2.3\" has a malformed number \"1.2.3\"."},
        {"1:5,1:6", intInt, "Table cell \"1:5,1:6\" repeats the key \"1\"."},
        {":1,0:2", intInt, "Table cell \":1,0:2\" repeats the key \"0\"."},
        {"1:2:3", intInt, "Table cell \"1:2:3\" has a malformed integer \"2:3\"."},
        {"x:1", intInt, "Table cell \"x:1\" has a malformed integer \"x\"."},
        {"1:0.5x", intFloat, "Table cell \"1:0.5x\" has a malformed number \"0.5x\"."},
        {"2:a,2:b", intString, "Table cell \"2:a,2:b\" repeats the key \"2\"."},
        {"a:1,a:2", stringInt, "Table cell \"a:1,a:2\" repeats the key \"a\"."},
        {"a:1.5", stringInt, "Table cell \"a:1.5\" has a malformed integer \"1.5\"."},
        {":1,:2", stringFloat, "Table cell \":1,:2\" repeats the key \"\"."},
        {"k:v,k:w", stringString, "Table cell \"k:v,k:w\" repeats the key \"k\"."},
        {"", vector2, "Table cell \"\" has 0 pieces where a vector of 2 needs 2."},
        {"1", vector2, "Table cell \"1\" has 1 piece where a vector of 2 needs 2."},
        {"1,x", vector2, "Table cell \"1,x\" has a malformed number \"x\"."},
        {"1,2", vector3, "Table cell \"1,2\" has 2 pieces where a vector of 3 needs 3."},
        {"1,2,3,", vector4, "Table cell \"1,2,3,\" has a malformed number \"\"."},
        {"1,2;3", vectors2, "Table cell \"1,2;3\" has 1 piece where a vector of 2 needs 2."},
        {"1,2,3;;", vectors3, "Table cell \"1,2,3;;\" has 0 pieces where a vector of 3 needs 3."},
        {"1,2,3,4;1,2,3,y", vectors4, "Table cell \"1,2,3,4;1,2,3,y\" has a malformed number \"y\"."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mText);
        // Drops the line logged by the previous case, so that the check below sees this cell
        // alone.
        Logs().Clear();
        EXPECT_FALSE(c.mParses(c.mText));
        // Exactly one line is expected even when a cell has several faults. The cell "1,2,3;;"
        // holds two empty vectors, and still one error is logged.
        EXPECT_EQ(Errors(), std::vector<std::string>{c.mError});
    }
}

} // namespace

/*
 * Checks how a level document is parsed and which one the game uses. ParseLevelDocument turns text
 * into a list of level strings or an error. GameConfig takes the online parameter "LevelData" when
 * it can be read and the shipped Resources/LevelData.json otherwise, then hands out levels by
 * number. It reads them once, so files and the online parameter have to be set before the first
 * GetLevelData.
 */
#include "storage/LevelDocument.h"
#include "storage/GameConfig.h"
#include "storage/PlayerDataEvents.h"
#include "tests/testing/HeadlessFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace game;
using ::testing::ElementsAre;

namespace
{

class LevelDocumentTest : public testing_support::HeadlessFixture
{
protected:
    /// Sets the online parameter "LevelData" to pValue.
    static void SetRemote(std::string pValue)
    {
        // The lambda keeps its own copy of pValue, since it is called after SetRemote has
        // returned. Parameters other than "LevelData" are answered with an empty string.
        PlayerDataEvents::Current().DelOnlineParam = [pValue](const std::string& pKey)
        { return pKey == "LevelData" ? pValue : std::string(); };
    }
};

} // namespace

TEST(LevelDocumentParseTest, ReadsStringsAndTextOfOtherElements)
{
    struct Case
    {
        const char* mText;
        std::vector<std::string> mLevels;
        const char* mError;
    };
    // An empty mError means success, and nullptr means that some error is expected without fixing
    // its wording. The array may also arrive as a string that holds JSON. Elements that are not
    // strings become their compact JSON text, so 7 gives "7".
    const Case cases[] = {
        {R"({"LevelData": ["a", "b"], "Other": 1})", {"a", "b"}, ""},
        {R"({"LevelData": "[\"a\", \"b\"]"})", {"a", "b"}, ""},
        {R"({"LevelData": ["a", 7, {"x": 1}]})", {"a", "7", R"({"x":1})"}, ""},
        {R"({"LevelData": []})", {}, ""},
        {R"({"Levels": ["a"]})", {}, "no member \"LevelData\""},
        {R"(["a"])", {}, "not a JSON object"},
        {R"({"LevelData": 3})", {}, "\"LevelData\" is not an array"},
        {R"({"LevelData": "not json"})", {}, nullptr},
        {R"({"LevelData": [)", {}, nullptr},
    };
    for (const Case& c : cases)
    {
        const LevelDocument document = ParseLevelDocument(c.mText);
        EXPECT_EQ(document.mLevels, c.mLevels) << c.mText;
        if (c.mError == nullptr)
        {
            EXPECT_FALSE(document.mError.empty()) << c.mText;
        }
        else
        {
            EXPECT_EQ(document.mError, c.mError) << c.mText;
        }
    }
    // A hostile document nested a million levels deep is refused before it is parsed.
    const std::string deep = "{\"LevelData\": " + std::string(1000000, '[') + std::string(1000000, ']') + "}";
    EXPECT_THAT(ParseLevelDocument(deep).mError, ::testing::HasSubstr("nested deeper than 16 levels"));
}

TEST_F(LevelDocumentTest, LevelsAreNumberedFromOneAndEndWithTheDocument)
{
    Files().Add("Resources/LevelData.json", R"({"LevelData": ["first", "second"]})");
    GameConfig& config = GameConfig::Instance();
    EXPECT_EQ(config.GetLevelData(1), "first");
    EXPECT_EQ(config.GetLevelData(2), "second");
    // The document has two levels, so 3 is past its end; zero and negative numbers are answered
    // the same way, with no value.
    EXPECT_EQ(config.GetLevelData(3), std::nullopt);
    EXPECT_EQ(config.GetLevelData(0), std::nullopt);
    EXPECT_EQ(config.GetLevelData(-4), std::nullopt);
}

TEST_F(LevelDocumentTest, ARemoteDocumentReplacesTheShippedOneWhole)
{
    Files().Add("Resources/LevelData.json", R"({"LevelData": ["local1", "local2", "local3"]})");
    SetRemote(R"({"LevelData": ["remote1"]})");
    GameConfig& config = GameConfig::Instance();
    EXPECT_EQ(config.GetLevelData(1), "remote1");
    // The shipped document has a level 2, but nothing is filled in from it once the remote one is
    // in use.
    EXPECT_EQ(config.GetLevelData(2), std::nullopt);
    // Read once per run: a value that arrives later is used from the next run on.
    SetRemote(R"({"LevelData": ["later"]})");
    EXPECT_EQ(config.GetLevelData(1), "remote1");
    EXPECT_FALSE(Logs().Contains("level document"));
}

TEST_F(LevelDocumentTest, AnUnreadableRemoteDocumentIsIgnoredWithOneErrorLine)
{
    Files().Add("Resources/LevelData.json", R"({"LevelData": ["local1"]})");
    // The string is never closed, so parsing fails and the shipped level is used instead.
    SetRemote(R"({"LevelData": "oops)");
    EXPECT_EQ(GameConfig::Instance().GetLevelData(1), "local1");
    EXPECT_EQ(Logs().Count("The remote level document cannot be read"), 1);
}

TEST_F(LevelDocumentTest, ABrokenShippedDocumentLeavesEveryLevelRandom)
{
    // Valid JSON with an object where the array belongs. Without a remote document there is
    // nothing left to fall back on, so the level has no value and the log line says what follows
    // from that.
    Files().Add("Resources/LevelData.json", R"({"LevelData": {"a": 1}})");
    EXPECT_EQ(GameConfig::Instance().GetLevelData(1), std::nullopt);
    EXPECT_EQ(Logs().Count("The level document \"LevelData\" cannot be read (\"LevelData\" is not an "
                           "array); every level is laid out at random."),
              1);
}

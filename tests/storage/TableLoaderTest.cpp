/*
 * Runs ConfigManager on table files put into the fixture's file store, then checks the rows held
 * by the GameTerrainsDateCfgMgr singleton and the lines logged. A successful load replaces the
 * whole table, while a failed one logs a single error and leaves the earlier rows in place. Most
 * failure checks therefore start with LoadPrevious and compare the table with the copy it returns.
 * Since the singleton outlives a single test, the fixture clears it before and after each one.
 */
#include "tests/testing/HeadlessFixture.h"

#include "storage/tables/ConfigManager.h"
#include "storage/tables/GameTerrainsDateCfgMgr.h"

#include <climits>
#include <map>
#include <regex>
#include <string>
#include <vector>

using namespace game;
using namespace std::string_literals;

namespace
{

constexpr const char* TablePath = "Tables/Config.bytes";

std::string Bytes(std::initializer_list<unsigned char> pBytes)
{
    return std::string(pBytes.begin(), pBytes.end());
}

/// A table file: a stamp, the row count and the rows, built with the packet writer.
std::string TableFile(const std::vector<GameTerrainsDateCfg>& pRows)
{
    DynamicPacket file;
    // The stamp goes in as four raw bytes without a length. Its value does not matter to the
    // loader: another test loads a file stamped DE AD BE EF without a log line.
    file.PackWriteBytes("FDT1");
    file.PackWriteInt32(static_cast<std::int32_t>(pRows.size()));
    for (const GameTerrainsDateCfg& row : pRows)
    {
        // The id comes before the string, so a row takes at least 8 bytes: four for the id and
        // four for the length.
        file.PackWriteInt32(row.ID);
        file.PackWriteString(row.SceneTerrainsDate);
    }
    return file.Bytes();
}

using Dict = std::map<std::int32_t, GameTerrainsDateCfg>;

class TableLoaderTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // Rows left in the singleton by an earlier test would otherwise show up in this one.
        Table().Clear();
    }
    void TearDown() override
    {
        Table().Clear();
        HeadlessFixture::TearDown();
    }

    static GameTerrainsDateCfgMgr& Table() { return GameTerrainsDateCfgMgr::Instance(); }

    /// Loads a known table that the failing loads below must leave alone.
    Dict LoadPrevious()
    {
        Files().Add("Tables/Previous.bytes", TableFile({{1, "old one"}, {2, "old two"}}));
        // EXPECT and not ASSERT, because fatal assertions cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(ConfigManager::LoadConfig("Tables/Previous.bytes"));
        EXPECT_EQ(Table().Dict().size(), 2u);
        // Drops what this load may have logged, so the caller's log checks cover only the load
        // under test.
        Logs().Clear();
        // Returned by value. A reference to the live table would compare equal to itself after the
        // next load, whatever that load did.
        return Table().Dict();
    }

    std::size_t ErrorCount() { return Logs().Texts(engine::LogLevel::Error).size(); }
};

TEST_F(TableLoaderTest, LaterRowWithTheSameIdReplacesTheEarlierOne)
{
    // Written byte by byte so that the writer cannot hide a shared mistake of reader and writer.
    Files().Add(TablePath, Bytes({0xDE, 0xAD, 0xBE, 0xEF, 2, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0}) + "ab" +
                               Bytes({7, 0, 0, 0, 2, 0, 0, 0}) + "cd");

    ASSERT_TRUE(ConfigManager::LoadConfig(TablePath));

    // Both rows have id 7, first with "ab" and then with "cd", so the row count of 2 in the file
    // ends as one entry.
    ASSERT_EQ(Table().Dict().size(), 1u);
    const std::optional<GameTerrainsDateCfg> row = Table().GetDataByID(7);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->ID, 7);
    EXPECT_EQ(row->SceneTerrainsDate, "cd");
    EXPECT_EQ(ErrorCount(), 0u);
    // A repeated id is accepted silently, without even a warning.
    EXPECT_TRUE(Logs().Lines().empty());
}

TEST_F(TableLoaderTest, KeepsEveryRowExactly)
{
    // Covers blank, negative and extreme ids, multi-byte text, a NUL inside a string and a long
    // string. The s suffix on the NUL case keeps the characters after it.
    const std::vector<GameTerrainsDateCfg> rows = {
        {0, ""},
        {-5, "negative id"},
        {INT_MAX, "largest id"},
        {INT_MIN, "smallest id"},
        {3, "t\xC3\xBCrkis \xE5\x9C\xB0\xE5\xBD\xA2 \xF0\x9F\x98\x80"},
        {4, "with\0nul"s},
        {5, std::string(3000, 'x')},
    };
    Files().Add(TablePath, TableFile(rows));

    ASSERT_TRUE(ConfigManager::LoadConfig(TablePath));

    ASSERT_EQ(Table().Dict().size(), rows.size());
    for (const GameTerrainsDateCfg& expected : rows)
    {
        EXPECT_EQ(Table().GetDataByID(expected.ID), expected) << expected.ID;
        EXPECT_EQ(Table().Dict().at(expected.ID), expected);
    }
    // An unknown id gives an empty optional, which keeps it apart from a real but blank row such
    // as the one with id 0.
    EXPECT_FALSE(Table().GetDataByID(6).has_value());
}

TEST_F(TableLoaderTest, EmptyTableReplacesThePreviousRows)
{
    LoadPrevious();
    // A file of only 8 bytes, the stamp and a count of 0, is valid and empties the table; rows are
    // replaced, not merged.
    Files().Add(TablePath, TableFile({}));

    ASSERT_TRUE(ConfigManager::LoadConfig(TablePath));

    EXPECT_TRUE(Table().Dict().empty());
    EXPECT_FALSE(Table().GetDataByID(1).has_value());
}

TEST_F(TableLoaderTest, RowCopiesOutliveTheNextLoad)
{
    LoadPrevious();
    // The optional holds its own copy of the row, so it still reads "old one" after the table has
    // been replaced.
    const std::optional<GameTerrainsDateCfg> row = Table().GetDataByID(1);
    Files().Add(TablePath, TableFile({{1, "new"}}));

    ASSERT_TRUE(ConfigManager::LoadConfig(TablePath));

    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->SceneTerrainsDate, "old one");
    EXPECT_EQ(Table().GetDataByID(1)->SceneTerrainsDate, "new");
    EXPECT_EQ(&GameTerrainsDateCfgMgr::Instance(), &Table());
}

TEST_F(TableLoaderTest, EveryCutOfAValidFileFailsAndKeepsThePreviousTable)
{
    const Dict previous = LoadPrevious();
    const std::string file = TableFile({{7, "ab"}, {8, ""}, {9, "\xC3\xA9t\xC3\xA9"}});

    // The file has 39 bytes, so the cuts run from 0 to 38. A cut on a row boundary fails too: 18
    // bytes hold one complete row, but the count still says 3.
    for (std::size_t length = 0; length < file.size(); ++length)
    {
        SCOPED_TRACE(length);
        // Each round expects exactly one error, so those of the round before must go.
        Logs().Clear();
        Files().Add(TablePath, file.substr(0, length));

        EXPECT_FALSE(ConfigManager::LoadConfig(TablePath));

        EXPECT_EQ(Table().Dict(), previous);
        const std::vector<std::string> errors = Logs().Texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Table file \"Tables/Config.bytes\" is truncated: "), std::string::npos)
            << errors[0];
        // Whatever field was cut, the bytes it reports as left run to the end of the cut file.
        std::smatch match;
        ASSERT_TRUE(std::regex_search(errors[0], match, std::regex("at offset (\\d+), (\\d+) left\\.$")))
            << errors[0];
        // Cut at 6, the row count starts at offset 4 with 2 left, which adds up to 6. Cut at 18,
        // the rows start at offset 8 with 10 left.
        EXPECT_EQ(std::stoul(match[1]) + std::stoul(match[2]), length) << errors[0];
    }

    // The complete file loads after all the failures, so a failed load leaves nothing behind that
    // blocks the next one.
    Files().Add(TablePath, file);
    EXPECT_TRUE(ConfigManager::LoadConfig(TablePath));
    EXPECT_EQ(Table().Dict().size(), 3u);
}

TEST_F(TableLoaderTest, BadFilesLogOneLineNamingTheFaultAndTheOffset)
{
    struct Case
    {
        const char* mName;
        std::optional<std::string> mFile; // nothing: read a path that holds no file
        std::string mError;
    };
    const std::string stamp = "FDT1";
    // Row count, id 7 and the string "ab". The cases use substr(4) to drop the count and put their
    // own in front of the same 10-byte row.
    const std::string oneRow = Bytes({1, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0}) + "ab";
    // The count is checked against the smallest row size of 8 before any row is read: 2 rows need
    // 16 bytes where 10 are left, and 2147483647 rows need 17179869176, more than 32 bits can
    // hold. In "second row cut" that check passes with 20 bytes left. The first row covers offsets
    // 8 to 17, the second has its id at 18 and its length at 22, so its 5 bytes are missing from
    // offset 26.
    const Case cases[] = {
        {"missing", std::nullopt, "Table file \"Tables/Absent.bytes\" cannot be read."},
        {"two bytes", "FD"s,
         "Table file \"Tables/Config.bytes\" is truncated: the header needs 4 bytes at offset 0, 2 left."},
        {"no row count", stamp + Bytes({1, 0}),
         "Table file \"Tables/Config.bytes\" is truncated: the row count of the terrain table needs 4 bytes "
         "at "
         "offset 4, 2 left."},
        {"negative count", stamp + Bytes({0xFF, 0xFF, 0xFF, 0xFF}) + oneRow.substr(4),
         "Table file \"Tables/Config.bytes\" is malformed: the row count of the terrain table has the "
         "negative "
         "size -1 at offset 4."},
        {"count beyond the file", stamp + Bytes({0xFF, 0xFF, 0xFF, 0x7F}) + oneRow.substr(4),
         "Table file \"Tables/Config.bytes\" is truncated: the terrain table of 2147483647 rows needs "
         "17179869176 "
         "bytes at offset 8, 10 left."},
        {"one row short", stamp + Bytes({2, 0, 0, 0}) + oneRow.substr(4),
         "Table file \"Tables/Config.bytes\" is truncated: the terrain table of 2 rows needs 16 bytes at "
         "offset "
         "8, 10 left."},
        {"huge string", stamp + Bytes({1, 0, 0, 0, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}) + "abcd",
         "Table file \"Tables/Config.bytes\" is truncated: row 1 of the terrain table needs 2147483647 bytes "
         "at "
         "offset 16, 4 left."},
        {"negative string", stamp + Bytes({1, 0, 0, 0, 7, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF}) + "abcd",
         "Table file \"Tables/Config.bytes\" is malformed: row 1 of the terrain table has the negative size "
         "-3 "
         "at offset 12."},
        {"second row cut",
         stamp + Bytes({2, 0, 0, 0}) + oneRow.substr(4) + Bytes({8, 0, 0, 0, 5, 0, 0, 0}) + "xy",
         "Table file \"Tables/Config.bytes\" is truncated: row 2 of the terrain table needs 5 bytes at "
         "offset "
         "26, 2 left."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Loaded anew for each case, which also clears the log of the case before.
        const Dict previous = LoadPrevious();
        const char* path = c.mFile.has_value() ? TablePath : "Tables/Absent.bytes";
        if (c.mFile.has_value())
        {
            Files().Add(TablePath, *c.mFile);
        }

        EXPECT_FALSE(ConfigManager::LoadConfig(path));

        EXPECT_EQ(Table().Dict(), previous);
        // Compares the full list, so a second error line fails the case as much as a wrong text
        // does.
        EXPECT_EQ(Logs().Texts(engine::LogLevel::Error), std::vector<std::string>{c.mError});
    }
}

TEST_F(TableLoaderTest, BytesAfterTheLastTableAreAWarning)
{
    // The table ends at 18, after 8 bytes of stamp and count and 10 of row, and the 5 added bytes
    // follow. They do not fail the load, and the row is kept.
    Files().Add(TablePath, TableFile({{7, "ab"}}) + "extra");

    ASSERT_TRUE(ConfigManager::LoadConfig(TablePath));

    EXPECT_EQ(Table().GetDataByID(7)->SceneTerrainsDate, "ab");
    EXPECT_EQ(ErrorCount(), 0u);
    EXPECT_EQ(
        Logs().Texts(engine::LogLevel::Warning),
        std::vector<std::string>{
            "Table file \"Tables/Config.bytes\" has 5 unread bytes after the last table at offset 18."});
}

TEST_F(TableLoaderTest, ManagerReadsAPacketWithoutTheFile)
{
    DynamicPacket packet;
    // Deserialize starts at the row count, so this packet has no stamp: 1 is the count and 42 the
    // id of the only row.
    packet.PackWriteInt32(1);
    packet.PackWriteInt32(42);
    packet.PackWriteString("direct");
    DynamicPacket reader(packet.Bytes());

    ASSERT_TRUE(ConfigManager::Deserialize(reader));

    EXPECT_EQ(Table().GetDataByID(42)->SceneTerrainsDate, "direct");
    EXPECT_EQ(reader.Remaining(), 0u);
}

} // namespace

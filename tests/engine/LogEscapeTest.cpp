/*
 * Checks that text from files, paths and folder names reaches the log as a single visible line, so
 * a line break inside a name cannot pass for a new entry. Debug::Escaped is tested directly on
 * pairs of text and result. The other tests go through its surroundings: resource loading in a
 * headless engine, and the SQLite stores opened in a real temporary folder with control characters
 * in its name. Those compare captured error lines, which hold the escaped form.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/backends/SqliteEventLog.h"
#include "engine/backends/SqliteStorage.h"
#include "engine/log/Debug.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include <unistd.h>

using namespace engine;

namespace
{

struct EscapeCase
{
    std::string mText;
    std::string mLogged;
};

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

// The s suffix keeps the zero byte in "a\0b"; a plain literal would end there when turned into a
// string. The last case shows that a backslash is not escaped itself, so the output is for reading
// and cannot be turned back with certainty.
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
    // The JSON escapes decode to a real zero byte and a real line break before the name is logged.
    Files().Add("Resources/Holder.json", R"({"children": [{"prefab": "Ghost\u0000\nForged line"}]})");
    EXPECT_FALSE(Resources::Load<GameObject>("Holder"));
    EXPECT_FALSE(Resources::Load<TextAsset>("../up\0\nForged line"s));

    const auto errors = Logs().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Failed to load \"Resources/Holder.json\": root.children[0].prefab: prefab "
                         "\"Ghost\\0\\nForged line\" could not be loaded");
    EXPECT_EQ(errors[1], "Resource path \"../up\\0\\nForged line\" is not a plain relative path.");
}

/// A data folder whose name holds a line break, a terminal escape and a tab, and a line that names it.
struct DataFolderCase
{
    const char* mName;
    /// Puts what the line is about into the folder.
    std::function<void(const std::filesystem::path&)> mPrepare;
    /// Opens the store that writes the line.
    std::function<void(const std::filesystem::path&)> mOpen;
    /// The start of the line, with the folder's name as it is logged.
    std::string mLogged;
};

void PrintTo(const DataFolderCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.mName;
}

// 4096 bytes of x lack the header of an SQLite database, so the file exists but cannot be read as
// one.
void WriteGarbage(const std::filesystem::path& pPath)
{
    std::ofstream(pPath, std::ios::binary) << std::string(4096, 'x');
}

class DataFolderLogTest : public testing::TestWithParam<DataFolderCase>
{
};

TEST_P(DataFolderLogTest, NamesTheFolderInOneVisibleLine)
{
    Debug::SetConsoleEnabled(false);
    // The process id keeps test programs running at the same time apart, and remove_all below
    // clears what an aborted run left.
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("fortdig-logescape-" + std::to_string(::getpid()));
    const std::filesystem::path dir = base / "saves\n[E] forged\x1B[31m\tend";
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(dir);
    // The folder is prepared before the capture starts, so the single error counted below comes
    // from mOpen.
    GetParam().mPrepare(dir);
    LogCapture logs;
    GetParam().mOpen(dir);

    const auto errors = logs.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The line goes on after the bracket, so only its start is compared; the search for raw
    // control characters covers the whole of it.
    EXPECT_THAT(errors[0], testing::StartsWith(GetParam().mLogged));
    EXPECT_EQ(errors[0].find_first_of("\n\r\x1B\t"), std::string::npos) << errors[0];
    std::filesystem::remove_all(base);
}

// The escaped spelling of the folder built in the test above; the two must be changed together.
// Both ask for the id of the same process, so the names agree.
const std::string kLoggedDir =
    (std::filesystem::temp_directory_path() / ("fortdig-logescape-" + std::to_string(::getpid()))).string() +
    "/saves\\n[E] forged\\x1B[31m\\tend";

// Each case makes opening fail in its own way: a file that is no database, a folder that is
// missing, and a folder standing where the database file should be.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderLogTest,
    testing::Values(
        DataFolderCase{"DamagedSaves",
                       [](const std::filesystem::path& pDir) { WriteGarbage(pDir / "fortdig.db"); },
                       [](const std::filesystem::path& pDir) { SqliteStorage::Open(pDir.string()); },
                       "Saved data \"" + kLoggedDir + "/fortdig.db\" could not be read ("},
        DataFolderCase{"SavesCannotBeCreated",
                       [](const std::filesystem::path& pDir) { std::filesystem::remove_all(pDir); },
                       [](const std::filesystem::path& pDir) { SqliteStorage::Open(pDir.string()); },
                       "Saved data \"" + kLoggedDir + "/fortdig.db\" could not be created ("},
        DataFolderCase{"EventLogCannotBeOpened",
                       [](const std::filesystem::path& pDir)
                       { std::filesystem::create_directories(pDir / "analytics.db"); },
                       [](const std::filesystem::path& pDir)
                       { SqliteEventLog::Open((pDir / "analytics.db").string()); },
                       "Event log \"" + kLoggedDir + "/analytics.db\" could not be opened ("}),
    [](const testing::TestParamInfo<DataFolderCase>& pInfo) { return std::string(pInfo.param.mName); });

} // namespace

// The analytics event store on its file: names and values are stored within their bounds, cut at a
// character boundary, a damaged analytics.db is moved aside for a new one, and the events of a frame are
// written together, at its end, yet listed at once.

#include "publisher/backends/AnalyticsEventStore.h"
#include "tests/publisher/UtilsTestEngine.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace game;
using engine::LogLevel;
using publisher_testing::PublisherEngineTest;

namespace
{

namespace fs = std::filesystem;

// Records events through the store and reads them back, mostly after Rebuild, so that the file
// rather than the memory of the run is checked. StartOnDataFolder comes before any Record, and a
// damaged file has to be written before that. Within one run, Events lists what was recorded even
// before it is written, while Writes counts the writes made so far. The bounds are taken from the
// store's own constants, so most expected values follow them if they change.
constexpr std::size_t kName = AnalyticsEventStore::kMaxNameBytes;
constexpr std::size_t kValue = AnalyticsEventStore::kMaxValueBytes;

// Binary mode keeps every byte as it is, which the comparison with the damaged file needs; a file
// that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& pPath)
{
    std::ifstream in(pPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Repeat(const std::string& pText, std::size_t pTimes)
{
    std::string out;
    for (std::size_t i = 0; i < pTimes; ++i)
    {
        out += pText;
    }
    return out;
}

class AnalyticsEventStoreTest : public PublisherEngineTest
{
protected:
    fs::path EventFile() const { return fs::path(DataDir()) / "analytics.db"; }
};

// One event with a single attribute as it is recorded, followed by the name, key and value
// expected from the file.
struct BoundCase
{
    const char* mWhat;
    std::string mName;
    std::string mKey;
    std::string mValue;
    std::string mStoredName;
    std::string mStoredKey;
    std::string mStoredValue;
};

TEST_F(AnalyticsEventStoreTest, NamesAndValuesOverTheirBoundAreCutAtACharacterBoundary)
{
    const std::string document = "{\"levels\":[" + std::string(1 << 20, '7') + "]}";
    const std::string han = "\xE4\xB8\xAD"; // one character, three bytes
    // A cut may not split these three bytes. After kName - 1 letters only one byte is left, so the
    // whole character goes. In the last case 50 characters are 150 bytes and 21 of them, 63 bytes,
    // remain, as a 22nd would end at byte 66; of the value's 400, 341 remain, which is 1023 bytes.
    const std::vector<BoundCase> cases = {
        {"within bounds", "stage_time", "stage_level", "7", "stage_time", "stage_level", "7"},
        {"at the bounds", std::string(kName, 'n'), std::string(kName, 'k'), std::string(kValue, 'v'),
         std::string(kName, 'n'), std::string(kName, 'k'), std::string(kValue, 'v')},
        {"a whole document in the name", "LevelData_" + document, "k", document,
         ("LevelData_" + document).substr(0, kName), "k", document.substr(0, kValue)},
        {"a character across the name bound", std::string(kName - 1, 'n') + han,
         std::string(kName - 2, 'k') + han, std::string(kValue - 1, 'v') + han, std::string(kName - 1, 'n'),
         std::string(kName - 2, 'k'), std::string(kValue - 1, 'v')},
        {"characters only", Repeat(han, 50), "k", Repeat(han, 400), Repeat(han, 21), "k", Repeat(han, 341)},
    };
    StartOnDataFolder();
    for (const BoundCase& c : cases)
    {
        AnalyticsEventStore::Current().Record("Umeng", c.mName, {{c.mKey, c.mValue}});
    }
    // Four starts each recording a 1 MB value add little to the file.
    for (int start = 0; start < 4; ++start)
    {
        AnalyticsEventStore::Current().Record("Umeng", "LevelData_" + document, {{"doc", document}});
    }
    // One for each distinct event that was cut: the document event recorded four times more is the same one.
    EXPECT_EQ(Logs().Texts(LogLevel::Warning).size(), 3u);

    Rebuild(); // read back from the file
    const std::vector<AnalyticsEvent> stored = Events();
    ASSERT_EQ(stored.size(), cases.size() + 4);
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const BoundCase& c = cases[i];
        SCOPED_TRACE(c.mWhat);
        EXPECT_EQ(stored[i].mName, c.mStoredName);
        ASSERT_EQ(stored[i].mAttributes.size(), 1u);
        EXPECT_EQ(stored[i].mAttributes[0].first, c.mStoredKey);
        EXPECT_EQ(stored[i].mAttributes[0].second, c.mStoredValue);
    }
    // Stored whole, the repeated documents alone would take over 4 MB, so a file below 64 KiB
    // shows that the cut happens before writing.
    EXPECT_LT(fs::file_size(EventFile()), 64u * 1024u);
}

TEST_F(AnalyticsEventStoreTest, ADamagedFileIsMovedAsideAndANewOneStarted)
{
    // The formula gives the same bytes in each run, starting with 13 and 151, so the copy moved
    // aside can be compared with it byte for byte.
    std::string garbage(20000, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
    {
        garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    }
    WriteDataFile("analytics.db", garbage);
    StartOnDataFolder();
    // Clearing here means the one error counted below was logged while recording, not during the
    // start.
    Logs().Clear();
    AnalyticsEventStore::Current().Record("Umeng", "new_area", {{"stage_level", "2"}});

    EXPECT_TRUE(AnalyticsEventStore::Current().OnDisk());
    const auto errors = Logs().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr(EventFile().string()));
    EXPECT_THAT(errors[0], testing::HasSubstr("moved to"));
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(DataDir()))
    {
        if (entry.path().filename().string().starts_with("analytics.db.damaged-"))
        {
            copies.push_back(entry.path());
        }
    }
    ASSERT_EQ(copies.size(), 1u);
    // The damaged content must survive unchanged under its new name, since moving it aside is
    // meant to lose nothing.
    EXPECT_EQ(ReadBytes(copies[0]), garbage);

    Rebuild();
    Logs().Clear();
    const std::vector<AnalyticsEvent> stored = Events();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].mName, "new_area");
    // The second run opens the new file without complaint, so the repair happens once and not at
    // each start.
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

TEST_F(AnalyticsEventStoreTest, TheEventsOfAFrameAreOneWriteAndTheListingDuringTheRunShowsThemAll)
{
    StartOnDataFolder();
    AnalyticsEventStore& store = AnalyticsEventStore::Current();
    const std::uint64_t writes = store.Writes();
    for (int n = 0; n < 10; ++n)
    {
        store.Record("Umeng", "draw line", {{"stage_level", std::to_string(n)}});
    }
    // Read before the frame ends, so events still waiting to be written have to be part of the
    // list.
    EXPECT_EQ(Events().size(), 10u);
    StepFrames(1);
    EXPECT_LE(store.Writes() - writes, 1u);

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PrintEvents(DataDir(), out), 0);
    // PrintEvents leaves the position at the end of the file; without going back, fgets would read
    // nothing.
    std::rewind(out);
    int listed = 0;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), out) != nullptr)
    {
        // The tabs on both sides make the name match as a whole column, so neither a heading nor
        // part of another field is counted.
        listed += std::string(buffer).find("\tdraw line\t") != std::string::npos ? 1 : 0;
    }
    std::fclose(out);
    EXPECT_EQ(listed, 10);
    // The bound is for the whole test so far: one write for the frame and at most one more around
    // the listing, still far from one per event.
    EXPECT_LE(store.Writes() - writes, 2u);

    // Events of the run's last frame reach the file as the engine goes.
    store.Record("Umeng", "new_area", {{"stage_level", "1"}});
    // No frame is stepped after the last Record, so only the engine's shutdown can write it; the
    // 11 events are the ten from the loop plus this one, in order.
    Rebuild();
    const std::vector<AnalyticsEvent> stored = Events();
    ASSERT_EQ(stored.size(), 11u);
    EXPECT_EQ(stored.back().mName, "new_area");
}

} // namespace

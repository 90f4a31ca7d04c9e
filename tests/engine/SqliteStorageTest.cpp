/*
 * Drives SqliteStorage against real files in a temporary folder and checks what a second storage
 * opened on the same folder can read. Preferences are expected to be held until Flush, while a
 * record is expected in the file as soon as Save returns, unless another program has the lock.
 * Damage is staged by writing raw bytes over a closed database, so the order is close, alter,
 * reopen, then look at the captured log lines. Lock tests hand the storage a counting clock and
 * hold a SqliteStorageLock, then compare the milliseconds slept with multiples of the busy
 * timeout. Storages opened side by side share nothing but the file, which is how a test tells held
 * values from stored ones.
 */
#include "engine/backends/SqliteStorage.h"
#include "engine/backends/SqliteStorageLock.h"
#include "engine/log/LogCapture.h"
#include "engine/random/RandomSource.h"
#include "tests/engine/CountingWaitClock.h"

#include <fmt/chrono.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace
{

// A file that cannot be opened reads as an empty string rather than throwing, so comparisons need
// expected bytes that are not empty to prove the file is there.
std::string ReadBytes(const fs::path& pPath)
{
    std::ifstream in(pPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream closes on return, so the bytes are in place before a storage
// opens the path.
void WriteBytes(const fs::path& pPath, const std::string& pBytes)
{
    std::ofstream out(pPath, std::ios::binary | std::ios::trunc);
    out.write(pBytes.data(), static_cast<std::streamsize>(pBytes.size()));
}

// Gives a test its own data folder and a log capture. Tests that loop over cases empty mDir
// themselves, because SetUp runs once per test and not once per case.
class SqliteStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Debug::SetConsoleEnabled(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The random suffix keeps two runs of the same test at the same time out of each other's
        // folder.
        std::string name =
            fmt::format("fortdig-{}-{}-{:x}", info->test_suite_name(), info->name(), std::random_device{}());
        std::replace(name.begin(), name.end(), '/', '_'); // parameterised names hold '/'
        mDir = fs::temp_directory_path() / name;
        fs::create_directories(mDir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Entries cannot be removed from a folder without write permission, so the owner's rights
        // come back first. Both calls take an error code, so a failed cleanup does not throw out
        // of TearDown.
        fs::permissions(mDir, fs::perms::owner_all, fs::perm_options::add, ignored); // a test may lock it
        fs::remove_all(mDir, ignored);
    }

    // Returns a new, independent storage on the same folder with the default clock. Tests call it
    // while another storage is still open to see what has reached the file.
    std::unique_ptr<SqliteStorage> Open() { return SqliteStorage::Open(mDir.string()); }
    fs::path DbPath() const { return mDir / SqliteStorage::FileName; }
    /// Names in the data folder other than the live database, its -wal/-shm files and its lock file.
    std::vector<std::string> OtherFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(mDir))
        {
            const std::string name = entry.path().filename().string();
            // These names may come and go with an open connection, so they are left out. What
            // remains is something set aside or left over.
            if (name != "fortdig.db" && name != "fortdig.db-wal" && name != "fortdig.db-shm" &&
                name != "fortdig.db.lock")
            {
                names.push_back(name);
            }
        }
        return names;
    }
    /// A real database with enough records to span many pages.
    std::string MakeRealDatabaseBytes()
    {
        {
            // The inner scope closes the storage before the bytes are read, since before that part
            // of the content could still sit in the write-ahead log.
            auto storage = Open();
            for (int i = 0; i < 200; ++i)
            {
                // 200 records with 300 characters of padding come to more than 60,000 bytes,
                // enough for damage in the middle to hit real content.
                EXPECT_TRUE(
                    storage->SaveData().Save(fmt::format("Record{}", i),
                                             fmt::format("{{\"i\":{},\"pad\":\"{}\"}}", i,
                                                         std::string(300, static_cast<char>('a' + i % 26)))));
            }
            storage->Preferences().SetInt("Volume", 3);
            EXPECT_TRUE(storage->Preferences().Flush());
        }
        std::string bytes = ReadBytes(DbPath());
        // The path is cleared so that the caller can put altered bytes there. Only the returned
        // string still holds the database.
        fs::remove(DbPath());
        EXPECT_FALSE(fs::exists(mDir / "fortdig.db-wal")); // a clean close folds the log in
        return bytes;
    }

    /// A healthy closed database holding one record and one preference; answers its bytes.
    std::string MakeHealthyFile()
    {
        {
            auto storage = Open();
            EXPECT_TRUE(storage->SaveData().Save("Player", R"({"level":7})"));
            storage->Preferences().SetInt("Volume", 5);
            EXPECT_TRUE(storage->Preferences().Flush());
        }
        // Lines from making the file are dropped, so a test counts just those of its own later
        // open.
        mLogs.Clear();
        return ReadBytes(DbPath());
    }

    fs::path mDir;
    LogCapture mLogs;
};

using testing_support::CountingWaitClock;

// Has to equal the storage's own busy timeout, because the tests compare the slept time with exact
// multiples of it.
constexpr std::int64_t kBusyTimeoutMs = 3000;

// Takes the low eight bits of one draw for each byte. Callers pass fixed seeds.
std::string RandomBytes(std::uint64_t pSeed, std::size_t pSize)
{
    RandomSource random(pSeed);
    std::string bytes(pSize, '\0');
    for (char& c : bytes)
    {
        c = static_cast<char>(random.NextU64());
    }
    return bytes;
}

TEST_F(SqliteStorageTest, PreferencesAreHeldUntilFlushThenWrittenTogether)
{
    auto writer = Open();
    ASSERT_TRUE(writer->IsPersistent());
    IPreferenceStore& prefs = writer->Preferences();
    prefs.SetInt("Gold", 120);
    prefs.SetFloat("Music", 0.25f);
    prefs.SetString("Name", "Ada");

    // Reads through the store that set the values must see them before the flush.
    EXPECT_EQ(prefs.GetInt("Gold"), 120);
    EXPECT_EQ(prefs.GetFloat("Music"), 0.25f);
    EXPECT_EQ(prefs.GetString("Name"), "Ada");
    EXPECT_TRUE(prefs.HasKey("Gold"));

    // This storage is opened before the flush and read on both sides of it. It must find nothing
    // first and the values afterwards, so it cannot answer from a copy made when it opened.
    auto reader = Open();
    for (const char* key : {"Gold", "Music", "Name"})
    {
        EXPECT_FALSE(reader->Preferences().HasKey(key)) << key;
    }

    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(reader->Preferences().GetInt("Gold"), 120);
    EXPECT_EQ(reader->Preferences().GetFloat("Music"), 0.25f);
    EXPECT_EQ(reader->Preferences().GetString("Name"), "Ada");
    auto later = Open();
    EXPECT_EQ(later->Preferences().GetInt("Gold"), 120);
    EXPECT_EQ(later->Preferences().GetString("Name"), "Ada");
    EXPECT_TRUE(prefs.Flush()); // nothing held: a no-op that succeeds
    EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty());
}

// One row of the type table. Exactly one of the three optionals is set; an empty one means that
// the getter of that type must answer nothing, so a stored value is not converted.
struct TypedCase
{
    const char* mName;
    std::function<void(IPreferenceStore&)> mSet;
    std::optional<int> mInt;
    std::optional<float> mFloat;
    std::optional<std::string> mString;
};

TEST_F(SqliteStorageTest, EachValueKeepsItsTypeHeldAndStored)
{
    // The values are ones a loose column type would change: 3.0f could come back as an integer,
    // the string "12" as a number, and an empty string as no value at all. The last two rows set
    // the key twice, and the later type must replace the earlier one.
    const std::vector<TypedCase> cases = {
        {"int", [](IPreferenceStore& p) { p.SetInt("k", 42); }, 42, {}, {}},
        {"int min",
         [](IPreferenceStore& p) { p.SetInt("k", std::numeric_limits<int>::min()); },
         std::numeric_limits<int>::min(),
         {},
         {}},
        {"int max",
         [](IPreferenceStore& p) { p.SetInt("k", std::numeric_limits<int>::max()); },
         std::numeric_limits<int>::max(),
         {},
         {}},
        {"float", [](IPreferenceStore& p) { p.SetFloat("k", 1.1f); }, {}, 1.1f, {}},
        {"float whole", [](IPreferenceStore& p) { p.SetFloat("k", 3.0f); }, {}, 3.0f, {}},
        {"float tiny",
         [](IPreferenceStore& p) { p.SetFloat("k", std::numeric_limits<float>::denorm_min()); },
         {},
         std::numeric_limits<float>::denorm_min(),
         {}},
        {"float inf",
         [](IPreferenceStore& p) { p.SetFloat("k", -std::numeric_limits<float>::infinity()); },
         {},
         -std::numeric_limits<float>::infinity(),
         {}},
        {"string", [](IPreferenceStore& p) { p.SetString("k", "12"); }, {}, {}, "12"},
        {"empty string", [](IPreferenceStore& p) { p.SetString("k", ""); }, {}, {}, ""},
        {"int over string", [](IPreferenceStore& p) { p.SetString("k", "x"), p.SetInt("k", 7); }, 7, {}, {}},
        {"string over float",
         [](IPreferenceStore& p) { p.SetFloat("k", 2.0f), p.SetString("k", "y"); },
         {},
         {},
         "y"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // All cases use the key "k", so a value left from the row before would hide a failure.
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        // Run three times on a case: while the value is held, after the flush on the same
        // connection, and from a reopened file.
        auto check = [&](IPreferenceStore& pPrefs)
        {
            EXPECT_EQ(pPrefs.GetInt("k"), c.mInt);
            EXPECT_EQ(pPrefs.GetFloat("k"), c.mFloat);
            EXPECT_EQ(pPrefs.GetString("k"), c.mString);
            EXPECT_TRUE(pPrefs.HasKey("k"));
        };
        {
            auto storage = Open();
            c.mSet(storage->Preferences());
            check(storage->Preferences()); // held
            ASSERT_TRUE(storage->Preferences().Flush());
            check(storage->Preferences()); // stored, same connection
        }
        auto reopened = Open();
        check(reopened->Preferences());
    }
}

// NaN is not equal to itself, so it cannot go through the equality checks of the table above.
// SQLite also turns a bound NaN into NULL, so the store has to remember by other means that the
// key holds a float.
TEST_F(SqliteStorageTest, NanSurvivesAsAFloat)
{
    {
        auto storage = Open();
        storage->Preferences().SetFloat("k", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(storage->Preferences().Flush());
    }
    auto storage = Open();
    const auto value = storage->Preferences().GetFloat("k");
    ASSERT_TRUE(value.has_value());
    EXPECT_TRUE(std::isnan(*value));
    EXPECT_FALSE(storage->Preferences().GetInt("k").has_value());
}

TEST_F(SqliteStorageTest, DeleteKeyHidesAtOnceAndRemovesAtFlush)
{
    {
        auto storage = Open();
        storage->Preferences().SetInt("Kept", 1);
        storage->Preferences().SetInt("Gone", 2);
        storage->Preferences().SetInt("Back", 3);
        ASSERT_TRUE(storage->Preferences().Flush());
    }
    auto storage = Open();
    IPreferenceStore& prefs = storage->Preferences();
    // Three paths through the held changes: a plain delete, a delete followed by a set of another
    // type, and a delete of a key that was not there.
    prefs.DeleteKey("Gone");
    prefs.DeleteKey("Back");
    prefs.SetString("Back", "again");
    prefs.DeleteKey("NeverThere");
    EXPECT_FALSE(prefs.HasKey("Gone"));
    EXPECT_FALSE(prefs.GetInt("Gone").has_value());
    EXPECT_EQ(prefs.GetString("Back"), "again");
    // A separate storage still reads 2, so the delete so far exists only in the store that made
    // it.
    EXPECT_EQ(Open()->Preferences().GetInt("Gone"), 2); // not stored yet

    ASSERT_TRUE(prefs.Flush());
    auto reopened = Open();
    EXPECT_EQ(reopened->Preferences().GetInt("Kept"), 1);
    EXPECT_FALSE(reopened->Preferences().HasKey("Gone"));
    EXPECT_FALSE(reopened->Preferences().HasKey("NeverThere"));
    EXPECT_EQ(reopened->Preferences().GetString("Back"), "again");
    // The old integer 3 must be gone, not kept beside the new string under the same key.
    EXPECT_FALSE(reopened->Preferences().GetInt("Back").has_value());
}

TEST_F(SqliteStorageTest, RecordsSaveLoadReplaceAndDelete)
{
    auto storage = Open();
    ISaveDataStore& records = storage->SaveData();
    // FileExists tells whether there is any record, not whether a database file is on disk: the
    // storage is already open here and the answer is still false. It turns false again below once
    // the last record is deleted.
    EXPECT_FALSE(records.FileExists());
    EXPECT_FALSE(records.KeyExists("Player"));
    EXPECT_FALSE(records.Load("Player").has_value());

    ASSERT_TRUE(records.Save("Player", R"({"level":1})"));
    EXPECT_TRUE(records.FileExists());
    EXPECT_TRUE(records.KeyExists("Player"));
    // Record keys are case sensitive.
    EXPECT_FALSE(records.KeyExists("player"));
    ASSERT_TRUE(records.Save("Player", R"({"level":2})"));
    ASSERT_TRUE(records.Save("Camp", R"({"troops":[]})"));
    EXPECT_EQ(records.Load("Player"), R"({"level":2})");
    EXPECT_EQ(Open()->SaveData().Load("Player"), R"({"level":2})"); // saved at once, no flush

    EXPECT_TRUE(records.Delete("Player"));
    EXPECT_TRUE(records.Delete("Player")); // deleting what is not there is not a failure
    EXPECT_FALSE(records.KeyExists("Player"));
    EXPECT_TRUE(records.FileExists());
    EXPECT_TRUE(records.Delete("Camp"));
    EXPECT_FALSE(records.FileExists());
    EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty());
}

// Each text serves as key and as part of the value in both stores, so quotes, SQL fragments,
// wildcards, control characters, an empty key and a 300,000 character key must all be treated as
// plain data.
TEST_F(SqliteStorageTest, AwkwardKeysAndValuesRoundTrip)
{
    const std::vector<std::string> texts = {
        "x'); DROP TABLE records;--",
        "x\"); DROP TABLE preferences; --",
        "' OR '1'='1",
        "\"double\" and 'single' quotes",
        "存档一号：城堡",
        "セーブデータ・日本語",
        "%_*?[]\\ ;\n\t",
        "",
        std::string(300000, 'z'),
    };
    {
        auto storage = Open();
        for (std::size_t i = 0; i < texts.size(); ++i)
        {
            // With quotes or a line break in the text this is not valid JSON. It must still come
            // back unchanged, so the store has to keep records as text without parsing them.
            const std::string json = fmt::format("{{\"v\":\"{}\",\"i\":{}}}", texts[i], i);
            ASSERT_TRUE(storage->SaveData().Save(texts[i], json)) << i;
            // The added "!" makes the value differ from the key, so mixing the two up would show.
            // The empty key gets the value "!".
            storage->Preferences().SetString(texts[i], texts[i] + "!");
        }
        ASSERT_TRUE(storage->SaveData().Save("Plain", "{}"));
        ASSERT_TRUE(storage->Preferences().Flush());
    }
    auto storage = Open();
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(storage->SaveData().Load(texts[i]), fmt::format("{{\"v\":\"{}\",\"i\":{}}}", texts[i], i));
        EXPECT_EQ(storage->Preferences().GetString(texts[i]), texts[i] + "!");
    }
    // This record still being there shows that the DROP TABLE texts were stored and not run.
    EXPECT_EQ(storage->SaveData().Load("Plain"), "{}");
    // A key cut off at its first quote would have ended up as "x".
    EXPECT_FALSE(storage->SaveData().KeyExists("x"));
    EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty());
}

TEST_F(SqliteStorageTest, StoresOutliveTheStorageThatMadeThem)
{
    std::unique_ptr<IPreferenceStore> prefs;
    std::unique_ptr<ISaveDataStore> records;
    {
        auto storage = Open();
        // Taking a store hands over its ownership. The storage is destroyed at the end of this
        // scope, so each store must itself keep alive whatever it needs to write.
        prefs = storage->TakePreferences();
        records = storage->TakeSaveData();
    }
    prefs->SetInt("Level", 9);
    ASSERT_TRUE(prefs->Flush());
    ASSERT_TRUE(records->Save("Camp", R"({"a":1})"));
    prefs.reset();
    records.reset();
    auto storage = Open();
    EXPECT_EQ(storage->Preferences().GetInt("Level"), 9);
    EXPECT_EQ(storage->SaveData().Load("Camp"), R"({"a":1})");
}

TEST_F(SqliteStorageTest, AnEmptyFileIsANewDatabaseNotADamagedOne)
{
    // SQLite reads a file of zero bytes as an empty database, so nothing may be set aside and no
    // error logged.
    WriteBytes(DbPath(), "");
    auto storage = Open();
    EXPECT_TRUE(storage->IsPersistent());
    EXPECT_TRUE(storage->SetAsidePath().empty());
    EXPECT_TRUE(OtherFiles().empty());
    EXPECT_TRUE(storage->SaveData().Save("A", "{}"));
    EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty());
}

// One kind of damage. mMake gets the bytes of a real database and answers the bytes to put in its
// place; it may ignore what it gets.
struct DamagedCase
{
    const char* mName;
    std::function<std::string(std::string pRealDatabase)> mMake;
    const char* mReason; // a fragment of the error line
};

// Works on its own copy, so the caller's bytes stay as they are. pOffset must be less than the
// size.
std::string SetByte(std::string pBytes, std::size_t pOffset, char pValue)
{
    pBytes[pOffset] = pValue;
    return pBytes;
}

TEST_F(SqliteStorageTest, DamagedFilesAreSetAsideWholeAndTheGameStartsFresh)
{
    // The expected reasons differ because the damage is noticed at different points: an unreadable
    // header, a file shorter than it should be, bad pages behind a good header, and header numbers
    // that belong to someone else. Those numbers are four bytes with the highest first, so offsets
    // 71 and 63 are their lowest bytes, and 9 at offset 63 raises the version past the known one.
    const std::vector<DamagedCase> cases = {
        {"random bytes", [](const std::string&) { return RandomBytes(99, 20000); }, "file is not a database"},
        {"text file",
         [](const std::string&)
         {
             std::string text;
             for (int i = 0; i < 200; ++i)
             {
                 text += fmt::format("line {}: this was never a database\n", i);
             }
             return text;
         },
         "file is not a database"},
        {"truncated database",
         [](const std::string& pReal) { return pReal.substr(0, pReal.size() / 2 + 100); }, "malformed"},
        {"zeroed pages",
         [](std::string pReal)
         {
             // Blanks bytes 12288 to 24575. The header at the start stays intact, so the file
             // still passes for a database and the integrity check has to find the damage. The
             // size test keeps the loop inside the string.
             for (std::size_t i = 4096 * 3; i < 4096 * 6 && i < pReal.size(); ++i)
             {
                 pReal[i] = '\0';
             }
             return pReal;
         },
         "integrity check failed"},
        // Header offset 68 holds the application id, 60 the user version.
        {"another program's database", [](const std::string& pReal) { return SetByte(pReal, 71, 'X'); },
         "another program"},
        {"newer version", [](const std::string& pReal) { return SetByte(pReal, 63, 9); }, "newer version"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        const std::string original = c.mMake(MakeRealDatabaseBytes());
        // Guards against a maker that returns next to nothing, since an empty file counts as new
        // and not as damaged.
        ASSERT_GT(original.size(), 1000u);
        WriteBytes(DbPath(), original);
        mLogs.Clear();

        auto storage = Open();
        // Persistent again, because a new file has taken the place of the one moved away.
        ASSERT_TRUE(storage->IsPersistent());
        const std::string aside = storage->SetAsidePath();
        ASSERT_FALSE(aside.empty());
        EXPECT_THAT(aside, testing::StartsWith(DbPath().string() + ".damaged-"));
        // The copy must match byte for byte: looking for the damage may not have changed the file.
        EXPECT_EQ(ReadBytes(aside), original);
        EXPECT_THAT(OtherFiles(), testing::Contains(fs::path(aside).filename().string()));

        const auto errors = mLogs.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], testing::HasSubstr(fmt::format("\"{}\"", DbPath().string())));
        EXPECT_THAT(errors[0], testing::HasSubstr(fmt::format("moved to \"{}\"", aside)));
        EXPECT_THAT(errors[0], testing::HasSubstr(c.mReason));
        // The report must fit on one line, even if the reason from SQLite has several.
        EXPECT_EQ(errors[0].find('\n'), std::string::npos);
        EXPECT_THAT(errors[0], testing::HasSubstr("starts from defaults"));

        // The fresh database starts empty and keeps what is written to it.
        EXPECT_FALSE(storage->SaveData().FileExists());
        // The real database held "Volume" as 3, so finding the key here would mean that old
        // content leaked into the new file.
        EXPECT_FALSE(storage->Preferences().HasKey("Volume"));
        ASSERT_TRUE(storage->SaveData().Save("Camp", R"({"ok":true})"));
        storage->Preferences().SetInt("Volume", 8);
        ASSERT_TRUE(storage->Preferences().Flush());
        storage.reset();
        mLogs.Clear();
        auto reopened = Open();
        EXPECT_TRUE(reopened->SetAsidePath().empty());
        EXPECT_EQ(reopened->SaveData().Load("Camp"), R"({"ok":true})");
        EXPECT_EQ(reopened->Preferences().GetInt("Volume"), 8);
        EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty());
        // Neither the writes to the new database nor the reopening may touch the copy.
        EXPECT_EQ(ReadBytes(aside), original);
    }
}

TEST_F(SqliteStorageTest, SetAsideKeepsTheLogFilesAndNeverOverwritesEarlierCopies)
{
    // Names for the next seconds are taken, so the new copy must get a numbered one.
    const std::time_t now = std::time(nullptr);
    std::vector<std::pair<fs::path, std::string>> taken;
    // Takes the names from now to nine seconds ahead, so whichever second Open runs in, its plain
    // name is in use. This holds as long as Open comes within ten seconds, and the time pattern
    // must match the one the storage uses.
    for (int s = 0; s < 10; ++s)
    {
        const fs::path name =
            fmt::format("{}.damaged-{:%Y%m%d-%H%M%S}", DbPath().string(), fmt::localtime(now + s));
        taken.emplace_back(name, fmt::format("earlier copy {}", s));
        WriteBytes(name, taken.back().second);
    }
    WriteBytes(DbPath(), std::string(5000, 'G'));
    // A log file belongs to its database, so it must move along under the same new name, with
    // "-wal" added.
    WriteBytes(mDir / "fortdig.db-wal", std::string(3000, 'W'));

    auto storage = Open();
    const std::string aside = storage->SetAsidePath();
    ASSERT_FALSE(aside.empty());
    EXPECT_THAT(aside, testing::EndsWith("-2"));
    EXPECT_EQ(ReadBytes(aside), std::string(5000, 'G'));
    EXPECT_EQ(ReadBytes(aside + "-wal"), std::string(3000, 'W'));
    for (const auto& [path, bytes] : taken)
    {
        EXPECT_EQ(ReadBytes(path), bytes);
    }
    EXPECT_TRUE(storage->SaveData().Save("A", "{}"));

    // A second damaged file in the same second gets the next number.
    storage.reset();
    WriteBytes(DbPath(), std::string(5000, 'H'));
    // Clears away log files of the fresh database, so the second case has a damaged file alone.
    // Removing a name that is not there is not an error.
    fs::remove(mDir / "fortdig.db-wal");
    fs::remove(mDir / "fortdig.db-shm");
    storage = Open();
    const std::string second = storage->SetAsidePath();
    // Dropping the last two characters leaves the time stamp: names ending in "-2" and "-3" from
    // the same second compare equal. In a later second the plain name is taken as well but "-2" is
    // free, so "-3" is expected only when the stamps match.
    if (second.substr(0, second.size() - 2) == aside.substr(0, aside.size() - 2))
    {
        EXPECT_THAT(second, testing::EndsWith("-3"));
    }
    EXPECT_EQ(ReadBytes(second), std::string(5000, 'H'));
    EXPECT_EQ(ReadBytes(aside), std::string(5000, 'G'));
}

TEST_F(SqliteStorageTest, WhenNoFileCanBeMadeTheStoresLiveInMemory)
{
    // A data "folder" that is a plain file: nothing can be created inside it, even by root.
    const fs::path notAFolder = mDir / "blocked";
    WriteBytes(notAFolder, "x");
    auto storage = SqliteStorage::Open(notAFolder.string());
    EXPECT_FALSE(storage->IsPersistent());
    const auto errors = mLogs.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr((notAFolder / "fortdig.db").string()));
    EXPECT_THAT(errors[0], testing::HasSubstr("memory only"));

    storage->Preferences().SetInt("Volume", 4);
    // Flush succeeds although nothing reaches a disk, so callers need no special path for the
    // memory stores. IsPersistent is what tells them apart.
    EXPECT_TRUE(storage->Preferences().Flush());
    EXPECT_EQ(storage->Preferences().GetInt("Volume"), 4);
    EXPECT_TRUE(storage->SaveData().Save("Camp", "{}"));
    EXPECT_EQ(storage->SaveData().Load("Camp"), "{}");
    EXPECT_EQ(ReadBytes(notAFolder), "x");
}

TEST_F(SqliteStorageTest, EachSaveIsInTheFileItselfSoADamagedLogCannotLoseIt)
{
    auto storage = Open();
    ASSERT_TRUE(storage->SaveData().Save("Player", R"({"level":7})"));
    storage->Preferences().SetInt("Volume", 5);
    ASSERT_TRUE(storage->Preferences().Flush());
    // Saved and deleted again so that the file must show the delete too. If the delete were in the
    // log alone, the copied file would still hold "Camp".
    ASSERT_TRUE(storage->SaveData().Save("Camp", R"({"a":1})"));
    ASSERT_TRUE(storage->SaveData().Delete("Camp"));

    // What a crash now would leave behind, with garbage where the write-ahead log was.
    const fs::path image = mDir / "after-crash";
    fs::create_directories(image);
    // Copied while the storage is open. After a close the log is folded in anyway, and the copy
    // would say nothing about a crash.
    fs::copy_file(DbPath(), image / SqliteStorage::FileName);
    // SQLite checks the header and checksums of a write-ahead log and skips one that does not fit,
    // so the garbage must cost nothing as long as the saves are in the main file.
    WriteBytes(image / "fortdig.db-wal", RandomBytes(7, 64 * 1024));
    storage.reset();

    auto reopened = SqliteStorage::Open(image.string());
    ASSERT_TRUE(reopened->IsPersistent());
    EXPECT_TRUE(reopened->SetAsidePath().empty());
    EXPECT_EQ(reopened->SaveData().Load("Player"), R"({"level":7})");
    EXPECT_EQ(reopened->Preferences().GetInt("Volume"), 5);
    EXPECT_FALSE(reopened->SaveData().KeyExists("Camp"));
    EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty());
}

TEST_F(SqliteStorageTest, AFailureThatIsNotDamageLeavesTheFileAndRunsInMemory)
{
    // A folder where SQLite makes its write-ahead log: opening fails, but the database itself is healthy.
    const std::string healthy = MakeHealthyFile();
    const fs::path blocker = mDir / "fortdig.db-wal";
    // The healthy file was closed before this, so its log is gone and the name is free for a
    // folder.
    fs::create_directory(blocker);

    auto storage = Open();
    EXPECT_FALSE(storage->IsPersistent());
    // Setting aside is for damage. Moving a healthy file away here would make the player's data
    // vanish over a passing fault.
    EXPECT_TRUE(storage->SetAsidePath().empty());
    const auto errors = mLogs.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0],
                testing::HasSubstr(fmt::format("\"{}\" could not be opened (", DbPath().string())));
    EXPECT_THAT(errors[0], testing::HasSubstr("left as it is"));
    EXPECT_THAT(errors[0], testing::HasSubstr("memory only"));
    EXPECT_EQ(ReadBytes(DbPath()), healthy);
    EXPECT_TRUE(fs::is_directory(blocker));
    EXPECT_TRUE(OtherFiles().empty());
    EXPECT_TRUE(storage->SaveData().Save("Camp", "{}")); // in memory
    storage.reset();

    // Once the folder is gone the same file opens with everything in it.
    fs::remove(blocker);
    mLogs.Clear();
    auto later = Open();
    EXPECT_EQ(later->SaveData().Load("Player"), R"({"level":7})");
    EXPECT_EQ(later->Preferences().GetInt("Volume"), 5);
    EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty());
}

TEST_F(SqliteStorageTest, AReadOnlyFileInAReadOnlyFolderIsStillRead)
{
    // Root may write in spite of the permissions set below, so the read-only case would not arise.
    if (geteuid() == 0)
    {
        GTEST_SKIP() << "running as root: file permissions do not stop root from writing";
    }
    const std::string healthy = MakeHealthyFile();
    fs::permissions(DbPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Without write permission on the folder no log, shared memory or lock file can be created
    // beside the database, so it must be readable without them. TearDown gives the rights back.
    fs::permissions(mDir, fs::perms::owner_read | fs::perms::owner_exec);

    auto storage = Open();
    ASSERT_TRUE(storage->IsPersistent());
    // Both are true at once: persistent says that the data comes from the file, read only that no
    // change will reach it.
    EXPECT_TRUE(storage->IsReadOnly());
    EXPECT_TRUE(storage->SetAsidePath().empty());
    EXPECT_EQ(storage->SaveData().Load("Player"), R"({"level":7})");
    EXPECT_TRUE(storage->SaveData().FileExists());
    EXPECT_EQ(storage->Preferences().GetInt("Volume"), 5);
    auto errors = mLogs.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("can only be read"));
    EXPECT_THAT(errors[0], testing::HasSubstr("will not be saved"));

    // Saves fail with one line each and lose nothing: held preferences stay readable.
    mLogs.Clear();
    EXPECT_FALSE(storage->SaveData().Save("Player", R"({"level":8})"));
    EXPECT_EQ(mLogs.Texts(LogLevel::Error).size(), 1u);
    storage->Preferences().SetInt("Volume", 9);
    EXPECT_FALSE(storage->Preferences().Flush());
    // The count runs on from the failed save: one line from Save and one from Flush make two.
    EXPECT_EQ(mLogs.Texts(LogLevel::Error).size(), 2u);
    EXPECT_EQ(storage->Preferences().GetInt("Volume"), 9);
    // A failed save of a record is not held here, unlike the preference: Load still answers what
    // is in the file.
    EXPECT_EQ(storage->SaveData().Load("Player"), R"({"level":7})");
    storage.reset();
    EXPECT_EQ(ReadBytes(DbPath()), healthy);
    EXPECT_TRUE(OtherFiles().empty());
}

TEST_F(SqliteStorageTest, WhileAnotherProgramHoldsTheLockSavesWaitOnceAndNothingIsLost)
{
    // Shared with the storage, so the test can move time on and read how long the storage has
    // slept.
    auto clock = std::make_shared<CountingWaitClock>();
    auto storage = SqliteStorage::Open(mDir.string(), clock);
    ASSERT_TRUE(storage->SaveData().Save("Player", R"({"level":0})"));
    storage->Preferences().SetInt("Volume", 1);
    ASSERT_TRUE(storage->Preferences().Flush());
    ASSERT_EQ(clock->SleptMs(), 0);
    mLogs.Clear();

    std::string error;
    auto lock = SqliteStorageLock::Take(DbPath().string(), error);
    ASSERT_NE(lock, nullptr) << error;
    // A second of frames, each saving the player's record as the game does when it changes.
    for (int frame = 1; frame <= 60; ++frame)
    {
        // Save answers true though the lock keeps it from the file: the record is held, and a
        // newer save of the same key replaces it.
        EXPECT_TRUE(storage->SaveData().Save("Player", fmt::format(R"({{"level":{}}})", frame))) << frame;
        // A new record and a flush in the middle of the lock must join what is held without a wait
        // of their own.
        if (frame == 30)
        {
            EXPECT_TRUE(storage->SaveData().Save("Camp", R"({"tents":3})"));
            storage->Preferences().SetInt("Volume", 7);
            storage->Preferences().Flush();
        }
        // Sixty steps of 16 ms make 960 ms, just short of the second after which a locked file is
        // tried again. More or longer frames would bring a second wait and break the count below.
        clock->Advance(16);
    }
    // Only the first save waited, once, for the busy timeout.
    EXPECT_EQ(clock->SleptMs(), kBusyTimeoutMs);
    // Reads must prefer the held values, as the file still has level 0.
    EXPECT_EQ(storage->SaveData().Load("Player"), R"({"level":60})");
    EXPECT_EQ(storage->SaveData().Load("Camp"), R"({"tents":3})");
    EXPECT_TRUE(storage->SaveData().KeyExists("Camp"));
    EXPECT_EQ(storage->Preferences().GetInt("Volume"), 7);
    EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty()) << mLogs.Texts(LogLevel::Error).front();
    const auto warnings = mLogs.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], testing::HasSubstr("locked by another program"));

    // Once the other program lets go, the game's quit writes the newest of everything.
    lock.reset();
    clock->Advance(1000);
    storage.reset();
    EXPECT_EQ(clock->SleptMs(), kBusyTimeoutMs);
    EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty()) << mLogs.Texts(LogLevel::Error).front();
    auto reopened = Open();
    EXPECT_EQ(reopened->SaveData().Load("Player"), R"({"level":60})");
    EXPECT_EQ(reopened->SaveData().Load("Camp"), R"({"tents":3})");
    EXPECT_EQ(reopened->Preferences().GetInt("Volume"), 7);
}

TEST_F(SqliteStorageTest, HeldRecordsAreWrittenByALaterFrameOrTheLastTryMayWaitOnce)
{
    auto clock = std::make_shared<CountingWaitClock>();
    auto storage = SqliteStorage::Open(mDir.string(), clock);
    ASSERT_TRUE(storage->SaveData().Save("Player", R"({"level":0})"));
    storage->Preferences().SetInt("Volume", 1);
    ASSERT_TRUE(storage->Preferences().Flush());
    // Opens a new storage for each look, so it sees the file and not the held record. It is called
    // only while no lock is held, since it runs on the default clock.
    const auto storedLevel = [this] { return Open()->SaveData().Load("Player"); };

    std::string error;
    auto lock = SqliteStorageLock::Take(DbPath().string(), error);
    ASSERT_NE(lock, nullptr) << error;
    EXPECT_TRUE(storage->SaveData().Save("Player", R"({"level":1})"));
    // Replaces the held level 1 without waiting again, so level 2 is the one a later retry writes.
    EXPECT_TRUE(storage->SaveData().Save("Player", R"({"level":2})"));
    lock.reset();

    // No save follows: a frame's retry writes it, but not within a second of the last try.
    clock->Advance(500);
    storage->SaveData().RetryHeld();
    // 500 ms after the last try the retry must do nothing, although the lock is already free. The
    // next 500 ms complete the second, and the same call writes.
    EXPECT_EQ(storedLevel(), R"({"level":0})");
    clock->Advance(500);
    storage->SaveData().RetryHeld();
    EXPECT_EQ(storedLevel(), R"({"level":2})");
    EXPECT_EQ(clock->SleptMs(), kBusyTimeoutMs);
    EXPECT_EQ(mLogs.Count("is locked by another program"), 1);
    EXPECT_EQ(mLogs.Count("is free again"), 1);
    EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty()) << mLogs.Texts(LogLevel::Error).front();

    // The next lock is met by a save that may wait again, once. When it outlives the game, the last tries
    // of both stores wait one more busy timeout between them, and one line each says what is lost.
    lock = SqliteStorageLock::Take(DbPath().string(), error);
    ASSERT_NE(lock, nullptr) << error;
    // The write that went through ended the earlier lock, so this save may wait the full timeout
    // once more: 3000 ms becomes 6000.
    EXPECT_TRUE(storage->SaveData().Save("Player", R"({"level":3})"));
    storage->Preferences().SetInt("Volume", 9);
    // Flush answers false when the preferences stay held, while Save answered true for a held
    // record. It adds no sleep, because the save just before has used up the wait.
    EXPECT_FALSE(storage->Preferences().Flush());
    EXPECT_EQ(clock->SleptMs(), 2 * kBusyTimeoutMs);
    storage.reset();
    // The close tries both stores although the last try was a moment ago, and they share one wait:
    // 9000 ms in all, not 12000.
    EXPECT_EQ(clock->SleptMs(), 3 * kBusyTimeoutMs);
    const auto errors = mLogs.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u) << errors.front();
    EXPECT_THAT(errors[0], testing::HasSubstr("Records \"Player\" could not be saved"));
    EXPECT_THAT(errors[1], testing::HasSubstr("Preferences could not be saved"));
    lock.reset();
    auto reopened = Open();
    // The file keeps what was last written before the second lock: level 2 and volume 1.
    EXPECT_EQ(reopened->SaveData().Load("Player"), R"({"level":2})");
    EXPECT_EQ(reopened->Preferences().GetInt("Volume"), 1);
}

TEST_F(SqliteStorageTest, AReaderOfAnotherProgramHoldsUpTheLogFoldOnceNotEverySave)
{
    auto clock = std::make_shared<CountingWaitClock>();
    auto storage = SqliteStorage::Open(mDir.string(), clock);
    ASSERT_TRUE(storage->SaveData().Save("Player", R"({"level":0})"));
    mLogs.Clear();

    std::string error;
    // A read hold lets other connections commit to the write-ahead log but keeps that log from
    // being folded fully into the file. So the saves below succeed and only the fold is held up.
    auto reader = SqliteStorageLock::Take(DbPath().string(), error, SqliteStorageLock::Hold::Read);
    ASSERT_NE(reader, nullptr) << error;
    for (int frame = 1; frame <= 60; ++frame)
    {
        EXPECT_TRUE(storage->SaveData().Save("Player", fmt::format(R"({{"level":{}}})", frame))) << frame;
        clock->Advance(16);
    }
    // Sixty saves but one wait: after the first fold fails, the later ones must not sleep for it.
    EXPECT_EQ(clock->SleptMs(), kBusyTimeoutMs);
    EXPECT_EQ(mLogs.Count("kept in its write-ahead log only"), 1);

    reader.reset();
    // The first save after the reader leaves folds the log at once, though only 960 ms have passed
    // since the wait. It needs no sleep, so the total stays at 3000.
    EXPECT_TRUE(storage->SaveData().Save("Player", R"({"level":61})"));
    EXPECT_EQ(mLogs.Count("folded into the file again"), 1);
    EXPECT_EQ(clock->SleptMs(), kBusyTimeoutMs);
    EXPECT_TRUE(mLogs.Texts(LogLevel::Error).empty()) << mLogs.Texts(LogLevel::Error).front();
    storage.reset();
    EXPECT_EQ(Open()->SaveData().Load("Player"), R"({"level":61})");
}

} // namespace

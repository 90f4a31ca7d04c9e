#include "publisher/backends/AnalyticsEventStore.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "publisher/backends/LocalTimeText.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>

namespace game
{

namespace
{

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "time TEXT NOT NULL, service TEXT NOT NULL, name TEXT NOT NULL, "
    "attributes TEXT NOT NULL)";
constexpr const char* kSelect = "SELECT time, service, name, attributes FROM events ORDER BY id";

std::string AttributesToJson(const AnalyticsAttributes& pAttributes)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : pAttributes)
    {
        list.push_back(nlohmann::json::array({key, value}));
    }
    return list.dump();
}

AnalyticsAttributes AttributesFromJson(const std::string& pText)
{
    AnalyticsAttributes out;
    nlohmann::json list = nlohmann::json::parse(pText, nullptr, false);
    if (!list.is_array())
    {
        return out;
    }
    for (const nlohmann::json& pair : list)
    {
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
        {
            out.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        }
    }
    return out;
}

std::string Column(sqlite3_stmt* pStatement, int pIndex)
{
    const unsigned char* text = sqlite3_column_text(pStatement, pIndex);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

bool ReadAll(sqlite3* pDb, std::vector<AnalyticsEvent>& pOut)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(pDb, kSelect, -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
    {
        pOut.push_back(AnalyticsEvent{Column(statement, 0), Column(statement, 1), Column(statement, 2),
                                      AttributesFromJson(Column(statement, 3))});
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

std::string DbPath(const std::string& pDataDir)
{
    return (std::filesystem::path(pDataDir) / "analytics.db").string();
}

} // namespace

AnalyticsEventStore::AnalyticsEventStore(const std::string& pDataDir)
{
    if (pDataDir.empty())
    {
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(pDataDir, ignored);
    if (sqlite3_open(DbPath(pDataDir).c_str(), &mDb) != SQLITE_OK ||
        sqlite3_exec(mDb, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        engine::Debug::LogError("[Analytics] cannot open analytics.db: {}; events are kept in memory",
                                mDb != nullptr ? sqlite3_errmsg(mDb) : "out of memory");
        sqlite3_close(mDb);
        mDb = nullptr;
    }
}

AnalyticsEventStore::~AnalyticsEventStore()
{
    sqlite3_close(mDb);
}

namespace
{
/// The engine-owned home of the open event database.
struct StoreSlot
{
    std::unique_ptr<AnalyticsEventStore> mStore;
};
} // namespace

AnalyticsEventStore& AnalyticsEventStore::Current()
{
    engine::Engine& current = engine::Engine::Get();
    std::unique_ptr<AnalyticsEventStore>& store = current.State<StoreSlot>().mStore;
    if (!store)
    {
        store = std::make_unique<AnalyticsEventStore>(current.DataDirectory());
    }
    return *store;
}

void AnalyticsEventStore::Record(std::string_view pService, std::string_view pName,
                                 const AnalyticsAttributes& pAttributes)
{
    std::string time = FormatLocalTime(engine::Engine::Get().GetDevice().LocalNow());
    if (mDb == nullptr)
    {
        mMemory.push_back(AnalyticsEvent{time, std::string(pService), std::string(pName), pAttributes});
        return;
    }
    sqlite3_stmt* statement = nullptr;
    std::string attributes = AttributesToJson(pAttributes);
    bool ok =
        sqlite3_prepare_v2(mDb, "INSERT INTO events (time, service, name, attributes) VALUES (?, ?, ?, ?)",
                           -1, &statement, nullptr) == SQLITE_OK;
    if (ok)
    {
        sqlite3_bind_text(statement, 1, time.data(), static_cast<int>(time.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, pService.data(), static_cast<int>(pService.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 3, pName.data(), static_cast<int>(pName.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 4, attributes.data(), static_cast<int>(attributes.size()),
                          SQLITE_TRANSIENT);
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    if (!ok)
    {
        // The name is the program's own event name, never an account value.
        engine::Debug::LogError("[Analytics] event {} not stored: {}", pName, sqlite3_errmsg(mDb));
    }
}

std::vector<AnalyticsEvent> AnalyticsEventStore::Events() const
{
    if (mDb == nullptr)
    {
        return mMemory;
    }
    std::vector<AnalyticsEvent> out;
    ReadAll(mDb, out);
    return out;
}

std::vector<AnalyticsEvent> AnalyticsEventStore::EventsOf(std::string_view pService) const
{
    std::vector<AnalyticsEvent> out;
    for (AnalyticsEvent& event : Events())
    {
        if (event.mService == pService)
        {
            out.push_back(std::move(event));
        }
    }
    return out;
}

int PrintEvents(const std::string& pDataDir, std::FILE* pOut)
{
    std::string path = DbPath(pDataDir);
    std::error_code error;
    if (pDataDir.empty() || !std::filesystem::exists(path, error))
    {
        return 0;
    }
    sqlite3* db = nullptr;
    std::vector<AnalyticsEvent> events;
    bool ok =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK && ReadAll(db, events);
    if (!ok)
    {
        fmt::print(stderr, "cannot read {}: {}\n", path,
                   db != nullptr ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return 1;
    }
    sqlite3_close(db);
    for (const AnalyticsEvent& event : events)
    {
        std::string attributes;
        for (const auto& [key, value] : event.mAttributes)
        {
            attributes += fmt::format("{}{}={}", attributes.empty() ? "" : ", ", key, value);
        }
        fmt::print(pOut, "{}\t{}\t{}\t{}\n", event.mTime, event.mService, event.mName, attributes);
    }
    return 0;
}

} // namespace game

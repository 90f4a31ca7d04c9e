// Cost of one save: a record the size of the player's (about 1 KB of JSON) stored on a real database file
// in a temporary folder, including the fold of the write-ahead log into the file that every save does.
// The figure to read is the median over the repetitions; the goal is under 1 ms.
//
// BM_SaveWhileLocked: a frame's save and retry while another program holds the file's write lock, after
// the first save has met the lock (and waited for it once, outside the timing). The goal is the same
// under 1 ms: no frame waits for the lock.

#include "engine/backends/SqliteStorage.h"
#include "engine/backends/SqliteStorageLock.h"
#include "engine/log/Debug.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace
{

namespace fs = std::filesystem;

/// A record shaped like the player's: counters, owned skins, and per-level results.
std::string PlayerSizedJson(long pRevision)
{
    nlohmann::json record = {
        {"CurrentLevel", 37},       {"Coin", 12000 + pRevision}, {"CurSoldierSkin", 3},
        {"CurFortSkin", 2},         {"CurMonsterSkin", 1},       {"OwnedSoldierSkins", {1, 2, 3, 5, 8}},
        {"OwnedFortSkins", {1, 2}}, {"OwnedMonsterSkins", {1}},  {"UnlockedMonsterSkins", {1, 4}}};
    nlohmann::json levels = nlohmann::json::array();
    for (int level = 1; level <= 36; ++level)
    {
        levels.push_back({{"l", level}, {"stars", level % 4}, {"best", 30 + level}});
    }
    record["Levels"] = levels;
    return record.dump();
}

void BM_SaveOneRecord(benchmark::State& pState)
{
    engine::Debug::SetConsoleEnabled(false);
    const fs::path dir =
        fs::temp_directory_path() / fmt::format("fortdig-bench-{:x}", std::random_device{}());
    fs::create_directories(dir);
    {
        auto storage = engine::SqliteStorage::Open(dir.string());
        if (!storage->IsPersistent())
        {
            pState.SkipWithError("the database could not be opened");
        }
        long revision = 0;
        std::size_t bytes = 0;
        for (auto _ : pState)
        {
            const std::string json = PlayerSizedJson(++revision);
            bytes = json.size();
            benchmark::DoNotOptimize(storage->SaveData().Save("PlayerData", json));
        }
        pState.counters["record_bytes"] = static_cast<double>(bytes);
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

void BM_SaveWhileLocked(benchmark::State& pState)
{
    engine::Debug::SetConsoleEnabled(false);
    const fs::path dir =
        fs::temp_directory_path() / fmt::format("fortdig-bench-locked-{:x}", std::random_device{}());
    fs::create_directories(dir);
    {
        auto storage = engine::SqliteStorage::Open(dir.string());
        std::string error;
        auto lock = engine::SqliteStorageLock::Take(storage->FilePath(), error);
        if (!storage->IsPersistent() || !lock)
        {
            pState.SkipWithError("the database could not be opened and locked");
        }
        long revision = 0;
        storage->SaveData().Save("PlayerData", PlayerSizedJson(++revision)); // meets the lock: waits once
        for (auto _ : pState)
        {
            benchmark::DoNotOptimize(storage->SaveData().Save("PlayerData", PlayerSizedJson(++revision)));
            storage->SaveData().RetryHeld();
        }
        lock.reset();
    } // the last try writes the newest record
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

} // namespace

BENCHMARK(BM_SaveWhileLocked)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(3);
BENCHMARK(BM_SaveOneRecord)->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(9);

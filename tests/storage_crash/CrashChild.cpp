// The child of the storage crash test: continues the stored counter record and saves a new value of it
// in a loop until it is killed. Prints "start N" once (the stored value it continues from) and
// "saved N" after each save returned, so the parent knows what was written.

#include "engine/backends/SqliteStorage.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <string>

namespace
{

// Kept in step with the copy in tests/storage/StorageCrashTest.cpp, which checks what this writes.
std::string Pad(long pN)
{
    const std::size_t length = 200 + static_cast<std::size_t>((pN * 7919) % 3000);
    std::string pad(length, ' ');
    std::uint64_t state = static_cast<std::uint64_t>(pN) * 0x9E3779B97F4A7C15ULL + 1;
    for (char& c : pad)
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        c = static_cast<char>('a' + state % 26);
    }
    return pad;
}

std::string Check(long pN, const std::string& pPad)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : fmt::format("{}:{}", pN, pPad))
    {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    return fmt::format("{:016x}", hash);
}

void Report(const char* pWhat, long pN)
{
    std::printf("%s %ld\n", pWhat, pN);
    std::fflush(stdout);
}

} // namespace

int main(int pArgc, char** pArgv)
{
    if (pArgc != 2)
    {
        std::fprintf(stderr, "usage: storage_crash_child <data folder>\n");
        return 2;
    }
    auto storage = engine::SqliteStorage::Open(pArgv[1]);
    if (!storage->IsPersistent())
    {
        return 3;
    }
    long n = 0;
    if (const auto text = storage->SaveData().Load("Counter"))
    {
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded() || !json.contains("n") || !json["n"].is_number_integer())
        {
            std::fprintf(stderr, "stored counter is unreadable: %s\n", text->c_str());
            return 4;
        }
        n = json["n"].get<long>();
    }
    Report("start", n);
    for (;;)
    {
        ++n;
        const std::string pad = Pad(n);
        const nlohmann::json record = {{"n", n}, {"pad", pad}, {"check", Check(n, pad)}};
        if (!storage->SaveData().Save("Counter", record.dump()))
        {
            return 5;
        }
        Report("saved", n);
    }
}

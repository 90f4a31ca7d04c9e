// The child of the storage crash test: continues the stored counter record and saves a new value of it
// in a loop until it is killed. Prints "start N" once (the stored value it continues from) and
// "saved N" after each save returned, so the parent knows what was written.

#include "engine/backends/SqliteStorage.h"
#include "tests/storage_crash/CounterRecord.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <string>

namespace
{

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
        const std::string pad = crashtest::Pad(n);
        const nlohmann::json record = {{"n", n}, {"pad", pad}, {"check", crashtest::Check(n, pad)}};
        if (!storage->SaveData().Save("Counter", record.dump()))
        {
            return 5;
        }
        Report("saved", n);
    }
}

// The child of the storage recovery race test: waits until its stdin closes (so that every child starts
// at once), opens the database, saves a record and a preference named after itself, and prints
// "persistent <0|1>" and "aside <path>" (empty when it moved nothing aside).

#include "engine/backends/SqliteStorage.h"
#include "engine/log/Debug.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>

#include <unistd.h>

int main(int pArgc, char** pArgv)
{
    if (pArgc != 3)
    {
        std::fprintf(stderr, "usage: storage_recovery_child <data folder> <instance name>\n");
        return 2;
    }
    engine::Debug::SetConsoleEnabled(false);
    char ignored = 0;
    while (read(STDIN_FILENO, &ignored, 1) > 0)
    {
    }
    const std::string name = pArgv[2];
    auto storage = engine::SqliteStorage::Open(pArgv[1]);
    bool saved =
        storage->SaveData().Save(fmt::format("Instance{}", name), fmt::format("{{\"n\":\"{}\"}}", name));
    storage->Preferences().SetString(fmt::format("Seen{}", name), name);
    saved = storage->Preferences().Flush() && saved;
    std::printf("persistent %d\naside %s\n", storage->IsPersistent() ? 1 : 0,
                storage->SetAsidePath().c_str());
    return saved ? 0 : 5;
}

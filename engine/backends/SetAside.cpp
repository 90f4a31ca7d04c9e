#include "engine/backends/SetAside.h"

#include <fmt/chrono.h>

#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace engine
{

namespace
{

namespace fs = std::filesystem;

constexpr const char* kSiblings[] = {"-wal", "-shm", "-journal"};

/// A name next to pPath that neither the file nor its siblings would overwrite.
std::string FreeSetAsideName(const std::string& pPath)
{
    const std::string base =
        fmt::format("{}.damaged-{:%Y%m%d-%H%M%S}", pPath, fmt::localtime(std::time(nullptr)));
    for (int n = 1;; ++n)
    {
        std::string candidate = n == 1 ? base : fmt::format("{}-{}", base, n);
        bool free = !PathTaken(candidate);
        for (const char* suffix : kSiblings)
        {
            free = free && !PathTaken(candidate + suffix);
        }
        if (free)
        {
            return candidate;
        }
    }
}

} // namespace

bool PathTaken(const std::string& pPath)
{
    std::error_code error;
    return fs::symlink_status(pPath, error).type() != fs::file_type::not_found && !error;
}

bool SetAsideDamagedFile(const std::string& pPath, std::string& pTarget, std::string& pError)
{
    pTarget = FreeSetAsideName(pPath);
    std::vector<std::pair<std::string, std::string>> moved;
    // Siblings first: a log left next to a new, empty database would be discarded by SQLite.
    for (const char* suffix : {"-wal", "-shm", "-journal", ""})
    {
        const std::string from = pPath + suffix;
        const std::string to = pTarget + suffix;
        if (*suffix != '\0' && !PathTaken(from))
        {
            continue;
        }
        std::error_code error;
        fs::rename(from, to, error);
        if (error)
        {
            pError = error.message();
            for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            {
                std::error_code ignored;
                fs::rename(it->second, it->first, ignored);
            }
            return false;
        }
        moved.emplace_back(from, to);
    }
    return true;
}

} // namespace engine

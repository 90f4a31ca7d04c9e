/*
 * Clears the path of a damaged database by renaming it and its side files to one unused name, so
 * that a fresh file can be made there. SetAsideUnderLock refuses without the caller's lock, else
 * has SetAsideDamagedFile do the renames; the caller then tries the new file and hands the outcome
 * to ReportRecovery. A refused or failed move is logged by the former, a finished one by the
 * latter, so a recovery logs one error line.
 */
#include "engine/backends/SetAside.h"

#include "engine/log/Debug.h"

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

// SetAsideDamagedFile spells out the same suffixes; a suffix added only there would be renamed to
// an unchecked name.
constexpr const char* kSiblings[] = {"-wal", "-shm", "-journal"};

/// A name next to pPath that neither the file nor its siblings would overwrite.
std::string FreeSetAsideName(const std::string& pPath)
{
    const std::string base =
        fmt::format("{}.damaged-{:%Y%m%d-%H%M%S}", pPath, fmt::localtime(std::time(nullptr)));
    // The time stamp counts whole seconds, so a second recovery within one second tries base, then
    // base-2, then base-3.
    for (int n = 1;; ++n)
    {
        std::string candidate = n == 1 ? base : fmt::format("{}-{}", base, n);
        bool free = !PathTaken(candidate);
        for (const char* suffix : kSiblings)
        {
            // A POSIX rename silently replaces an existing target, so one taken sibling name rules
            // out the whole candidate.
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
    // symlink_status does not follow links, so a dangling link counts as taken. A status that
    // fails for another reason answers false, which also lets the search for a free name end.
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
        // Missing siblings are normal and skipped; a missing main file is not, and fails in the
        // rename below.
        if (*suffix != '\0' && !PathTaken(from))
        {
            continue;
        }
        std::error_code error;
        fs::rename(from, to, error);
        if (error)
        {
            pError = error.message();
            // The main file moves last, so only siblings can need undoing: if -wal moved and the
            // main rename fails, -wal goes back. pError keeps the first failure.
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

std::optional<std::string> SetAsideUnderLock(const std::string& pPath, bool pLocked,
                                             const std::string& pLockError, const std::string& pReason,
                                             const DamagedFileWords& pWords)
{
    if (!pLocked)
    {
        Debug::LogError("{} \"{}\" could not be read ({}) and its lock \"{}.lock\" could not be taken ({}); "
                        "it was left as it is and {}.",
                        pWords.mWhat, Debug::Escaped(pPath), pReason, Debug::Escaped(pPath), pLockError,
                        pWords.mFallback);
        return std::nullopt;
    }
    std::string target;
    std::string moveError;
    if (!SetAsideDamagedFile(pPath, target, moveError))
    {
        Debug::LogError("{} \"{}\" could not be read ({}) and could not be moved aside ({}); {}.",
                        pWords.mWhat, Debug::Escaped(pPath), pReason, moveError, pWords.mFallback);
        return std::nullopt;
    }
    return target;
}

void ReportRecovery(const std::string& pPath, const std::string& pReason, const std::string& pTarget,
                    bool pFreshOpened, const std::string& pFreshError, const DamagedFileWords& pWords)
{
    if (pFreshOpened)
    {
        Debug::LogError("{} \"{}\" could not be read ({}); it was moved to \"{}\" and {}.", pWords.mWhat,
                        Debug::Escaped(pPath), pReason, Debug::Escaped(pTarget), pWords.mFresh);
    }
    else
    {
        Debug::LogError("{} \"{}\" could not be read ({}); it was moved to \"{}\", but {} could not be "
                        "created ({}); {}.",
                        pWords.mWhat, Debug::Escaped(pPath), pReason, Debug::Escaped(pTarget), pWords.mNew,
                        pFreshError, pWords.mFallback);
    }
}

} // namespace engine

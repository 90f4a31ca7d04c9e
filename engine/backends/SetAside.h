#pragma once
/// Moving a damaged database file aside: it and its -wal, -shm and -journal files go to a free name
/// "<file>.damaged-<local date and time>[-n]" beside it, and nothing is ever overwritten or deleted.

#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// Called during recovery, under the file's lock: moves pPath and its siblings to a free name (pTarget);
/// on failure moves back what was moved, sets pError and answers false.
bool SetAsideDamagedFile(const std::string& pPath, std::string& pTarget, std::string& pError);

/// Whether anything (a file, a folder, a dangling link) has the name pPath.
bool PathTaken(const std::string& pPath);

/// The words one kind of file uses in its recovery lines.
struct DamagedFileWords
{
    std::string_view mWhat;     ///< "Saved data"
    std::string_view mFresh;    ///< what happens after a fresh file is made: "the game starts from defaults"
    std::string_view mNew;      ///< the fresh file: "a new file"
    std::string_view mFallback; ///< what happens without a file: "... in memory only"
};

/// Called when pPath was found damaged (pReason): moves it aside if pLocked (this instance holds its lock)
/// and answers the name it went to; else logs the one error line that says why the file was left and
/// answers nothing.
std::optional<std::string> SetAsideUnderLock(const std::string& pPath, bool pLocked,
                                             const std::string& pLockError, const std::string& pReason,
                                             const DamagedFileWords& pWords);

/// Called once the fresh file at pPath was tried after pPath went to pTarget: logs the one error line of
/// the recovery (pFreshError says why the fresh file did not open).
void ReportRecovery(const std::string& pPath, const std::string& pReason, const std::string& pTarget,
                    bool pFreshOpened, const std::string& pFreshError, const DamagedFileWords& pWords);

} // namespace engine

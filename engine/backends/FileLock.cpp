/*
 * Opens the lock file, then polls flock without blocking until it succeeds, fails for a reason
 * other than contention, or the wait runs out. The descriptor is the lock: whichever object holds
 * it closes it once, and -1 marks an object that owns none. The lock file itself stays on disk.
 */
#include "engine/backends/FileLock.h"

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine
{

namespace
{

constexpr std::chrono::milliseconds kRetryEvery{5};

} // namespace

std::optional<FileLock> FileLock::Take(const std::string& pLockPath, std::chrono::milliseconds pWait,
                                       std::string& pError)
{
    int descriptor = -1;
    do
    {
        descriptor = open(pLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
    {
        pError = std::strerror(errno);
        return std::nullopt;
    }
    // Owned from here on, so the error and timeout returns below close the descriptor too.
    FileLock lock(descriptor);
    // flock, not fcntl: its locks belong to the open file, so two opens in one process exclude each other.
    const auto giveUp = std::chrono::steady_clock::now() + pWait;
    for (;;)
    {
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        {
            return lock;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
        {
            pError = std::strerror(errno);
            return std::nullopt;
        }
        // Checked after a try, so a pWait of zero still makes one attempt.
        if (std::chrono::steady_clock::now() >= giveUp)
        {
            pError = "another instance of the game kept it locked";
            return std::nullopt;
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
}

FileLock::~FileLock()
{
    if (mDescriptor >= 0)
    {
        close(mDescriptor); // closing the only descriptor releases the lock
    }
}

// Leaves -1 behind, so the local lock in Take closes nothing once it has moved into the returned
// optional.
FileLock::FileLock(FileLock&& pOther) noexcept : mDescriptor(std::exchange(pOther.mDescriptor, -1)) {}

FileLock& FileLock::operator=(FileLock&& pOther) noexcept
{
    if (this != &pOther)
    {
        if (mDescriptor >= 0)
        {
            close(mDescriptor);
        }
        mDescriptor = std::exchange(pOther.mDescriptor, -1);
    }
    return *this;
}

} // namespace engine

#pragma once
/// An exclusive lock on a lock file, so that only one process at a time repairs the file it guards. The
/// lock is released when the object goes, and by the system when the process ends however it ends.

#include <chrono>
#include <optional>
#include <string>

namespace engine
{

class FileLock
{
public:
    /// Called before changing a shared file: takes pLockPath (made if missing), waiting up to pWait for
    /// another holder; nothing, and pError says why, when it cannot be taken.
    static std::optional<FileLock> Take(const std::string& pLockPath, std::chrono::milliseconds pWait,
                                        std::string& pError);

    /// Releases the lock.
    ~FileLock();
    /// One holder per lock; a moved-from lock holds nothing.
    FileLock(FileLock&& pOther) noexcept;
    FileLock& operator=(FileLock&& pOther) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int pDescriptor) : mDescriptor(pDescriptor) {}

    int mDescriptor = -1;
};

} // namespace engine

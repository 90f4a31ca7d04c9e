#pragma once
/// Moving a damaged database file aside: it and its -wal, -shm and -journal files go to a free name
/// "<file>.damaged-<local date and time>[-n]" beside it, and nothing is ever overwritten or deleted.

#include <string>

namespace engine
{

/// Called during recovery, under the file's lock: moves pPath and its siblings to a free name (pTarget);
/// on failure moves back what was moved, sets pError and answers false.
bool SetAsideDamagedFile(const std::string& pPath, std::string& pTarget, std::string& pError);

/// Whether anything (a file, a folder, a dangling link) has the name pPath.
bool PathTaken(const std::string& pPath);

} // namespace engine

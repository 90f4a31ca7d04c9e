#pragma once
/// DataFolder: where the player's saved data, the analytics store and the log file live.

#include <string>

namespace engine
{

struct DataFolder
{
    /// The folder, made if it was missing; empty when it could not be made.
    std::string mPath;
    /// Why it could not be made, in words (raw: escape it before it goes into a line); empty when it was.
    std::string mProblem;
};

/// pOption when it is given, else the platform's per-user data folder of the game (on Linux
/// ~/.local/share/fortdig/fortdig/), made with its parents when missing.
DataFolder MakeDataFolder(const std::string& pOption);

} // namespace engine

#include "engine/backends/DataFolder.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <filesystem>
#include <system_error>

namespace engine
{

DataFolder MakeDataFolder(const std::string& pOption)
{
    DataFolder folder;
    if (pOption.empty())
    {
        // SDL makes the folder itself, and says why when it cannot (its message names the folder).
        if (char* pref = SDL_GetPrefPath("fortdig", "fortdig"))
        {
            folder.mPath = pref;
            SDL_free(pref);
        }
        else
        {
            const char* error = SDL_GetError();
            folder.mProblem = error != nullptr && *error != '\0' ? error : "the system names no such folder";
        }
        return folder;
    }
    std::error_code error;
    std::filesystem::create_directories(pOption, error);
    if (error)
    {
        folder.mProblem = error.message();
        return folder;
    }
    folder.mPath = pOption;
    return folder;
}

} // namespace engine

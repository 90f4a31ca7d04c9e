/*
 * Joins a checked relative path to the root and reads the whole file as bytes, with nullopt for a
 * refused path or a file that does not open.
 */
#include "engine/backends/SdlFileSystem.h"

#include <SDL2/SDL_rwops.h>

namespace engine
{

std::optional<std::string> SdlFileSystem::ReadText(std::string_view pPath) const
{
    // Any ".." is refused, even inside a name such as "a..b".
    if (pPath.empty() || pPath.front() == '/' || pPath.find("..") != std::string_view::npos)
    {
        return std::nullopt;
    }
    const std::string full = mRoot + "/" + std::string(pPath);
    SDL_RWops* file = SDL_RWFromFile(full.c_str(), "rb");
    if (file == nullptr)
    {
        return std::nullopt;
    }
    std::string text;
    const Sint64 size = SDL_RWsize(file);
    if (size > 0)
    {
        text.resize(static_cast<std::size_t>(size));
        const std::size_t read = SDL_RWread(file, text.data(), 1, text.size());
        // Cuts the text to the bytes that arrived when the read falls short.
        text.resize(read);
    }
    SDL_RWclose(file);
    return text;
}

} // namespace engine

#include "engine/backends/SdlDevice.h"

#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_stdinc.h>

#include <cstdlib>

namespace engine
{

std::string SdlDevice::SystemLanguage() const
{
    if (SDL_Locale* locales = SDL_GetPreferredLocales())
    {
        std::string tag;
        if (locales[0].language != nullptr)
        {
            tag = locales[0].language;
            if (locales[0].country != nullptr)
            {
                tag += "-";
                tag += locales[0].country;
            }
        }
        SDL_free(locales);
        if (!tag.empty())
        {
            return tag;
        }
    }
    // "zh_TW.UTF-8" -> "zh-TW"; "C" and "POSIX" say nothing.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0')
        {
            continue;
        }
        std::string tag(value);
        tag = tag.substr(0, tag.find_first_of(".@"));
        if (tag == "C" || tag == "POSIX")
        {
            return "";
        }
        for (char& c : tag)
        {
            c = c == '_' ? '-' : c;
        }
        return tag;
    }
    return "";
}

} // namespace engine

/*
 * Answers device questions through SDL, the C library and POSIX calls. Language and time are asked
 * afresh on each call, while Vibrate keeps the controller it opened in mPad, which later calls
 * reuse and the destructor closes.
 */
#include "engine/backends/SdlDevice.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_misc.h>
#include <SDL2/SDL_stdinc.h>

#include <cstdlib>
#include <ctime>

namespace engine
{

std::string SdlDevice::SystemLanguage() const
{
    if (SDL_Locale* locales = SDL_GetPreferredLocales())
    {
        std::string tag;
        // SDL ends the list with an entry whose language is null, so an empty list is caught here;
        // the country may be null on its own, which leaves just "en".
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
        // With no dot or at sign, find_first_of gives npos and substr keeps the whole value.
        tag = tag.substr(0, tag.find_first_of(".@"));
        if (tag == "C" || tag == "POSIX")
        {
            // The first variable that is set and not empty decides: LC_ALL=C gives "" even if LANG
            // names a language.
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

LocalTime SdlDevice::LocalNow() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    // tm counts years from 1900 and months from 0: 124 and 0 give 2024 and 1.
    const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

bool SdlDevice::OpenUrl(const std::string& pUrl)
{
    return SDL_OpenURL(pUrl.c_str()) == 0;
}

struct SdlDevice::Pad
{
    explicit Pad(SDL_GameController* pController) : mController(pController) {}
    ~Pad() { SDL_GameControllerClose(mController); }
    Pad(const Pad&) = delete;
    Pad& operator=(const Pad&) = delete;

    SDL_GameController* mController;
};

SdlDevice::SdlDevice(std::string pBuild) : mBuild(std::move(pBuild)) {}

// Defined here, where Pad is complete, as unique_ptr needs in order to delete it.
SdlDevice::~SdlDevice() = default;

void SdlDevice::Vibrate(int pMilliseconds)
{
    // The controller stays open: closing it would stop the rumble at once.
    for (int i = 0; mPad == nullptr && i < SDL_NumJoysticks(); ++i)
    {
        if (SDL_IsGameController(i))
        {
            if (SDL_GameController* controller = SDL_GameControllerOpen(i))
            {
                mPad = std::make_unique<Pad>(controller);
            }
        }
    }
    if (mPad != nullptr)
    {
        // 0x8000 of at most 0xFFFF is about half strength for both motors.
        SDL_GameControllerRumble(mPad->mController, 0x8000, 0x8000, static_cast<Uint32>(pMilliseconds));
    }
}

} // namespace engine

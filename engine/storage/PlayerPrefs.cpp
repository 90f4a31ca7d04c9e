/*
 * Forwards each call to the preference store of the current engine, which is looked up anew every
 * time, so no state is kept here. The store's getters return an empty optional when they have no
 * value of the asked type, and the default is filled in here.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Engine.h"

namespace engine
{

int PlayerPrefs::GetInt(std::string_view pKey, int pDefault)
{
    return Engine::Get().GetPreferences().GetInt(pKey).value_or(pDefault);
}

float PlayerPrefs::GetFloat(std::string_view pKey, float pDefault)
{
    // Types are not converted: a key that holds the int 3 gives pDefault here.
    return Engine::Get().GetPreferences().GetFloat(pKey).value_or(pDefault);
}

std::string PlayerPrefs::GetString(std::string_view pKey, std::string_view pDefault)
{
    if (auto value = Engine::Get().GetPreferences().GetString(pKey))
    {
        // The optional is a local, so its string can be moved out.
        return std::move(*value);
    }
    return std::string(pDefault);
}

void PlayerPrefs::SetInt(std::string_view pKey, int pValue)
{
    Engine::Get().GetPreferences().SetInt(pKey, pValue);
}

void PlayerPrefs::SetFloat(std::string_view pKey, float pValue)
{
    Engine::Get().GetPreferences().SetFloat(pKey, pValue);
}

void PlayerPrefs::SetString(std::string_view pKey, std::string pValue)
{
    Engine::Get().GetPreferences().SetString(pKey, std::move(pValue));
}

bool PlayerPrefs::HasKey(std::string_view pKey)
{
    return Engine::Get().GetPreferences().HasKey(pKey);
}

void PlayerPrefs::DeleteKey(std::string_view pKey)
{
    Engine::Get().GetPreferences().DeleteKey(pKey);
}

bool PlayerPrefs::Save()
{
    return Engine::Get().GetPreferences().Flush();
}

} // namespace engine

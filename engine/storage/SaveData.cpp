/*
 * Passes each static call straight to the save-data store of the current engine. The engine is
 * looked up anew on every call and no state is kept here, so results, failures included, are the
 * store's own.
 */
#include "engine/storage/SaveData.h"

#include "engine/core/Engine.h"

namespace engine
{

bool SaveData::FileExists()
{
    return Engine::Get().GetSaveData().FileExists();
}

bool SaveData::KeyExists(std::string_view pKey)
{
    return Engine::Get().GetSaveData().KeyExists(pKey);
}

std::optional<std::string> SaveData::Load(std::string_view pKey)
{
    return Engine::Get().GetSaveData().Load(pKey);
}

bool SaveData::Save(std::string_view pKey, const std::string& pJson)
{
    return Engine::Get().GetSaveData().Save(pKey, pJson);
}

bool SaveData::Delete(std::string_view pKey)
{
    return Engine::Get().GetSaveData().Delete(pKey);
}

void SaveData::RetryHeld()
{
    Engine::Get().GetSaveData().RetryHeld();
}

} // namespace engine

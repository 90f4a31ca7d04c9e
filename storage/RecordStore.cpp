/*
 * Gives saved records one route to the engine's save store, preferences, device and log, and keeps
 * no state of its own. For a damaged record, KeepDamagedCopy comes before LogDamaged, whose
 * message depends on the key it returned.
 */
#include "storage/RecordStore.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "storage/StrictJsonReader.h"

namespace game
{

using namespace engine;

std::optional<std::string> RecordStore::LoadText(std::string_view pKey)
{
    // An empty result can mean that the record is absent or that Load gave no text; Holds tells
    // the two apart.
    if (!Holds(pKey))
    {
        return std::nullopt;
    }
    return Engine::Get().GetSaveData().Load(pKey);
}

bool RecordStore::Holds(std::string_view pKey)
{
    const ISaveDataStore& store = Engine::Get().GetSaveData();
    return store.FileExists() && store.KeyExists(pKey);
}

std::optional<std::string> RecordStore::KeepDamagedCopy(std::string_view pKey, const std::string& pText)
{
    ISaveDataStore& store = Engine::Get().GetSaveData();
    // The device clock, not the system one: it is the game's only clock and tests can fix it.
    const auto seconds = Engine::Get().GetDevice().LocalNow().time_since_epoch().count();
    const std::string base = std::string(pKey) + ".damaged-" + std::to_string(seconds);
    std::string key = base;
    // If "PlayerData.damaged-100" is taken, "PlayerData.damaged-100-2" is tried, then "-3", until
    // a key is free.
    for (int suffix = 2; store.KeyExists(key); ++suffix)
    {
        key = base + "-" + std::to_string(suffix);
    }
    // No key is returned for a refused save, which leads LogDamaged to report that no copy exists.
    if (!store.Save(key, pText))
    {
        return std::nullopt;
    }
    return key;
}

bool RecordStore::TakeMarker(const std::string& pMarker)
{
    // A marker never written reads as 0 and so counts as free.
    if (Engine::Get().GetPreferences().GetInt(pMarker).value_or(0) == 1)
    {
        return false;
    }
    // Set before the caller runs its step, so a step that is interrupted is not repeated.
    SetMarker(pMarker);
    return true;
}

void RecordStore::SetMarker(const std::string& pMarker)
{
    Engine::Get().GetPreferences().SetInt(pMarker, 1);
}

bool RecordStore::Write(std::string_view pKey, const std::string& pJson)
{
    return Engine::Get().GetSaveData().Save(pKey, pJson);
}

void RecordStore::LogDamaged(std::string_view pKey, const std::string& pReason,
                             const std::optional<std::string>& pCopyKey)
{
    if (pCopyKey)
    {
        Debug::LogError("{}: the stored record could not be read ({}); kept a copy of it under \"{}\" and "
                        "started from first-run defaults.",
                        pKey, pReason, *pCopyKey);
    }
    else
    {
        Debug::LogError("{}: the stored record could not be read ({}) and no copy of it could be kept; "
                        "started from first-run defaults without saving them, so the stored record stays "
                        "as it is until the next start.",
                        pKey, pReason);
    }
}

void RecordStore::LogUnknownMembers(std::string_view pKey, const std::vector<std::string>& pNames)
{
    if (pNames.empty())
    {
        return;
    }
    std::string names;
    for (const std::string& name : pNames)
    {
        names += names.empty() ? "" : ", ";
        names += StrictJsonReader::Printable(name);
    }
    Debug::LogWarning("{}: the stored record has members this build does not know ({}); they are dropped "
                      "at the next save.",
                      pKey, names);
}

std::string RecordStore::BuildIdentifier()
{
    return Engine::Get().GetDevice().BuildIdentifier();
}

} // namespace game

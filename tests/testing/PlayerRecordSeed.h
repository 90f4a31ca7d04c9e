#pragma once
/// Test set-up of the player record: the record keeps its fields private, so a test puts a state in place
/// the way the game finds one, as a stored record that is loaded again (CheckLoaded included).

#include "storage/JsonText.h"
#include "storage/PlayerData.h"
#include "storage/RecordStore.h"

#include <nlohmann/json.hpp>

namespace testing_support
{

/// Stores the current player record with pFields (stored names and values) put over it, drops the loaded
/// one and loads the stored one: references to the old record are no longer valid; use the one returned.
inline game::PlayerData& SeedPlayerRecord(const nlohmann::json& pFields)
{
    nlohmann::json record = game::PlayerData::Instance().ToJson();
    for (const auto& [key, value] : pFields.items())
    {
        record[key] = value;
    }
    game::RecordStore::Write(game::PlayerData::TypeName(), game::DumpJson(record));
    game::PlayerData::Unload();
    return game::PlayerData::Instance();
}

/// Drops the loaded player record without saving it and loads the stored one, as a restart would.
inline game::PlayerData& ReloadPlayerRecord()
{
    game::PlayerData::Unload();
    return game::PlayerData::Instance();
}

} // namespace testing_support

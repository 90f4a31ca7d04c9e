#pragma once
/// Static access to the current engine's save records: named JSON objects, each written whole.

#include <optional>
#include <string>
#include <string_view>

namespace engine
{

class SaveData
{
public:
    /// Whether any record has been saved (the save file holds at least one record).
    static bool FileExists();
    /// Whether a record is stored under pKey.
    static bool KeyExists(std::string_view pKey);
    /// The JSON text stored under pKey, or nothing.
    static std::optional<std::string> Load(std::string_view pKey);
    /// Stores pJson under pKey in one transaction: afterwards the old or the new record, never a mix.
    static bool Save(std::string_view pKey, const std::string& pJson);
    /// Removes the record under pKey; false (after one error line) on failure.
    static bool Delete(std::string_view pKey);
    /// Writes records held while another program had the file locked (see ISaveDataStore::RetryHeld).
    static void RetryHeld();
};

} // namespace engine

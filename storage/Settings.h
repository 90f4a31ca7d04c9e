#pragma once
/// Settings: the player's switches (sound, vibration), stored whole under "Settings" (see StorageBase) as
/// three maps from the key's name to a value. Every setter saves at once.

#include "storage/SettingKey.h"
#include "storage/StorageBase.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <string_view>

namespace game
{

class StrictJsonReader;

class Settings : public StorageBase<Settings>
{
public:
    /// Record key and type name.
    static constexpr std::string_view TypeName() { return "Settings"; }

    /// Boolean settings by key name.
    std::map<std::string, bool> mBoolDic;
    /// Integer settings by key name.
    std::map<std::string, int> mIntDic;
    /// Float settings by key name.
    std::map<std::string, float> mFloatDic;

    /// First run: sound and vibration on.
    void InitFirstDefault() override;

    /// The stored boolean, or false when pKey was never set.
    bool GetBool(SettingKey pKey) const;
    /// The stored integer, or 0 when pKey was never set.
    int GetInt(SettingKey pKey) const;
    /// The stored float, or 0.0 when pKey was never set.
    float GetFloat(SettingKey pKey) const;
    /// Stores pValue under pKey's name and saves the record at once; a value that differs from the stored
    /// one (or is the first) is then announced through SettingsEvents.
    void SetBool(SettingKey pKey, bool pValue);
    /// Stores pValue under pKey's name and saves the record at once.
    void SetInt(SettingKey pKey, int pValue);
    /// Stores pValue under pKey's name and saves the record at once.
    void SetFloat(SettingKey pKey, float pValue);

    /// Called by StorageBase with the stored object: reads the three maps, strictly typed.
    void Read(StrictJsonReader& pReader);
    /// Called by StorageBase: the three maps by their names.
    nlohmann::json ToJson() const;
};

} // namespace game

/*
 * Keeps settings in three maps by key name, one per value type. Getters look up without inserting;
 * each setter updates its map, then rewrites the whole record through Save. Only SetBool goes on
 * to announce a change, after the save.
 */
#include "storage/Settings.h"

#include "storage/SettingsEvents.h"
#include "storage/StrictJsonReader.h"

namespace game
{

namespace
{
template <class V> V Find(const std::map<std::string, V>& pMap, SettingKey pKey)
{
    const auto it = pMap.find(std::string(SettingKeyName(pKey)));
    return it == pMap.end() ? V{} : it->second;
}
} // namespace

void Settings::InitFirstDefault()
{
    // SetBool saves through Instance(), so this record must already be in its slot, as Load
    // ensures.
    SetBool(SettingKey::Toggle_Sound, true);
    SetBool(SettingKey::Toggle_Vibrate, true);
}

bool Settings::GetBool(SettingKey pKey) const
{
    return Find(mBoolDic, pKey);
}

int Settings::GetInt(SettingKey pKey) const
{
    return Find(mIntDic, pKey);
}

float Settings::GetFloat(SettingKey pKey) const
{
    return Find(mFloatDic, pKey);
}

void Settings::SetBool(SettingKey pKey, bool pValue)
{
    // try_emplace leaves an existing value alone, so the old one can still be compared. Storing
    // false over true counts as changed; a first false does too, through added, although GetBool
    // already returned false.
    const auto [it, added] = mBoolDic.try_emplace(std::string(SettingKeyName(pKey)), pValue);
    const bool changed = added || it->second != pValue;
    it->second = pValue;
    Save();
    if (changed)
    {
        SettingsEvents::Current().Switched(pKey, pValue);
    }
}

void Settings::SetInt(SettingKey pKey, int pValue)
{
    mIntDic[std::string(SettingKeyName(pKey))] = pValue;
    Save();
}

void Settings::SetFloat(SettingKey pKey, float pValue)
{
    mFloatDic[std::string(SettingKeyName(pKey))] = pValue;
    Save();
}

void Settings::Read(StrictJsonReader& pReader)
{
    pReader.Field("mBoolDic", mBoolDic);
    pReader.Field("mIntDic", mIntDic);
    pReader.Field("mFloatDic", mFloatDic);
}

nlohmann::json Settings::ToJson() const
{
    // Member by member, as PlayerData::ToJson: a braced list would build each pair as an array first.
    nlohmann::json json = nlohmann::json::object();
    json["mBoolDic"] = mBoolDic;
    json["mIntDic"] = mIntDic;
    json["mFloatDic"] = mFloatDic;
    return json;
}

} // namespace game

/*
 * Maps each setting key to the text its value is stored under, so changing a returned string
 * orphans saved values.
 */
#include "storage/SettingKey.h"

namespace game
{

std::string_view SettingKeyName(SettingKey pKey)
{
    switch (pKey)
    {
    case SettingKey::Toggle_Sound:
        return "Toggle_Sound";
    case SettingKey::Toggle_Vibrate:
        return "Toggle_Vibrate";
    case SettingKey::Guide_FirstMatchDone:
        return "Guide_FirstMatchDone";
    }
    return "";
}

} // namespace game

#pragma once
/// SettingKey: the keys of the Settings record; the stored map key is the enumerator's name.

#include <cstdint>
#include <string_view>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): the names are the keys of the stored record.
enum class SettingKey : std::int32_t
{
    Toggle_Sound = 0,
    Toggle_Vibrate = 1,
    /// Set once the first-match guide was followed; it never shows again.
    Guide_FirstMatchDone = 2,
};
// NOLINTEND(readability-identifier-naming)

/// The stored name of pKey ("Toggle_Sound"); "" for a value outside the enumeration.
std::string_view SettingKeyName(SettingKey pKey);

} // namespace game

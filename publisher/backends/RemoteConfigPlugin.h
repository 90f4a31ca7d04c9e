#pragma once
/// RemoteConfigPlugin: local stand-in of the platform's remote-configuration plug-in. Its values are the
/// string members of remote_config.json (one JSON object) in the user data folder.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

class RemoteConfigPlugin
{
public:
    /// The file name looked for in the user data folder.
    static constexpr const char* kFileName = "remote_config.json";

    /// Called on every remote read; the string value of pKey in the file as it is now. None for a missing
    /// folder, file, key or a value that is not a string; none and one warning per version of a file that
    /// is not one JSON object.
    static std::optional<std::string> GetValueByKey(const std::string& pKey);

    /// Called when the file changed (and by the fuzz target): the string members of pText, which must be
    /// one JSON object; none, and one warning, when it is not. Members of other types are left out.
    static std::optional<std::map<std::string, std::string>> ParseValues(std::string_view pText);
};

} // namespace game

#pragma once
/// PublisherSettings: the publisher account values of publisher.json in the user data folder, loaded once
/// per engine; placeholders stand in for what is absent. No value is ever logged.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace game
{

class PublisherSettings
{
public:
    /// Called through StaticStringsKey::Get; the settings of the current engine, loaded on first use.
    static const PublisherSettings& Current();
    /// Called by tests and the loader; the settings of the publisher.json in pDataDir (placeholders only
    /// when pDataDir is empty, the file is absent or it is not one JSON object).
    static PublisherSettings Load(const std::string& pDataDir);

    /// Called for one value by constant name; the file's string, else its alias's, else the placeholder,
    /// else "".
    std::string Value(std::string_view pName) const;
    /// Called for checks; whether the name is one of the known account values.
    static bool IsKnownName(std::string_view pName);

private:
    std::map<std::string, std::string, std::less<>> mValues;
};

} // namespace game

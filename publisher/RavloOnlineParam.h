#pragma once
/// RavloOnlineParam: one online parameter. Every read asks the remote-config service first; a non-empty
/// remote value wins, is reported and cached; else the cached copy, else the built-in value.

#include <string>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer.
class RavloOnlineParam
{
public:
    /// Made once per parameter; _defaultValue is also the built-in value numbers fall back to.
    RavloOnlineParam(std::string _key, std::string _defaultValue, bool _uploadDirectly = true);

    /// Read: resolves the value (remote first, taken over when not empty) and answers it.
    std::string DefaultValue();
    /// Write: sets defaultValue only.
    void SetDefaultValue(std::string _value) { defaultValue = std::move(_value); }
    /// Takes over a remote value: sets it, reports "<Key>_<value>" when needUploadDirectly, caches it.
    void UpdateValueByKey(const std::string& newValue);
    /// Sets defaultValue only (start-up load).
    void InitValue(const std::string& _newValue) { defaultValue = _newValue; }

    /// The resolved value as a decimal 32-bit integer; a value that does not parse gives the built-in
    /// value for this read and logs one warning.
    int IntValue();
    /// The resolved value as a float; a value that does not parse gives the built-in value for this read
    /// and logs one warning.
    float FloatValue();
    /// The value the parameter was created with.
    const std::string& BuiltInValue() const { return mBuiltInValue; }

    /// The parameter name: also its remote-config key and its preference key.
    std::string Key;
    /// Whether every remote value taken over is also reported as an analytics event.
    bool needUploadDirectly = true;
    /// The current value (overwritten by cached and remote values despite its name).
    std::string defaultValue;

private:
    std::string mBuiltInValue;
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

#pragma once
/// RavloOnlineParam: one online parameter. Every read asks the remote-config service first; a non-empty
/// remote value that fits the parameter's rule wins, is reported and cached; one that does not fit is
/// refused with one warning. Else the cached copy, else the built-in value.

#include "publisher/OnlineValueRule.h"

#include <optional>
#include <string>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer.
class RavloOnlineParam
{
public:
    /// Made once per parameter; _defaultValue is also the built-in value numbers fall back to, and must fit
    /// _rule.
    RavloOnlineParam(std::string _key, std::string _defaultValue, bool _uploadDirectly = true,
                     OnlineValueRule _rule = OnlineValueRule::Text());

    /// Read: resolves the value (remote first, taken over when not empty and fitting) and answers it.
    std::string DefaultValue();
    /// Write: sets defaultValue only.
    void SetDefaultValue(std::string _value) { defaultValue = std::move(_value); }
    /// Called on every remote value before it is taken over: true when it fits the rule; else false and
    /// one warning naming the key and the value (once per refused value in a row).
    bool CheckRemoteValue(const std::string& _value);
    /// Takes over a remote value that passes CheckRemoteValue: sets it, reports "<Key>_<value>" when
    /// needUploadDirectly, caches it. A refused value changes nothing; false then.
    bool UpdateValueByKey(const std::string& newValue);
    /// Start-up load of the cached copy: taken when it fits the rule, else the current value stays and one
    /// warning is logged.
    void InitCachedValue(const std::string& _value);
    /// Sets defaultValue only (start-up load).
    void InitValue(const std::string& _newValue) { defaultValue = _newValue; }

    /// The resolved value as a whole number within the rule; a value that does not fit gives the built-in
    /// value for this read, with one warning a run for that value.
    int IntValue();
    /// The resolved value as a number within the rule; a value that does not fit gives the built-in value
    /// for this read, with one warning a run for that value.
    float FloatValue();
    /// The value the parameter was created with.
    const std::string& BuiltInValue() const { return mBuiltInValue; }
    /// What a value of this parameter must look like.
    const OnlineValueRule& Rule() const { return mRule; }

    /// The parameter name: also its remote-config key and its preference key.
    std::string Key;
    /// Whether every remote value taken over is also reported as an analytics event.
    bool needUploadDirectly = true;
    /// The current value (overwritten by cached and remote values despite its name).
    std::string defaultValue;

private:
    void WarnRefusedRead(const std::string& pValue, const std::string& pReason) const;

    std::string mBuiltInValue;
    OnlineValueRule mRule;
    std::optional<std::string> mLastRefused; // the remote value last warned about; none once one fitted
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

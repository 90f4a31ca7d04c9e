#pragma once
/// StrictJsonReader: reads the members of one JSON object into typed values without exceptions. A member
/// of the wrong type or out of range is an error naming its path ("PlayerData.mCoin") and leaves its value
/// unchanged, as an absent member does. Stored records stop at the first error (the record is unusable);
/// configuration assets read on and keep every error, so each bad member falls back alone.

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class StrictJsonReader
{
public:
    /// What the reader does after an error.
    enum class OnError
    {
        Stop,     ///< keeps the first error; later reads do nothing
        Continue, ///< keeps every error and reads every later member
    };

    /// Reads from pObject (an error unless it is a JSON object); pWhere prefixes every error path.
    StrictJsonReader(const nlohmann::json& pObject, std::string pWhere, OnError pOnError = OnError::Stop);

    /// Reads a boolean member pName when present.
    void Field(std::string_view pName, bool& pValue);
    /// Reads an integer member in the 32-bit range when present.
    void Field(std::string_view pName, int& pValue);
    /// Reads a finite number member (integers included) that fits a float when present.
    void Field(std::string_view pName, float& pValue);
    /// Reads a string member when present.
    void Field(std::string_view pName, std::string& pValue);
    /// Reads an array of 32-bit integers when present.
    void Field(std::string_view pName, std::vector<int>& pValue);
    /// Reads an object of booleans when present (replacing the whole map).
    void Field(std::string_view pName, std::map<std::string, bool>& pValue);
    /// Reads an object of 32-bit integers when present (replacing the whole map).
    void Field(std::string_view pName, std::map<std::string, int>& pValue);
    /// Reads an object of float-sized numbers when present (replacing the whole map).
    void Field(std::string_view pName, std::map<std::string, float>& pValue);
    /// An enum written by name (one of pNames) or by index 0..N-1.
    void EnumField(std::string_view pName, int& pValue, const std::vector<std::string_view>& pNames);

    /// Member pName for reading by hand (marked as used), or null when absent or after an error (Stop).
    const nlohmann::json* Member(std::string_view pName);
    /// Records an error at path pWhere (under Stop: unless one is recorded already).
    void Fail(const std::string& pWhere, std::string_view pExpected, const nlohmann::json& pGot);
    /// Records the error of a value that is no 32-bit integer (wrong type, or out of range).
    void FailInt(const std::string& pWhere, const nlohmann::json& pGot);
    /// Records an error with a free text (under Stop: unless one is recorded already).
    void FailText(std::string pMessage);
    /// Takes over the errors of a nested reader (under Stop: its first) and its unknown members.
    void Absorb(const StrictJsonReader& pNested);

    /// Whether no error was recorded.
    bool Ok() const { return mErrors.empty(); }
    /// The first error ("PlayerData.mCoin: expected an integer, got a string"); empty when Ok().
    std::string Error() const { return Ok() ? std::string() : mErrors.front(); }
    /// Every error in reading order (at most one under Stop).
    const std::vector<std::string>& Errors() const { return mErrors; }
    /// Members that no Field, EnumField or Member call consumed, in name order.
    std::vector<std::string> UnusedMembers() const;
    /// Paths of the unused members ("LanguageConfig.Items[0].Note"): this object's, then those of the
    /// nested readers absorbed, in the order absorbed.
    std::vector<std::string> UnknownPaths() const;
    /// Path of member pName for messages.
    std::string Where(std::string_view pName) const;

    /// pValue as a 32-bit integer; nothing for another type or out of range.
    static std::optional<int> ToInt(const nlohmann::json& pValue);
    /// pValue as a finite float; nothing for another type or out of range.
    static std::optional<float> ToFloat(const nlohmann::json& pValue);
    /// pText made safe for one log line: control characters replaced, long texts shortened.
    static std::string Printable(std::string_view pText);
    /// "an integer", "a string", ... for messages.
    static std::string KindOf(const nlohmann::json& pValue);

private:
    template <class V, class Convert>
    void MapField(std::string_view pName, std::map<std::string, V>& pValue, std::string_view pExpected,
                  Convert pConvert);

    const nlohmann::json& mObject;
    std::string mWhere;
    OnError mOnError;
    std::set<std::string, std::less<>> mUsed;
    std::vector<std::string> mErrors;
    std::vector<std::string> mNestedUnknown;
};

} // namespace game

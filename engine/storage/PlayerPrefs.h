#pragma once
/// Static access to the current engine's preference store: small named settings that survive restarts
/// once saved (the engine also saves them when it shuts down cleanly).

#include <string>
#include <string_view>

namespace engine
{

class PlayerPrefs
{
public:
    /// The int under pKey, or pDefault when there is none or it has another type.
    static int GetInt(std::string_view pKey, int pDefault = 0);
    /// The float under pKey, or pDefault when there is none or it has another type.
    static float GetFloat(std::string_view pKey, float pDefault = 0.0f);
    /// The string under pKey, or pDefault when there is none or it has another type.
    static std::string GetString(std::string_view pKey, std::string_view pDefault = "");
    /// Sets pKey to an int (replacing a value of any type); stored at the next Save().
    static void SetInt(std::string_view pKey, int pValue);
    /// Sets pKey to a float (replacing a value of any type); stored at the next Save().
    static void SetFloat(std::string_view pKey, float pValue);
    /// Sets pKey to a string (replacing a value of any type); stored at the next Save().
    static void SetString(std::string_view pKey, std::string pValue);
    /// Whether pKey holds a value of any type, saved or not.
    static bool HasKey(std::string_view pKey);
    /// Removes pKey at once for reads and from the stored copy at the next Save().
    static void DeleteKey(std::string_view pKey);
    /// Stores every change in one transaction; false (after one error line) when that failed.
    static bool Save();
};

} // namespace engine

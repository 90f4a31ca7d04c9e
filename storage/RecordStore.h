#pragma once
/// The store operations shared by every saved record: reading the stored text, keeping a copy of a damaged
/// record, the one-time markers in the preference store and writing the whole record.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class RecordStore
{
public:
    /// The stored text of record pKey when the save file exists and holds it; nothing otherwise.
    static std::optional<std::string> LoadText(std::string_view pKey);
    /// Whether the save file exists and holds record pKey (even if its text cannot be read).
    static bool Holds(std::string_view pKey);
    /// Stores pText under a new key "<pKey>.damaged-<seconds>", the seconds of the device's LocalNow since
    /// 1970-01-01 00:00 local time (a "-2", "-3", ... suffix when that key is taken, so no earlier copy is
    /// overwritten) and returns that key; nothing when the store refused it.
    static std::optional<std::string> KeepDamagedCopy(std::string_view pKey, const std::string& pText);
    /// If marker pMarker is not 1, sets it to 1 and returns true; the caller then runs that one-time step.
    static bool TakeMarker(const std::string& pMarker);
    /// Sets marker pMarker to 1.
    static void SetMarker(const std::string& pMarker);
    /// Writes pJson whole under pKey; false (after the store's error line) when the store failed.
    static bool Write(std::string_view pKey, const std::string& pJson);
    /// Writes the one error line about a stored record that could not be read: why, and the key of the copy
    /// (or that none could be kept and the record will not be saved until the next start).
    static void LogDamaged(std::string_view pKey, const std::string& pReason,
                           const std::optional<std::string>& pCopyKey);
    /// Writes one warning line naming stored members that no field reads (they are dropped at the next save).
    static void LogUnknownMembers(std::string_view pKey, const std::vector<std::string>& pNames);
    /// The build identifier of this application build (for the per-build marker).
    static std::string BuildIdentifier();
};

} // namespace game

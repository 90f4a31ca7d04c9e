#pragma once
/// RavloUtils: the publisher layer's preference accessors (every key stored under "Ravlo_"), the
/// new-user test, stored dates and the openers of outside pages.

#include "engine/device/Device.h"
#include "publisher/RavloLogType.h"

#include <optional>
#include <string>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer
class RavloUtils
{
public:
    /// Called for any publisher int setting; the stored int under "Ravlo_" + _key, else _defaultValue.
    static int GetPrefsIntByKey(const std::string& _key, int _defaultValue);
    /// Called to keep an int setting; stores it under "Ravlo_" + _key and flushes at once.
    static void SavePrefsIntByKeyValue(const std::string& _key, int _newValue);
    /// Called for any publisher text setting; the stored text under "Ravlo_" + _key, else _defaultValue.
    static std::string GetPrefsStringByKey(const std::string& _key, const std::string& _defaultValue);
    /// Called to keep a text setting; stores it under "Ravlo_" + _key and flushes at once.
    static void SavePrefsStringByKeyValue(const std::string& _key, const std::string& _newValue);

    /// Called for once-only work; stores 1 under _key and answers whether it held 0 (or nothing) before.
    static bool IfFirstCheckPrefs(const std::string& _key);
    /// Called for once-only events; sends _eventKey without a label only the first time the key is seen.
    static void LogFirstEvent(RavloLogType _logType, const std::string& _eventKey);

    /// Called by the show counting and the player data; true when the first launch lies less than 24 hours
    /// back (or is not recorded); an unreadable stored time answers false after one warning.
    static bool isNewUser();
    /// Called for language choices; true when the system language name, lower-cased, contains "chinese".
    static bool IsCN();
    /// Called for language choices; the device language as a platform language name ("ChineseSimplified",
    /// "ChineseTraditional", "Chinese", "English", "Japanese", ...; "Unknown" when not known).
    static std::string SystemLanguageName();

    /// Called to record a moment; stores the local date and time now as text under _key.
    static void SaveCurrTime2Prefs(const std::string& _key);
    /// Called to record a given moment; stores _dateStr as it is under _key.
    static void SaveCurrTime2PrefsWithStringDate(const std::string& _key, const std::string& _dateStr);
    /// Called to read a recorded moment; 1 January 1990 00:00:00 when empty, none when it does not parse.
    static std::optional<engine::LocalTime> GetDateTimeFromPrefs(const std::string& _key);
    /// Called wherever a stored moment is written; the text GetDateTimeFromPrefs reads back.
    static std::string FormatDateTime(engine::LocalTime pTime);
    /// Called wherever a stored moment is read; none when pText is not a date and time of FormatDateTime.
    static std::optional<engine::LocalTime> ParseDateTime(const std::string& pText);

    /// Called to compare doubles; true when a - b lies strictly within 1e-6 of 0.
    static bool equalDouble(double a, double b);
    /// Called to compare floats; true when a - b lies strictly within 1e-6 of 0.
    static bool FloatEqual(float a, float b);

    /// Called by the settings and agreement views; opens the publisher's privacy page.
    static void OpenPrivacyURL();
    /// Called by a "more games" button; does nothing.
    static void OpenMoreGames();
    /// Called to open any page; hands _url to the device without a shell.
    static void OpenUrl(const std::string& _url);
    /// Called by the settings view; opens the join link of the publisher's player group.
    static void JoinQQGroup();
    /// Called by the rating button; opens the store's write-review link of the app.
    static void OpenReviewURL();
    /// Called by the win panel and the player data's review check; only logs.
    static void OpenSystemReviewPop();
    /// Called at the start of every battle; connects Tenjin again and stores 1 under "HasInitTenjinFirst".
    static void InitTenjinFirst();
};
// NOLINTEND(readability-identifier-naming)

} // namespace game

/*
 * Supplies small helpers for preferences, first-time checks, date text, language names, number
 * comparison and links. The preference helpers put one prefix before the key and flush after a
 * save, and the time, first-event and Tenjin helpers build on them. Dates are kept as 19-character
 * local-time text that FormatDateTime writes and ParseDateTime reads, and isNewUser uses it to
 * measure the age of the first launch. Values live in the engine's store, so the engine must exist
 * before these helpers run.
 */
#include "publisher/RavloUtils.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/log/LogOnce.h"
#include "publisher/RavloAnalyticsManager.h"
#include "publisher/StaticStringsKey.h"
#include "publisher/StaticStringsPrefs.h"
#include "publisher/backends/LocalTimeText.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace game
{

namespace
{

// Both the int and the string helpers go through here, so a changed prefix would leave values
// already saved on devices unreachable.
std::string PrefixedKey(const std::string& pKey)
{
    return fmt::format("{0}{1}", StaticStringsPrefs::RAVLO_PREFIX, pKey);
}

std::string Lower(std::string pText)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(pText.begin(), pText.end(), pText.begin(),
                   [](unsigned char pChar) { return static_cast<char>(std::tolower(pChar)); });
    return pText;
}

// Reads exactly pDigits decimal digits at pText[pAt].
bool ReadNumber(const std::string& pText, std::size_t pAt, std::size_t pDigits, int& pOut)
{
    // Keeps the loop inside the text. In a 19-character date the last field starts at 17 and just
    // fits, as 17 + 2 = 19.
    if (pAt + pDigits > pText.size())
    {
        return false;
    }
    pOut = 0;
    for (std::size_t i = pAt; i < pAt + pDigits; ++i)
    {
        if (std::isdigit(static_cast<unsigned char>(pText[i])) == 0)
        {
            return false;
        }
        // "2024" builds up as 2, 20, 202, 2024. A failure midway leaves the partial number in
        // pOut, so the return value must be checked first.
        pOut = pOut * 10 + (pText[i] - '0');
    }
    return true;
}

engine::LocalTime Now()
{
    return engine::Engine::Get().GetDevice().LocalNow();
}

} // namespace

int RavloUtils::GetPrefsIntByKey(const std::string& _key, int _defaultValue)
{
    return engine::Engine::Get().GetPreferences().GetInt(PrefixedKey(_key)).value_or(_defaultValue);
}

void RavloUtils::SavePrefsIntByKeyValue(const std::string& _key, int _newValue)
{
    engine::IPreferenceStore& preferences = engine::Engine::Get().GetPreferences();
    preferences.SetInt(PrefixedKey(_key), _newValue);
    // Flushed on each save, which makes this a poor fit for code that runs every frame.
    preferences.Flush();
}

std::string RavloUtils::GetPrefsStringByKey(const std::string& _key, const std::string& _defaultValue)
{
    return engine::Engine::Get().GetPreferences().GetString(PrefixedKey(_key)).value_or(_defaultValue);
}

void RavloUtils::SavePrefsStringByKeyValue(const std::string& _key, const std::string& _newValue)
{
    engine::IPreferenceStore& preferences = engine::Engine::Get().GetPreferences();
    preferences.SetString(PrefixedKey(_key), _newValue);
    preferences.Flush();
}

bool RavloUtils::IfFirstCheckPrefs(const std::string& _key)
{
    // The old value must be read before the mark is written, or the answer would always be false.
    // Later calls write 1 again, so a counter must not share this key.
    const int before = GetPrefsIntByKey(_key, 0);
    SavePrefsIntByKeyValue(_key, 1);
    return before == 0;
}

void RavloUtils::LogFirstEvent(RavloLogType _logType, const std::string& _eventKey)
{
    // The event name is also the preference key. The mark is stored before the event is sent, so a
    // failed send is not repeated.
    if (IfFirstCheckPrefs(_eventKey))
    {
        RavloAnalyticsManager::Instance().LogEvent(_logType, _eventKey);
    }
}

bool RavloUtils::isNewUser()
{
    const std::string stored = GetPrefsStringByKey(StaticStringsPrefs::FirstLoginTime, "");
    // No recorded launch counts as new, whereas a text that does not parse counts as not new
    // further down.
    if (stored.empty())
    {
        engine::Debug::Log("存的值为空，为新用户");
        return true;
    }
    const engine::LocalTime now = Now();
    engine::Debug::Log("读取出来的值： " + stored + " ， 现在的时间值：" + FormatDateTime(now));
    const std::optional<engine::LocalTime> first = ParseDateTime(stored);
    if (!first)
    {
        // Asked on every ad shown: one warning a run for each stored text.
        if (engine::Engine::Get().State<engine::LogOnce>().First("first launch time", stored))
        {
            engine::Debug::LogWarning(
                "[RavloUtils] the stored first launch time does not parse; not a new user");
        }
        return false;
    }
    // Fractions are kept, so the one-day limit is not blurred by rounding: 86,399 seconds give
    // about 1439.98 and still count as new, 86,400 give 1440 and do not.
    const double minutes = std::chrono::duration<double, std::ratio<60>>(now - *first).count();
    engine::Debug::Log("timeSpan.Seconds : {}", minutes);
    if (minutes >= 1440.0)
    {
        engine::Debug::Log("不是新用户了");
        return false;
    }
    engine::Debug::Log("是新用户");
    return true;
}

std::string RavloUtils::SystemLanguageName()
{
    const std::string tag = Lower(engine::Engine::Get().GetDevice().SystemLanguage());
    // "zh-Hant-TW" is "zh-hant-tw" by now and gives "zh". Without a separator, find_first_of
    // returns npos and substr keeps the whole tag.
    const std::string primary = tag.substr(0, tag.find_first_of("-_"));
    if (primary == "zh")
    {
        if (tag.find("hant") != std::string::npos || tag.find("-tw") != std::string::npos ||
            tag.find("-hk") != std::string::npos || tag.find("-mo") != std::string::npos)
        {
            return "ChineseTraditional";
        }
        if (tag.find("hans") != std::string::npos || tag.find("-cn") != std::string::npos ||
            tag.find("-sg") != std::string::npos)
        {
            return "ChineseSimplified";
        }
        // A bare "zh" names neither script nor region, so it gets the neutral name.
        return "Chinese";
    }
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"en", "English"},    {"ja", "Japanese"}, {"ko", "Korean"},     {"fr", "French"},
        {"de", "German"},     {"es", "Spanish"},  {"it", "Italian"},    {"pt", "Portuguese"},
        {"ru", "Russian"},    {"ar", "Arabic"},   {"nl", "Dutch"},      {"th", "Thai"},
        {"vi", "Vietnamese"}, {"tr", "Turkish"},  {"id", "Indonesian"}, {"pl", "Polish"},
    };
    for (const auto& [code, name] : kNames)
    {
        // The whole primary code must match: "en-US" gives "en" and so "English", while an
        // unlisted code falls through to "Unknown".
        if (primary == code)
        {
            return std::string(name);
        }
    }
    return "Unknown";
}

bool RavloUtils::IsCN()
{
    // All three Chinese names contain this word, so traditional and simplified both answer true;
    // the test is about language, not country.
    return Lower(SystemLanguageName()).find("chinese") != std::string::npos;
}

void RavloUtils::SaveCurrTime2Prefs(const std::string& _key)
{
    SavePrefsStringByKeyValue(_key, FormatDateTime(Now()));
}

void RavloUtils::SaveCurrTime2PrefsWithStringDate(const std::string& _key, const std::string& _dateStr)
{
    // The text is stored unchecked; in another format than FormatDateTime's, GetDateTimeFromPrefs
    // later returns nullopt for it.
    SavePrefsStringByKeyValue(_key, _dateStr);
}

std::optional<engine::LocalTime> RavloUtils::GetDateTimeFromPrefs(const std::string& _key)
{
    const std::string stored = GetPrefsStringByKey(_key, "");
    if (stored.empty())
    {
        // A missing time becomes a date far in the past, so elapsed-time checks see a long gap;
        // nullopt is left for text that is present but unreadable.
        return engine::LocalTime{std::chrono::local_days{std::chrono::year{1990} / 1 / 1}};
    }
    return ParseDateTime(stored);
}

std::string RavloUtils::FormatDateTime(engine::LocalTime pTime)
{
    return FormatLocalTime(pTime);
}

std::optional<engine::LocalTime> RavloUtils::ParseDateTime(const std::string& pText)
{
    // "YYYY-MM-DD HH:MM:SS", the text FormatDateTime writes.
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // The length test comes first, which makes the fixed positions after it valid to index.
    if (pText.size() != 19 || pText[4] != '-' || pText[7] != '-' || pText[10] != ' ' || pText[13] != ':' ||
        pText[16] != ':' || !ReadNumber(pText, 0, 4, year) || !ReadNumber(pText, 5, 2, month) ||
        !ReadNumber(pText, 8, 2, day) || !ReadNumber(pText, 11, 2, hour) ||
        !ReadNumber(pText, 14, 2, minute) || !ReadNumber(pText, 17, 2, second))
    {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // ok() rejects dates such as 2023-02-29. The fields were read from digits alone and cannot be
    // negative, so upper limits are enough.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59)
    {
        return std::nullopt;
    }
    return engine::LocalTime{std::chrono::local_days{date}} + std::chrono::hours{hour} +
           std::chrono::minutes{minute} + std::chrono::seconds{second};
}

bool RavloUtils::equalDouble(double a, double b)
{
    const double difference = a - b;
    // The tolerance is absolute and excludes its limits; NaN fails both comparisons and gives
    // false.
    return difference > -1e-6 && difference < 1e-6;
}

bool RavloUtils::FloatEqual(float a, float b)
{
    const float difference = a - b;
    // From 16 upwards neighbouring floats are about 1.9e-6 or more apart, so there only identical
    // values pass.
    return difference > -1e-6f && difference < 1e-6f;
}

void RavloUtils::OpenPrivacyURL()
{
    OpenUrl(StaticStringsKey::PRIVACY_URL());
}

void RavloUtils::OpenMoreGames() {}

void RavloUtils::OpenUrl(const std::string& _url)
{
    engine::Engine::Get().GetDevice().OpenUrl(_url);
}

void RavloUtils::JoinQQGroup()
{
    OpenUrl(StaticStringsKey::QQ_GROUP_URL());
}

void RavloUtils::OpenReviewURL()
{
    // The link is an account value, so the log names the setting instead of showing it.
    engine::Debug::Log("Review url = <REVIEW_URL>");
    // The id is appended without a separator, so the configured address must end exactly where the
    // id belongs.
    OpenUrl(StaticStringsKey::REVIEW_URL() + StaticStringsKey::APPLE_APP_ID());
}

void RavloUtils::OpenSystemReviewPop()
{
    engine::Debug::Log("游戏内跳出评价");
}

void RavloUtils::InitTenjinFirst()
{
    RavloAnalyticsManager::Instance().InitTenjinInner();
    // Stored after the connect call. The flag is not consulted here, so calling this again
    // connects again.
    SavePrefsIntByKeyValue(StaticStringsPrefs::HasInitTenjinFirst, 1);
}

} // namespace game

#pragma once
/// LanguageConfig: every UI text in Chinese, English and Japanese, read from the designer asset
/// Resources/LanguageConfig.json. A default-constructed LanguageConfig (the built-in defaults, used when the
/// asset cannot be read) has no items, so every text shows its key.
///
/// The language in use is decided on every call, in this order: IsDebug (then DebugLang), the engine's
/// override (command line or a setting), the device's system language (Chinese or Japanese), DefaultLang.

#include "storage/ConfigBase.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class StrictJsonReader;

class LanguageConfig : public ConfigBase<LanguageConfig>
{
public:
    /// Asset name and type name.
    static constexpr std::string_view TypeName() { return "LanguageConfig"; }

    /// The three languages of the game's texts.
    enum class LanguageType : std::int32_t
    {
        Chinese = 0,
        English = 1,
        Japanese = 2,
    };

    // NOLINTBEGIN(readability-identifier-naming): field names shared with the designer asset.
    /// One text of an item in one language.
    struct LangString
    {
        /// Language of the text.
        LanguageType LangType = LanguageType::English;
        /// The text (UTF-8).
        std::string LString;
    };

    /// One image path of a LangImage in one language.
    struct LangSprite
    {
        /// Language of the sprite.
        LanguageType LangType = LanguageType::English;
        /// Resource path of the sprite.
        std::string LSprite;
    };

    /// The texts of one key.
    struct LanguageItem
    {
        /// The key code and LangText components ask for.
        std::string Key;
        /// The texts, at most one per language is used (the first).
        std::vector<LangString> LangStrs;

        /// The LString of the first entry in pLangType; the item's Key when it has none.
        std::string GetString(LanguageType pLangType) const;
    };

    /// Forces DebugLang on every device.
    bool IsDebug = false;
    /// Language used when IsDebug is set.
    LanguageType DebugLang = LanguageType::English;
    /// Language of devices that are neither Chinese nor Japanese.
    LanguageType DefaultLang = LanguageType::English;
    /// The texts; the first item of a key wins.
    std::vector<LanguageItem> Items;
    // NOLINTEND(readability-identifier-naming)

    /// The language in use now (see the order above); nothing is cached.
    LanguageType LangType() const;
    /// The text of pKey in the language in use; pKey itself when no item has that key (exact match).
    std::string GetText(std::string_view pKey) const;

    /// Sets (or clears with nullopt) the current engine's language override; LangType() consults it after
    /// IsDebug and before the device. Called at start-up for "--lang zh|en|ja" and when a setting changes.
    static void SetLanguageOverride(std::optional<LanguageType> pLanguage);
    /// The override set last, if any.
    static std::optional<LanguageType> LanguageOverride();
    /// The language of a BCP 47 tag or POSIX locale ("zh-TW", "zh_CN.UTF-8", "ja-JP", "en"): Chinese for
    /// language subtag "zh", Japanese for "ja", English for "en"; nothing for any other language.
    static std::optional<LanguageType> FromLanguageTag(std::string_view pTag);
    /// "Chinese", "English" or "Japanese" (the names the asset uses).
    static std::string_view LanguageName(LanguageType pLanguage);

    /// Called by ConfigBase with a reader over the asset: reads every member; one that cannot be read is an
    /// error of pReader and keeps its built-in value. An item that is no object or has no non-empty Key,
    /// and a LangStrs entry with a bad member, are left out (that text shows its key); Items that is no
    /// array leaves no items.
    void Read(StrictJsonReader& pReader);

private:
    static void ReadLanguage(StrictJsonReader& pReader, std::string_view pName, LanguageType& pValue);
    /// One item of Items, or nothing when it is left out (see Read).
    static std::optional<LanguageItem> ReadItem(StrictJsonReader& pReader);
};

} // namespace game

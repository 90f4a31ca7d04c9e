/*
 * Loads the text table and resolves a key to a string in the language that applies at that moment.
 * GetText finds the item, asks LangType for the language and lets the item choose its string,
 * falling back to the key at either step. Read builds the table with one nested reader per item
 * and per text, so a bad element is dropped alone while its errors still reach the outer reader.
 */
#include "storage/LanguageConfig.h"

#include "engine/core/Engine.h"
#include "storage/StrictJsonReader.h"

#include <cctype>

namespace game
{

using nlohmann::json;

namespace
{
/// The language forced for the current engine's run (--lang or the stored choice).
struct LanguageOverrideSlot
{
    // Empty means that nothing is forced, and LangType goes on to the device.
    std::optional<LanguageConfig::LanguageType> mLanguage;
};

// Kept in the engine's state rather than in the config object, so the static setter and getter
// work without an instance. It needs a current engine.
std::optional<LanguageConfig::LanguageType>& OverrideSlot()
{
    return engine::Engine::Get().State<LanguageOverrideSlot>().mLanguage;
}

} // namespace

std::string LanguageConfig::LanguageItem::GetString(LanguageType pLangType) const
{
    for (const LangString& entry : LangStrs)
    {
        if (entry.LangType == pLangType)
        {
            return entry.LString;
        }
    }
    return Key;
}

// Each step returns at once, so a later source counts only when the earlier ones gave nothing.
LanguageConfig::LanguageType LanguageConfig::LangType() const
{
    if (IsDebug)
    {
        return DebugLang;
    }
    if (const std::optional<LanguageType> forced = LanguageOverride())
    {
        return *forced;
    }
    const std::optional<LanguageType> device =
        FromLanguageTag(engine::Engine::Get().GetDevice().SystemLanguage());
    // An English device is not taken at its word: "en-US" is recognised as English but still ends
    // at DefaultLang, as does a device whose language is unknown.
    if (device == LanguageType::Chinese || device == LanguageType::Japanese)
    {
        return *device;
    }
    return DefaultLang;
}

std::string LanguageConfig::GetText(std::string_view pKey) const
{
    for (const LanguageItem& item : Items)
    {
        if (item.Key == pKey)
        {
            return item.GetString(LangType());
        }
    }
    return std::string(pKey);
}

void LanguageConfig::SetLanguageOverride(std::optional<LanguageType> pLanguage)
{
    OverrideSlot() = pLanguage;
}

std::optional<LanguageConfig::LanguageType> LanguageConfig::LanguageOverride()
{
    return OverrideSlot();
}

// Collects lower-cased characters up to the first separator, then compares the whole subtag.
// "zh_CN.UTF-8" stops at the underscore and gives "zh"; "zho" has no separator, stays "zho" and
// matches nothing.
std::optional<LanguageConfig::LanguageType> LanguageConfig::FromLanguageTag(std::string_view pTag)
{
    std::string language;
    for (const char c : pTag)
    {
        if (c == '-' || c == '_' || c == '.' || c == '@')
        {
            break;
        }
        // std::tolower is undefined for negative values, so the character goes through unsigned
        // char first.
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (language == "zh")
    {
        return LanguageType::Chinese;
    }
    if (language == "ja")
    {
        return LanguageType::Japanese;
    }
    if (language == "en")
    {
        return LanguageType::English;
    }
    return std::nullopt;
}

std::string_view LanguageConfig::LanguageName(LanguageType pLanguage)
{
    switch (pLanguage)
    {
    case LanguageType::Chinese:
        return "Chinese";
    case LanguageType::Japanese:
        return "Japanese";
    case LanguageType::English:
        break;
    }
    return "English";
}

void LanguageConfig::ReadLanguage(StrictJsonReader& pReader, std::string_view pName, LanguageType& pValue)
{
    int index = static_cast<int>(pValue);
    // The names must stand in the order of the enumerators' numbers, since the index is cast
    // straight back: "Japanese" at position 2 becomes LanguageType::Japanese.
    pReader.EnumField(pName, index, {"Chinese", "English", "Japanese"});
    pValue = static_cast<LanguageType>(index);
}

void LanguageConfig::Read(StrictJsonReader& pReader)
{
    pReader.Field("IsDebug", IsDebug);
    ReadLanguage(pReader, "DebugLang", DebugLang);
    ReadLanguage(pReader, "DefaultLang", DefaultLang);
    const json* items = pReader.Member("Items");
    if (items == nullptr)
    {
        return;
    }
    if (!items->is_array())
    {
        pReader.Fail(pReader.Where("Items"), "an array", *items);
        return;
    }
    for (std::size_t i = 0; i < items->size(); ++i)
    {
        StrictJsonReader itemReader((*items)[i], pReader.Where("Items[" + std::to_string(i) + "]"),
                                    StrictJsonReader::OnError::Continue);
        if (std::optional<LanguageItem> item = ReadItem(itemReader))
        {
            Items.push_back(std::move(*item));
        }
        // Done for dropped items as well, otherwise the reason for leaving one out would be lost
        // with its reader.
        pReader.Absorb(itemReader);
    }
}

std::optional<LanguageConfig::LanguageItem> LanguageConfig::ReadItem(StrictJsonReader& pReader)
{
    if (!pReader.Ok())
    {
        return std::nullopt; // not an object
    }
    LanguageItem item;
    const std::size_t errorsBefore = pReader.Errors().size();
    pReader.Field("Key", item.Key);
    // The error count shows whether Field has already complained about the key, so one bad key
    // does not give two error lines.
    if (pReader.Errors().size() == errorsBefore && item.Key.empty())
    {
        pReader.FailText(pReader.Where("Key") + ": needs a non-empty key");
    }
    // The texts are read even when the key is bad, so their mistakes are reported in the same
    // pass.
    if (const json* strings = pReader.Member("LangStrs"))
    {
        if (!strings->is_array())
        {
            pReader.Fail(pReader.Where("LangStrs"), "an array", *strings);
        }
        // The array test is repeated here because a JSON number or string has size 1, and indexing
        // it would throw. An item whose LangStrs is no array is still kept and shows its key.
        for (std::size_t j = 0; strings->is_array() && j < strings->size(); ++j)
        {
            StrictJsonReader entryReader((*strings)[j], pReader.Where("LangStrs[" + std::to_string(j) + "]"),
                                         StrictJsonReader::OnError::Continue);
            LangString entry;
            ReadLanguage(entryReader, "LangType", entry.LangType);
            entryReader.Field("LString", entry.LString);
            // Half an entry could show a text in the wrong language: without it the key shows.
            if (entryReader.Ok())
            {
                item.LangStrs.push_back(std::move(entry));
            }
            pReader.Absorb(entryReader);
        }
    }
    // Nothing can ask for an item without a key.
    if (item.Key.empty())
    {
        return std::nullopt;
    }
    return item;
}

} // namespace game

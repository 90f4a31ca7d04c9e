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
    std::optional<LanguageConfig::LanguageType> mLanguage;
};

std::optional<LanguageConfig::LanguageType>& OverrideSlot()
{
    return engine::Engine::Get().State<LanguageOverrideSlot>().mLanguage;
}

/// Reports members of pReader's object that no field consumed as an error naming the first one.
void RejectUnknown(StrictJsonReader& pReader)
{
    const std::vector<std::string> unknown = pReader.UnusedMembers();
    if (!unknown.empty())
    {
        pReader.FailText(pReader.Where(StrictJsonReader::Printable(unknown.front())) + ": unknown field");
    }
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

std::optional<LanguageConfig::LanguageType> LanguageConfig::FromLanguageTag(std::string_view pTag)
{
    std::string language;
    for (const char c : pTag)
    {
        if (c == '-' || c == '_' || c == '.' || c == '@')
        {
            break;
        }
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
    pReader.EnumField(pName, index, {"Chinese", "English", "Japanese"});
    pValue = static_cast<LanguageType>(index);
}

std::string LanguageConfig::Read(const json& pDocument)
{
    StrictJsonReader reader(pDocument, std::string(TypeName()));
    reader.Field("IsDebug", IsDebug);
    ReadLanguage(reader, "DebugLang", DebugLang);
    ReadLanguage(reader, "DefaultLang", DefaultLang);
    if (const json* items = reader.Member("Items"))
    {
        if (!items->is_array())
        {
            reader.Fail(reader.Where("Items"), "an array", *items);
        }
        for (std::size_t i = 0; reader.Ok() && items->is_array() && i < items->size(); ++i)
        {
            StrictJsonReader itemReader((*items)[i], reader.Where("Items[" + std::to_string(i) + "]"));
            LanguageItem item;
            itemReader.Field("Key", item.Key);
            if (itemReader.Ok() && item.Key.empty())
            {
                itemReader.FailText(itemReader.Where("Key") + ": needs a non-empty key");
            }
            if (const json* strings = itemReader.Member("LangStrs"))
            {
                if (!strings->is_array())
                {
                    itemReader.Fail(itemReader.Where("LangStrs"), "an array", *strings);
                }
                for (std::size_t j = 0; itemReader.Ok() && strings->is_array() && j < strings->size(); ++j)
                {
                    StrictJsonReader stringReader((*strings)[j],
                                                  itemReader.Where("LangStrs[" + std::to_string(j) + "]"));
                    LangString entry;
                    ReadLanguage(stringReader, "LangType", entry.LangType);
                    stringReader.Field("LString", entry.LString);
                    RejectUnknown(stringReader);
                    itemReader.Absorb(stringReader);
                    item.LangStrs.push_back(std::move(entry));
                }
            }
            RejectUnknown(itemReader);
            reader.Absorb(itemReader);
            Items.push_back(std::move(item));
        }
    }
    RejectUnknown(reader);
    return reader.Error();
}

} // namespace game

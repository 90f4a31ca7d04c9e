#include "storage/LangImage.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/Image.h"

namespace game
{

using namespace engine;

namespace
{
std::optional<LanguageConfig::LanguageType> LanguageByName(std::string_view pName)
{
    for (const auto language : {LanguageConfig::LanguageType::Chinese, LanguageConfig::LanguageType::English,
                                LanguageConfig::LanguageType::Japanese})
    {
        if (LanguageConfig::LanguageName(language) == pName)
        {
            return language;
        }
    }
    return std::nullopt;
}
} // namespace

void LangImage::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("FitSize", FitSize);
    // The visitor knows no lists of records, so each entry travels as one "<Language>:<path>" string.
    std::vector<std::string> entries;
    entries.reserve(mLangSprites.size());
    for (const LanguageConfig::LangSprite& sprite : mLangSprites)
    {
        entries.push_back(std::string(LanguageConfig::LanguageName(sprite.LangType)) + ":" + sprite.LSprite);
    }
    pVisitor.Field("mLangSprites", entries);
    mLangSprites.clear();
    for (const std::string& entry : entries)
    {
        const std::size_t colon = entry.find(':');
        const auto language = colon == std::string::npos
                                  ? std::nullopt
                                  : LanguageByName(std::string_view(entry).substr(0, colon));
        if (!language)
        {
            Debug::LogError("LangImage on \"{}\": entry \"{}\" of mLangSprites is not \"<Chinese|English|"
                            "Japanese>:<sprite path>\"; dropped.",
                            Name(), entry);
            continue;
        }
        mLangSprites.push_back({*language, entry.substr(colon + 1)});
    }
}

void LangImage::Start()
{
    Image* image = GetComponent<Image>();
    if (image == nullptr)
    {
        Debug::LogWarning("LangImage on \"{}\" has no Image to localise.", Name());
        return;
    }
    const LanguageConfig::LanguageType language = LanguageConfig::Instance().LangType();
    for (const LanguageConfig::LangSprite& sprite : mLangSprites)
    {
        if (sprite.LangType == language)
        {
            image->mSprite = sprite.LSprite;
        }
    }
}

} // namespace game

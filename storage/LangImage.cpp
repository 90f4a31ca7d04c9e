/*
 * Shows the sprite that belongs to the language in use on the Image of the same object. Visiting
 * turns the per-language entries into strings and back; on start, the entries of the current
 * language set the sprite, and the rect is then optionally resized to it. The language is read
 * once at start, so a later language change does not reach an image already started.
 */
#include "storage/LangImage.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "storage/SpriteSize.h"

namespace game
{

using namespace engine;

namespace
{
// Inverse of LanguageName, by exact, case-sensitive match. A language missing from this list would
// have its entries dropped by Visit.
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
    // The strings now hold what the visitor left in them, so the list is rebuilt from them;
    // without the clear, every visit would append the entries again.
    mLangSprites.clear();
    for (const std::string& entry : entries)
    {
        // Only the first colon separates, so a path may contain more of them.
        // "Chinese:UIs/Logo_zh" gives Chinese and "UIs/Logo_zh"; text without a colon gives no
        // language.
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
    // Runs after the sprite is chosen, so the size comes from the localised sprite, or from the
    // original one when no entry matched.
    if (FitSize)
    {
        FitToSprite(*image);
    }
}

void LangImage::FitToSprite(const Image& pImage)
{
    if (pImage.mSprite.empty())
    {
        return; // a plain rect has no natural size
    }
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr)
    {
        Debug::LogWarning("LangImage on \"{}\": FitSize needs a RectTransform; nothing resized.", Name());
        return;
    }
    const std::optional<Vector2> size = SpritePixelSize(pImage.mSprite);
    if (!size)
    {
        Debug::LogWarning(
            "LangImage on \"{}\": FitSize: sprite \"{}\" has no texture to take a size from; the image "
            "keeps its size.",
            Name(), pImage.mSprite);
        return;
    }
    // Closed anchors make the size the rect's whole size, whatever the parent's size.
    rect->mAnchorMax = rect->mAnchorMin;
    // With anchors stretched from 0 to 1 in a parent 1000 wide, a delta of 200 would mean 1200;
    // with closed anchors it means 200.
    rect->mSizeDelta = *size;
}

} // namespace game

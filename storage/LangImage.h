#pragma once
/// LangImage: picks the sprite of the Image on its object by the language in use when the component starts.
/// In files, mLangSprites is a list of "<Language>:<sprite path>" strings ("Chinese:UIs/Logo_zh"), with the
/// language names of LanguageConfig.

#include "engine/core/Component.h"
#include "storage/LanguageConfig.h"

#include <string>
#include <vector>

namespace game
{

class LangImage : public engine::Component
{
    ENGINE_COMPONENT(LangImage)
public:
    // NOLINTBEGIN(readability-identifier-naming): field name shared with the panel layouts.
    /// Whether the image takes the chosen sprite's natural size. Sprites carry no pixel size yet, so the
    /// image keeps its size for now.
    bool FitSize = false;
    // NOLINTEND(readability-identifier-naming)
    /// Sprite per language; for each entry in the language in use the image takes its sprite (the last wins).
    std::vector<LanguageConfig::LangSprite> mLangSprites;

    /// Called by prefab loading and cloning; lists FitSize and mLangSprites (entries that do not read as
    /// "<Language>:<path>" are dropped with one error line each).
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Sets the Image's sprite from the entries of the language in use; with no match it keeps its sprite.
    void Start() override;
};

} // namespace game

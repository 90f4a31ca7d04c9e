#pragma once
/// LangImage: picks the sprite of the Image on its object by the language in use when the component starts.
/// In files, mLangSprites is a list of "<Language>:<sprite path>" strings ("Chinese:UIs/Logo_zh"), with the
/// language names of LanguageConfig.

#include "engine/core/Component.h"
#include "storage/LanguageConfig.h"

#include <string>
#include <vector>

namespace engine
{
class Image;
}

namespace game
{

class LangImage : public engine::Component
{
    ENGINE_COMPONENT(LangImage)
public:
    // NOLINTBEGIN(readability-identifier-naming): field name shared with the panel layouts.
    /// Whether, at Start, the image takes the natural size of the sprite it then shows (see SpritePixelSize):
    /// its RectTransform's anchors close up on the lower-left one and its size becomes the sprite's. An
    /// image without a sprite keeps its size; one whose sprite has no texture keeps it with one warning.
    bool FitSize = false;
    // NOLINTEND(readability-identifier-naming)
    /// Sprite per language; for each entry in the language in use the image takes its sprite (the last wins).
    std::vector<LanguageConfig::LangSprite> mLangSprites;

    /// Called by prefab loading and cloning; lists FitSize and mLangSprites (entries that do not read as
    /// "<Language>:<path>" are dropped with one error line each).
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Sets the Image's sprite from the entries of the language in use (with no match it keeps its sprite),
    /// then fits the size when FitSize is set.
    void Start() override;

private:
    /// Gives the rect of pImage the natural size of its sprite, or warns why it cannot.
    void FitToSprite(const engine::Image& pImage);
};

} // namespace game

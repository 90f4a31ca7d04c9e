#include "storage/SpriteSize.h"

#include "engine/uikit/SpriteLibrary.h"

namespace game
{

std::optional<engine::Vector2> SpritePixelSize(std::string_view pSprite)
{
    // The library the renderer draws Images from, so the size is that of the picture shown.
    const engine::Sprite* sprite = engine::SpriteLibrary::Current().Find(pSprite);
    if (sprite == nullptr || !sprite->mTexture || sprite->mTexture->Width() < 1 ||
        sprite->mTexture->Height() < 1)
    {
        return std::nullopt;
    }
    return engine::Vector2(static_cast<float>(sprite->mTexture->Width()),
                           static_cast<float>(sprite->mTexture->Height()));
}

} // namespace game
